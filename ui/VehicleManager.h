// The vehicles on offer and the stored choice of the selected one.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ProgramStatic.h"

class VehicleManager : public engine::ComponentOf<VehicleManager> {
  public:
    static inline const std::string CURRENT_VEHICLE_KEY = "KORMI_CURRENT_VEHICLE";

    static inline engine::ProgramStatic<VehicleManager*> Instance;

    // Vehicle templates; their order gives the vehicle indices.
    std::vector<engine::GameObject*> vehicles;

    // The stored index, 0 when none is stored; not checked against the list's length.
    int CurrentVehicleIndex() const;
    // Stores the index and flushes the store.
    void SetCurrentVehicleIndex(int index);

    void Awake() override;
    void OnDestroy() override;
};
