// A trigger ahead of the vehicle that warns of walls and wrecks.
#include "player/PreCrashDetector.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"

void PreCrashDetector::OnTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.gameObject()->tag;
    if ((tag == "Wall" || tag == "Obstacle") && PreCrashing.HasHandlers()) PreCrashing.Raise();
}
