// The human characters on offer and the stored choice of the selected one.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ProgramStatic.h"

class HumanManager : public engine::ComponentOf<HumanManager> {
  public:
    static inline const std::string CURRENT_HUMAN_KEY = "KORMI_CURRENT_HUMAN";

    static inline engine::ProgramStatic<HumanManager*> Instance;

    // Character templates; their order gives the human indices. The templates belong to the
    // scene's content and outlive every scene load.
    std::vector<engine::GameObject*> humans;

    // The stored index, 0 when none is stored; not checked against the list's length.
    int CurrentHumanIndex() const;
    // Stores the index and flushes the store.
    void SetCurrentHumanIndex(int index);

    void Awake() override;
    void OnDestroy() override;
};
