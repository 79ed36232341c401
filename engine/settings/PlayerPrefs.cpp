// Static settings calls forwarded to the engine's SettingsStore service.
#include "engine/settings/PlayerPrefs.h"

#include "engine/Check.h"
#include "engine/Engine.h"
#include "engine/platform/SettingsStore.h"

namespace engine {

// Forwards each settings call to the SettingsStore of the current engine and keeps no state of its
// own. Every call goes through Store, so an engine with that service must be current before the
// first one.
SettingsStore& PlayerPrefs::Store() {
    // Looked up afresh on each call rather than cached, so the calls follow whichever engine is
    // current and hold no pointer to an earlier engine's store.
    SettingsStore* store = Engine::Current().Service<SettingsStore>();
    UA_CHECK(store, "provide a SettingsStore to the engine before the scene loads");
    return *store;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}
void PlayerPrefs::Save() {
    Store().Save();
}
bool PlayerPrefs::KeepsWrites() {
    return Store().KeepsWrites();
}
void PlayerPrefs::Checkpoint() {
    Store().Checkpoint();
}

}  // namespace engine
