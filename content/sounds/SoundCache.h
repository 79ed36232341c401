// The synthesized sounds kept in the data folder, so a start reads them instead of making them.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/sounds/SoundRecipes.h"

namespace content {

// One file, "sounds-KEY.bin", where KEY is a hash of the recipes and the synthesizer's sources:
// a build that changes how any sound is made looks for another file and makes its sounds anew.
// Saving removes the files of other keys, so the folder holds one set of sounds at most.
//
// The file: "UASOUND1", the key, the clip count, then per clip its name, sample rate, sample
// count and samples (32-bit floats, little-endian), and last a 64-bit hash of all that. A file
// that is short, too large, of another key, or whose hash does not match is a "SOUNDS:" line and
// no clips: the caller synthesizes them again and saves over it.
class SoundCache {
  public:
    static constexpr const char* FILE_PREFIX = "sounds-";
    // Larger than every sound together many times over; a larger file is not read.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 256u << 20;

    // Where its "SOUNDS:" lines go: the log unless given (a thread that may not log hands its
    // lines to one that may).
    using Warn = std::function<void(const std::string&)>;

    explicit SoundCache(std::filesystem::path folder, std::string key = RecipesKey(),
                        Warn warn = {});

    // The hash of the recipes this build was made from.
    static std::string RecipesKey();

    const std::filesystem::path& File() const { return _file; }

    // The clips stored under this key, in the order they were saved; none when there is no
    // file or it cannot be used.
    std::optional<std::vector<ClipPtr>> Load() const;
    // Writes the clips beside the file and renames it into place, so a crash mid-write leaves
    // the old file or none; then removes the files of other keys. False (and a "SOUNDS:" line)
    // when the folder cannot be written.
    bool Save(const std::vector<ClipPtr>& clips) const;

  private:
    void Unusable(const std::string& why) const;

    std::filesystem::path _folder;
    std::string _key;
    Warn _warn;
    std::filesystem::path _file;
};

}  // namespace content
