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

uint64_t Fnv1a(const char* data, size_t size) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < size; ++i) {
        h ^= static_cast<unsigned char>(data[i]);
        h *= 0x100000001b3ull;
    }
    return h;
}

class Writer {
  public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const char*>(data);
        _out.insert(_out.end(), p, p + size);
    }
    void U32(uint32_t v) { Bytes(&v, sizeof v); }
    void Text(const std::string& s) {
        U32(static_cast<uint32_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    std::vector<char>& Out() { return _out; }

  private:
    std::vector<char> _out;
};

// Reads from a buffer; every read past its end fails and stays failed.
class Reader {
  public:
    Reader(const char* data, size_t size) : _data(data), _size(size) {}
    bool Bytes(void* out, size_t size) {
        if (!_ok || size > _size - _at) return _ok = false;
        std::memcpy(out, _data + _at, size);
        _at += size;
        return true;
    }
    bool U32(uint32_t& v) { return Bytes(&v, sizeof v); }
    bool Text(std::string& s, uint32_t limit) {
        uint32_t size = 0;
        if (!U32(size) || size > limit || size > _size - _at) return _ok = false;
        s.assign(_data + _at, size);
        _at += size;
        return true;
    }
    size_t Left() const { return _size - _at; }

  private:
    const char* _data;
    size_t _size;
    size_t _at = 0;
    bool _ok = true;
};

void Warn(const std::filesystem::path& file, const std::string& why) {
    engine::Debug::LogWarning("SOUNDS: the cache " + file.filename().string() + " " + why +
                              "; the sounds are made anew");
}

}  // namespace

SoundCache::SoundCache(std::filesystem::path folder, std::string key)
    : _folder(std::move(folder)), _key(std::move(key)) {
    _file = _folder / (FILE_PREFIX + _key + ".bin");
}

std::string SoundCache::RecipesKey() {
    return SOUND_RECIPES_KEY;
}

std::optional<std::vector<ClipPtr>> SoundCache::Load() const {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(_file, error);
    if (error) return std::nullopt;  // no file yet: the first start makes it
    if (size > MAX_FILE_BYTES) {
        Warn(_file, "is too large to be the sounds");
        return std::nullopt;
    }
    std::vector<char> data(static_cast<size_t>(size));
    std::ifstream in(_file, std::ios::binary);
    if (!in.read(data.data(), static_cast<std::streamsize>(data.size()))) {
        Warn(_file, "cannot be read");
        return std::nullopt;
    }
    uint64_t stored = 0;
    if (data.size() < sizeof MAGIC + sizeof stored) {
        Warn(_file, "is cut short");
        return std::nullopt;
    }
    const size_t body = data.size() - sizeof stored;
    std::memcpy(&stored, data.data() + body, sizeof stored);
    if (std::memcmp(data.data(), MAGIC, sizeof MAGIC) != 0 || Fnv1a(data.data(), body) != stored) {
        Warn(_file, "is damaged");
        return std::nullopt;
    }
    Reader reader(data.data() + sizeof MAGIC, body - sizeof MAGIC);
    std::string key;
    uint32_t count = 0;
    if (!reader.Text(key, MAX_NAME) || key != _key || !reader.U32(count) || count > MAX_CLIPS) {
        Warn(_file, "is of other recipes");
        return std::nullopt;
    }
    std::vector<ClipPtr> clips;
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        uint32_t rate = 0;
        uint32_t samples = 0;
        if (!reader.Text(name, MAX_NAME) || !reader.U32(rate) || !reader.U32(samples) ||
            rate == 0 || samples > reader.Left() / sizeof(float)) {
            Warn(_file, "is cut short");
            return std::nullopt;
        }
        std::vector<float> values(samples);
        reader.Bytes(values.data(), values.size() * sizeof(float));
        clips.push_back(std::make_shared<const engine::AudioClip>(std::move(name), std::move(values),
                                                                  static_cast<int>(rate)));
    }
    if (reader.Left() != 0) {
        Warn(_file, "has more than its sounds");
        return std::nullopt;
    }
    return clips;
}

bool SoundCache::Save(const std::vector<ClipPtr>& clips) const {
    Writer w;
    w.Bytes(MAGIC, sizeof MAGIC);
    w.Text(_key);
    w.U32(static_cast<uint32_t>(clips.size()));
    for (const ClipPtr& clip : clips) {
        w.Text(clip->Name());
        w.U32(static_cast<uint32_t>(clip->SampleRate()));
        w.U32(static_cast<uint32_t>(clip->SampleCount()));
        w.Bytes(clip->Samples().data(), clip->SampleCount() * sizeof(float));
    }
    const uint64_t hash = Fnv1a(w.Out().data(), w.Out().size());
    w.Bytes(&hash, sizeof hash);

    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    const std::filesystem::path partial = _file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(w.Out().data(), static_cast<std::streamsize>(w.Out().size()));
        if (!out.flush()) {
            engine::Debug::LogWarning("SOUNDS: cannot write the cache " + partial.string());
            std::filesystem::remove(partial, error);
            return false;
        }
    }
    std::filesystem::rename(partial, _file, error);
    if (error) {
        engine::Debug::LogWarning("SOUNDS: cannot write the cache " + _file.string() + ": " +
                                  error.message());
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
