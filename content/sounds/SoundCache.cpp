// Reading and writing the sound cache file, every length checked against what is left.
#include "content/sounds/SoundCache.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/Log.h"

namespace content {
namespace {

constexpr char MAGIC[8] = {'U', 'A', 'S', 'O', 'U', 'N', 'D', '1'};
constexpr uint32_t MAX_CLIPS = 256;
constexpr uint32_t MAX_NAME = 256;

static_assert(std::endian::native == std::endian::little, "the cache is written little-endian");

#include "content/SoundRecipesKey.inc"

// A hash of everything written or read so far, in the pieces it came in. Four lanes of 64-bit
// words keep it to a few milliseconds over the tunes; every step is a bijection of its lane, so
// any one changed word or byte changes the result.
class Hash {
  public:
    void Add(const char* data, size_t size) {
        uint64_t lanes[4] = {_h, _h ^ 0x9e3779b97f4a7c15ull, _h ^ 0xc2b2ae3d27d4eb4full,
                             _h ^ 0x165667b19e3779f9ull};
        size_t i = 0;
        for (; i + 32 <= size; i += 32) {
            for (size_t lane = 0; lane < 4; ++lane) {
                uint64_t word = 0;
                std::memcpy(&word, data + i + 8 * lane, sizeof word);
                lanes[lane] = (lanes[lane] ^ word) * PRIME;
            }
        }
        uint64_t h = lanes[0];
        for (size_t lane = 1; lane < 4; ++lane)
            h = (h ^ ((lanes[lane] >> 31) ^ lanes[lane])) * PRIME;
        for (; i < size; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * PRIME;
        _h = h ^ (h >> 29);
    }
    uint64_t Value() const { return _h; }

  private:
    static constexpr uint64_t PRIME = 0x100000001b3ull;
    uint64_t _h = 0xcbf29ce484222325ull;
};

// Writes straight to the file: the samples are never copied into one buffer, which for the
// tunes would be tens of megabytes on top of the clips themselves.
class Writer {
  public:
    explicit Writer(std::ofstream& out) : _out(out) {}
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const char*>(data);
        _hash.Add(p, size);
        _out.write(p, static_cast<std::streamsize>(size));
    }
    void U32(uint32_t v) { Bytes(&v, sizeof v); }
    void Text(const std::string& s) {
        U32(static_cast<uint32_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    void Finish() {
        const uint64_t hash = _hash.Value();
        _out.write(reinterpret_cast<const char*>(&hash), sizeof hash);
    }

  private:
    std::ofstream& _out;
    Hash _hash;
};

// Reads the file's body (all but the trailing hash), `left` bytes of it; every read past its end
// fails and stays failed, and no length read from the file is trusted beyond what is left.
class Reader {
  public:
    Reader(std::ifstream& in, uint64_t left) : _in(in), _left(left) {}
    bool Bytes(void* out, size_t size) {
        if (!_ok || size > _left) return _ok = false;
        if (!_in.read(static_cast<char*>(out), static_cast<std::streamsize>(size)))
            return _ok = false;
        _hash.Add(static_cast<const char*>(out), size);
        _left -= size;
        return true;
    }
    bool U32(uint32_t& v) { return Bytes(&v, sizeof v); }
    bool Text(std::string& s, uint32_t limit) {
        uint32_t size = 0;
        if (!U32(size) || size > limit || size > _left) return _ok = false;
        s.resize(size);
        return Bytes(s.data(), size);
    }
    uint64_t Left() const { return _left; }
    const Hash& Digest() const { return _hash; }

  private:
    std::ifstream& _in;
    uint64_t _left;
    bool _ok = true;
    Hash _hash;
};

}  // namespace

SoundCache::SoundCache(std::filesystem::path folder, std::string key, Warn warn)
    : _folder(std::move(folder)), _key(std::move(key)), _warn(std::move(warn)) {
    _file = _folder / (FILE_PREFIX + _key + ".bin");
    if (!_warn) _warn = [](const std::string& line) { engine::Debug::LogWarning(line); };
}

void SoundCache::Unusable(const std::string& why) const {
    _warn("SOUNDS: the cache " + _file.filename().string() + " " + why +
          "; the sounds are made anew");
}

std::string SoundCache::RecipesKey() {
    return SOUND_RECIPES_KEY;
}

std::optional<std::vector<ClipPtr>> SoundCache::Load() const {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(_file, error);
    if (error) return std::nullopt;  // no file yet: the first start makes it
    if (size > MAX_FILE_BYTES) {
        Unusable("is too large to be the sounds");
        return std::nullopt;
    }
    uint64_t stored = 0;
    if (size < sizeof MAGIC + sizeof stored) {
        Unusable("is cut short");
        return std::nullopt;
    }
    std::ifstream in(_file, std::ios::binary);
    if (!in) {
        Unusable("cannot be read");
        return std::nullopt;
    }
    Reader reader(in, size - sizeof stored);
    char magic[sizeof MAGIC] = {};
    std::string key;
    uint32_t count = 0;
    if (!reader.Bytes(magic, sizeof magic) || std::memcmp(magic, MAGIC, sizeof MAGIC) != 0) {
        Unusable("is not a sound cache");
        return std::nullopt;
    }
    if (!reader.Text(key, MAX_NAME) || key != _key || !reader.U32(count) || count > MAX_CLIPS) {
        Unusable("is of other recipes");
        return std::nullopt;
    }
    std::vector<ClipPtr> clips;
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        uint32_t rate = 0;
        uint32_t samples = 0;
        if (!reader.Text(name, MAX_NAME) || !reader.U32(rate) || !reader.U32(samples) ||
            rate == 0 || samples > reader.Left() / sizeof(float)) {
            Unusable("is cut short");
            return std::nullopt;
        }
        std::vector<float> values(samples);
        if (!reader.Bytes(values.data(), values.size() * sizeof(float))) {
            Unusable("cannot be read");
            return std::nullopt;
        }
        clips.push_back(std::make_shared<const engine::AudioClip>(
            std::move(name), std::move(values), static_cast<int>(rate)));
    }
    if (reader.Left() != 0) {
        Unusable("has more than its sounds");
        return std::nullopt;
    }
    // Last, as a changed sample is only seen here: nothing read is handed out before.
    if (!in.read(reinterpret_cast<char*>(&stored), sizeof stored) ||
        stored != reader.Digest().Value()) {
        Unusable("is damaged");
        return std::nullopt;
    }
    return clips;
}

bool SoundCache::Save(const std::vector<ClipPtr>& clips) const {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    const std::filesystem::path partial = _file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        Writer w(out);
        w.Bytes(MAGIC, sizeof MAGIC);
        w.Text(_key);
        w.U32(static_cast<uint32_t>(clips.size()));
        for (const ClipPtr& clip : clips) {
            w.Text(clip->Name());
            w.U32(static_cast<uint32_t>(clip->SampleRate()));
            w.U32(static_cast<uint32_t>(clip->SampleCount()));
            w.Bytes(clip->Samples().data(), clip->SampleCount() * sizeof(float));
        }
        w.Finish();
        if (!out.flush()) {
            _warn("SOUNDS: cannot write the cache " + partial.string());
            out.close();
            std::filesystem::remove(partial, error);
            return false;
        }
    }
    std::filesystem::rename(partial, _file, error);
    if (error) {
        _warn("SOUNDS: cannot write the cache " + _file.string() + ": " + error.message());
        std::filesystem::remove(partial, error);
        return false;
    }
    // The sounds of other builds go, so that the folder holds one set at most.
    for (const auto& entry : std::filesystem::directory_iterator(_folder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.path() != _file && name.starts_with(FILE_PREFIX) &&
            (name.ends_with(".bin") || name.ends_with(".partial"))) {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
        }
    }
    return true;
}

}  // namespace content
