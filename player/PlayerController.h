// The player, on foot or driving, and the events with which it ends or endangers a run.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

class PlayerController : public engine::ComponentOf<PlayerController> {
  public:
    // The run ends.
    static inline engine::Event<> PlayerDied;
    // The player heads off a side of the screen: a short warning window opens.
    static inline engine::Event<> PlayerHeadingAnEdge;
    // The player starts running; nothing listens to it.
    static inline engine::Event<> StartRun;

    // True on foot, false while driving a boarded vehicle.
    bool isPlayer = true;

    static void ResetStatics();
};
