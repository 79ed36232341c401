// The vehicles on offer and the stored choice of the selected one.
#include "ui/VehicleManager.h"

#include "common/ServiceSingleton.h"
#include "engine/settings/PlayerPrefs.h"

using engine::PlayerPrefs;

void VehicleManager::Awake() {
    BecomeServiceInstance(Instance, this);
}

void VehicleManager::OnDestroy() {
    ReleaseServiceInstance(Instance, this);
}

int VehicleManager::CurrentVehicleIndex() const {
    return PlayerPrefs::GetInt(CURRENT_VEHICLE_KEY, 0);
}

void VehicleManager::SetCurrentVehicleIndex(int index) {
    PlayerPrefs::SetInt(CURRENT_VEHICLE_KEY, index);
    PlayerPrefs::Save();
}
