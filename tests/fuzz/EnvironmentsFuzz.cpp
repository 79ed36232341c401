// The environments with their templates: any text gives at least one environment to run in.
#include "content/ActorTemplates.h"
#include "content/AssetPaths.h"
#include "content/Environments.h"
#include "content/Tuning.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    // The shipped models, read once: what the names in the file are looked up in.
    static const content::Tuning tuning;
    static content::ModelExtents extents{content::AssetPaths::Dir() / "models"};
    static const content::ActorTemplates actors{tuning, extents};
    static const std::vector<content::ClipPtr> tunes{engine::AudioClip::Silent("tune0", 1.0),
                                                     engine::AudioClip::Silent("tune1", 1.0)};
    const content::Environments envs =
        content::Environments::Parse(fuzz::Text(data, size), "fuzz", actors, tunes);
    fuzz::Require(!envs.entries().empty());
    (void)envs.Default();
    (void)envs.Find("suburb");
    return 0;
}
