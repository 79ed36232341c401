// The game's view of the stored settings: static calls on the current engine's SettingsStore.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class SettingsStore;

class PlayerPrefs {
  public:
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Asks the store to make every write so far durable now.
    static void Save();
    // False when this run's settings will be lost at exit (the store could not use its file).
    static bool KeepsWrites();
    // Folds the writes so far into the store's file without waiting for the disk (see
    // SettingsStore::Checkpoint): for game over, pause and the screens between runs.
    static void Checkpoint();

  private:
    static SettingsStore& Store();
};

}  // namespace engine
