// The human characters on offer and the stored choice of the selected one.
#include "ui/HumanManager.h"

#include "common/ServiceSingleton.h"
#include "engine/settings/PlayerPrefs.h"

using engine::PlayerPrefs;

void HumanManager::Awake() {
    BecomeServiceInstance(Instance, this);
}

void HumanManager::OnDestroy() {
    ReleaseServiceInstance(Instance, this);
}

int HumanManager::CurrentHumanIndex() const {
    return PlayerPrefs::GetInt(CURRENT_HUMAN_KEY, 0);
}

void HumanManager::SetCurrentHumanIndex(int index) {
    PlayerPrefs::SetInt(CURRENT_HUMAN_KEY, index);
    PlayerPrefs::Save();
}
