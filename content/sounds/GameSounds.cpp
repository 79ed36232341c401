// Reading the game's sounds from the cache, or making them and saving them there.
#include "content/sounds/GameSounds.h"

#include <optional>
#include <utility>

#include "content/sounds/SoundCache.h"
#include "engine/Async.h"

namespace content {
namespace {

// The clips a cache file must hold, in its order: the named sounds, then the environments' tunes.
bool AreTheSounds(const std::vector<ClipPtr>& clips) {
    const size_t named = SoundRecipes::NAMES.size();
    if (clips.size() != named + static_cast<size_t>(SoundRecipes::ENVIRONMENT_TUNE_COUNT))
        return false;
    // The tunes are checked by their number alone. The named clips must match NAMES entry by
    // entry, since Make tells the two groups apart by position.
    for (size_t i = 0; i < named; ++i) {
        if (clips[i]->Name() != SoundRecipes::NAMES[i]) return false;
    }
    return true;
}

}  // namespace

GameSounds GameSounds::Make(const std::filesystem::path& cacheFolder) {
    GameSounds sounds;
    std::optional<SoundCache> cache;
    if (!cacheFolder.empty()) {
        cache.emplace(cacheFolder, SoundCache::RecipesKey(),
                      [&sounds](const std::string& line) { sounds.warnings.push_back(line); });
    }
    if (cache) {
        if (std::optional<std::vector<ClipPtr>> clips = cache->Load()) {
            if (AreTheSounds(*clips)) {
                // Save is given the named clips first, so this position splits the list: what lies
                // before it goes into the map by name, the rest stays in tune order.
                const auto tunes = clips->begin() + SoundRecipes::NAMES.size();
                for (auto it = clips->begin(); it != tunes; ++it)
                    sounds.named.emplace((*it)->Name(), *it);
                sounds.environmentTunes.assign(tunes, clips->end());
                return sounds;
            }
            sounds.warnings.push_back("SOUNDS: the cache " + cache->File().filename().string() +
                                      " holds other sounds; the sounds are made anew");
        }
    }
    sounds.named = SoundRecipes::MakeAll();
    sounds.environmentTunes = SoundRecipes::MakeEnvironmentTunes();
    if (!cache) return sounds;
    // The clips go in the order of NAMES, not of the map, which iterates alphabetically and would
    // fail AreTheSounds at the next start.
    std::vector<ClipPtr> clips;
    for (std::string_view name : SoundRecipes::NAMES)
        clips.push_back(sounds.named.at(std::string(name)));
    clips.insert(clips.end(), sounds.environmentTunes.begin(), sounds.environmentTunes.end());
    // A failed save is not an error here: its line lands in the warnings and the sounds just made
    // are still returned.
    cache->Save(clips);
    return sounds;
}

std::shared_future<GameSounds> GameSounds::Prepare(std::filesystem::path cacheFolder) {
    // The folder moves into the task, which may still be running after this call has returned.
    return engine::Async([folder = std::move(cacheFolder)] { return Make(folder); }).share();
}

}  // namespace content
