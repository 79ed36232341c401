// The game scene "Main".
#include "content/MainScene.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/LocalAdNetwork.h"
#include "content/AssetPaths.h"
#include "content/BoardLayout.h"
#include "content/CarouselRig.h"
#include "content/CharacterCatalog.h"
#include "content/PlayerRig.h"
#include "content/ProductConfig.h"
#include "content/StreetScene.h"
#include "content/UiLayout.h"
#include "content/sounds/SoundRecipes.h"
#include "engine/Camera.h"
#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "game/EnvironmentManager.h"
#include "game/GameManager.h"
#include "player/CameraController.h"
#include "player/PlayerController.h"
#include "services/AdBrix.h"
#include "services/GoogleAds.h"
#include "services/GoogleService.h"
#include "ui/AppInfo.h"
#include "ui/Character.h"
#include "ui/CoinManager.h"
#include "ui/DailyRewardController.h"
#include "ui/HumanManager.h"
#include "ui/ScoreManager.h"
#include "ui/ScreenshotSharer.h"
#include "ui/ShareUIController.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/VehicleManager.h"

namespace content {
namespace {

// What every load of the scene shares: made once, like assets on disk.
struct SceneContent {
    ProductConfig config;
    CharacterCatalog catalog;
    std::map<std::string, ClipPtr> sounds;
    std::vector<ClipPtr> environmentTunes;
    // Owned here and kept in catalogue order: index i is the same character in catalog.characters,
    // humanTemplates and humanModels. Objects in the world get raw pointers to the templates, so
    // these must live as long as the scene can be loaded.
    std::vector<std::unique_ptr<engine::GameObject>> humanTemplates;
    // The screens, built anew by every load.
    UiLayout uiLayout;
    // The model of each human template, in the same order.
    std::vector<std::string> humanModels;
    // The tuning, the environments' templates and the street's piece templates.
    StreetScene street;
};

// Does the work that loads of the scene share: settings, catalogue and sounds, then the street,
// the screens and the human templates. An empty configFile means the default one.
std::shared_ptr<SceneContent> MakeContent(const std::filesystem::path& configFile,
                                          std::shared_future<GameSounds> preparedSounds) {
    auto content = std::make_shared<SceneContent>();
    content->config =
        ProductConfig::Load(configFile.empty() ? ProductConfig::DefaultFile() : configFile);
    content->catalog = CharacterCatalog::Load(AssetPaths::Dir());
    // A future without state means that no sounds were handed in, so their preparation is started
    // here. get() waits for one still under way and must not be called on an invalid future; the
    // reference it gives lasts as long as preparedSounds holds the state.
    if (!preparedSounds.valid()) preparedSounds = GameSounds::Prepare({});
    const GameSounds& sounds = preparedSounds.get();
    for (const std::string& warning : sounds.warnings) engine::Debug::LogWarning(warning);
    content->sounds = sounds.named;
    content->environmentTunes = sounds.environmentTunes;
    // The environments pick their music from environmentTunes while the street loads, so the tunes
    // have to be in place by now.
    content->street = StreetScene::Load(AssetPaths::Dir(), content->environmentTunes);
    content->uiLayout = UiLayout::Load(UiLayout::DefaultFile());
    // The full list of models is gathered in a first pass because AddHumanModels is given all of
    // it for each human.
    for (const CharacterCatalog::CharacterEntry& entry : content->catalog.characters) {
        content->humanModels.push_back(entry.model);
    }
    int sequence = 0;
    for (const CharacterCatalog::CharacterEntry& entry : content->catalog.characters) {
        auto human = engine::GameObject::CreateTemplate(entry.object);
        auto* character = human->AddComponent<Character>();
        // A template never wakes, so its key is set here as a copy's Awake would set it.
        character->characterName = Character::NameAfterFirstUnderscore(entry.object);
        character->characterSequenceNumber = sequence++;
        character->price = entry.price;
        character->isFree = entry.isFree;
        // Before the push_back, size() is the index of the human being made, and so of its own
        // model in humanModels.
        AddHumanModels(*human, content->humanModels, content->humanTemplates.size());
        content->humanTemplates.push_back(std::move(human));
    }
    return content;
}

// A name the sound set lacks gives a Sound with a null clip instead of an error, so a misspelt
// name passes here without notice.
Sound NamedSound(const SceneContent& content, const char* name) {
    auto it = content.sounds.find(name);
    return Sound{it == content.sounds.end() ? nullptr : it->second, 0};
}

// Creates the manager objects and copies their settings out of the shared content. BuildMain runs
// it before its other build steps.
void BuildServices(engine::World& world, const SceneContent& content) {
    // Each service is a root of its own: a reload's copy destroys only itself, and the survivor
    // keeps its children (the audio sources) across loads.
    world.CreateGameObject("ScoreManager")->AddComponent<ScoreManager>();

    world.CreateGameObject("CoinManager")->AddComponent<CoinManager>()->initialCoins =
        content.config.initialCoins;

    engine::GameObject* soundObject = world.CreateGameObject("SoundManager");
    auto* sound = soundObject->AddComponent<SoundManager>();
    sound->menuMusic = NamedSound(content, "menuMusic");
    sound->ingameMusic = NamedSound(content, "ingameMusic");
    sound->button = NamedSound(content, "button");
    sound->birdChirp = NamedSound(content, "birdChirp");
    sound->crash = NamedSound(content, "crash");
    sound->coin = NamedSound(content, "coin");
    sound->gameOver = NamedSound(content, "gameOver");
    sound->tick = NamedSound(content, "tick");
    sound->rewarded = NamedSound(content, "rewarded");
    sound->unlock = NamedSound(content, "unlock");
    sound->addBaseScore = NamedSound(content, "addBaseScore");
    sound->addBonusScore = NamedSound(content, "addBonusScore");
    sound->bgmSource = soundObject->CreateChild("BgmSource")->AddComponent<engine::AudioSource>();
    // The music bus sits below the effects, so a crash cuts through the tune without the two
    // summing past full scale.
    sound->bgmSource->SetVolume(content::SoundRecipes::MUSIC_VOLUME);
    sound->sfxSource = soundObject->CreateChild("SfxSource")->AddComponent<engine::AudioSource>();
    sound->specialSfxSource =
        soundObject->CreateChild("SpecialSfxSource")->AddComponent<engine::AudioSource>();

    auto* humans = world.CreateGameObject("HumanManager")->AddComponent<HumanManager>();
    // Raw pointers to the templates, in catalogue order; ownership stays with the content.
    for (const auto& human : content.humanTemplates) humans->humans.push_back(human.get());

    world.CreateGameObject("VehicleManager")->AddComponent<VehicleManager>();

    auto* reward =
        world.CreateGameObject("DailyRewardController")->AddComponent<DailyRewardController>();
    reward->rewardIntervalHours = content.config.rewardIntervalHours;
    reward->rewardIntervalMinutes = content.config.rewardIntervalMinutes;
    reward->rewardIntervalSeconds = content.config.rewardIntervalSeconds;
    reward->rewardValue = content.config.rewardValue;

    auto* app = world.CreateGameObject("AppInfo")->AddComponent<AppInfo>();
    const ProductConfig::AppStrings& a = content.config.appInfo;
    app->APP_NAME = a.APP_NAME;
    app->APPSTORE_ID = a.APPSTORE_ID;
    app->BUNDLE_ID = a.BUNDLE_ID;
    app->APPSTORE_LINK = a.APPSTORE_LINK;
    app->PLAYSTORE_LINK = a.PLAYSTORE_LINK;
    app->APPSTORE_SHARE_LINK = a.APPSTORE_SHARE_LINK;
    app->PLAYSTORE_SHARE_LINK = a.PLAYSTORE_SHARE_LINK;
    app->APPSTORE_HOMEPAGE = a.APPSTORE_HOMEPAGE;
    app->PLAYSTORE_HOMEPAGE = a.PLAYSTORE_HOMEPAGE;
    app->FACEBOOK_ID = a.FACEBOOK_ID;
    app->TWITTER_NAME = a.TWITTER_NAME;
    app->SUPPORT_EMAIL = a.SUPPORT_EMAIL;
    app->FACEBOOK_LINK = a.FACEBOOK_LINK;
    app->TWITTER_LINK = a.TWITTER_LINK;

    world.CreateGameObject("GoogleService")->AddComponent<GoogleService>();
    world.CreateGameObject("AdBrix")->AddComponent<AdBrix>();
    auto* sharer = world.CreateGameObject("ScreenshotSharer")->AddComponent<ScreenshotSharer>();
    sharer->leaderboardId = content.config.leaderboardId;
}

// Uses config as it stands when the scene loads, so an adsEnabled override made by
// RegisterMainScene is already in it.
void BuildAds(engine::World& world, const ProductConfig& config) {
    auto* ads = world.CreateGameObject("GoogleAds")->AddComponent<GoogleAds>();
    ads->adsEnabled = config.adsEnabled;
    ads->applicationId = config.ads.applicationId;
    ads->interstitialUnitId = config.ads.interstitialUnitId;
    ads->rewardedVideoUnitId = config.ads.rewardedVideoUnitId;
    ads->leaderboardId = config.leaderboardId;
    // The desktop's network takes its loading from the product's settings too.
    auto* network =
        dynamic_cast<ads::LocalAdNetwork*>(engine::Engine::Current().Service<ads::AdNetwork>());
    // Null when no ad service is registered or when it is of another type; the cast turns both
    // into the same skip.
    if (network != nullptr) {
        network->loadSeconds = config.ads.loadSeconds;
        network->failLoads = config.ads.failLoads;
    }
}

// Builds two lists of equal length, one Character and one environment name per human, paired by
// index. catalog.characters[i] is in range because MakeContent makes one template per catalogue
// entry. The Character pointers are those of the templates, not of copies in the world.
EnvironmentManager* BuildEnvironments(engine::World& world, const SceneContent& content) {
    auto* environments =
        world.CreateGameObject("EnvironmentManager")->AddComponent<EnvironmentManager>();
    std::vector<Character*> characters;
    std::vector<std::string> names;
    for (size_t i = 0; i < content.humanTemplates.size(); ++i) {
        characters.push_back(content.humanTemplates[i]->GetComponent<Character>());
        names.push_back(content.catalog.characters[i].environment);
    }
    content.street.FillEnvironments(*environments, characters, names);
    return environments;
}

// Puts the whole scene together on each load. The player rig and the environments come before
// GameManager and the street, which are handed pointers to them; the carousel is last because it
// needs the screens, the environment of the run and the street's camera.
void BuildMain(engine::World& world, const SceneContent& content) {
    BuildServices(world, content);

    const PlayerRig rig = BuildPlayerRig(world, content.humanModels);
    PlayerController* player = rig.player;
    CameraController* camera = rig.camera;

    EnvironmentManager* environments = BuildEnvironments(world, content);

    BuildAds(world, content.config);
    UIManager* ui = content.uiLayout.Build(world);
    if (ui != nullptr && ui->shareUIController != nullptr) {
        ui->shareUIController->subject = content.config.share.subject;
        ui->shareUIController->body = content.config.share.body;
    }
    BuildBoard(world, content.config.crossPromotionBaseUrl);

    // Last, so that every service has started by the time its start-up plays the menu music.
    auto* manager = world.CreateGameObject("GameManager")->AddComponent<GameManager>();
    manager->uiManager = ui;
    manager->playerController = player;
    manager->cameraController = camera;
    manager->envManager = environments;

    std::vector<engine::GameObject*> humans;
    for (const auto& human : content.humanTemplates) humans.push_back(human.get());
    // One entry is chosen here and given to both the street and the carousel, so the two are built
    // for the same environment. The choice takes the table that BuildEnvironments filled.
    const Environments::Entry& runEnvironment =
        content.street.SceneEnvironment(*environments, humans);
    content.street.Build(world, *manager, *player, *camera->gameObject(), runEnvironment);

    // Looked up after the street's build and not earlier, as that build is what adds the Camera;
    // moved above it, the check would fail.
    auto* mainCamera = camera->gameObject()->GetComponent<engine::Camera>();
    UA_CHECK(mainCamera, "the street's build gives the main camera its Camera");
    CarouselRig::Build(*ui->characterScroller, *environments, runEnvironment, *mainCamera, humans);
}

}  // namespace

// Loads the content once and registers a builder that reuses it on each load of the scene, so a
// change to the settings file is not seen by a reload.
ProductConfig RegisterMainScene(engine::Engine& engine, const std::filesystem::path& configFile,
                                SceneEdit edit, std::optional<bool> adsEnabled,
                                std::shared_future<GameSounds> sounds) {
    std::shared_ptr<SceneContent> content = MakeContent(configFile, std::move(sounds));
    // Tests whether an override was given, not its value: an optional holding false turns the
    // setting off, an empty one keeps what the file says. It has to come before the return below,
    // which copies the config.
    if (adsEnabled) content->config.adsEnabled = *adsEnabled;
    // The builder holds its own shared_ptr, which keeps the templates alive after this function
    // returns. edit runs on the finished scene, after BuildMain, and an empty one is skipped.
    engine.scenes().Register(MAIN_SCENE, [content, edit](engine::World& world) {
        BuildMain(world, *content);
        if (edit) edit(world);
    });
    // A copy: changing it does not reach the scene.
    return content->config;
}

}  // namespace content
