// The character carousel: a row of the human characters that the player drags sideways, buys
// from and picks the runner of the next run in.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/RenderFrame.h"

class Character;
class EnvironmentManager;
namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

// The row is made of copies of HumanManager's templates, made at the first enabling after a scene
// load and kept until the scene goes. The copy nearest the centre grows, steps towards the
// camera and turns; the labels show whether it is owned or what it costs, and the sky takes the
// colours of its environment. A release snaps the nearest copy to the centre; the left and right
// keys step one copy with the same snap, and Enter (or Space, gamepad A) buys or selects the
// centred one.
class CharacterScroller : public engine::ComponentOf<CharacterScroller> {
  public:
    // The layer the copies are drawn on; only the carousel camera draws it.
    static constexpr int CAROUSEL_LAYER = 8;

    // --- set in the scene
    EnvironmentManager* envManager = nullptr;
    // The sky's shared material: "_Color" is its top, "_Color2" its bottom.
    engine::MaterialId skyboxMaterial = engine::NO_MATERIAL;
    float minScale = 1.0f;
    float maxScale = 1.5f;
    // World units between neighbouring copies along x.
    float characterSpace = 3.0f;
    // How far (world +z) the centred copy stands in front of the row.
    float moveForwardAmount = 2.0f;
    // Pixels: the least sideways travel that moves the row, the most upward or downward travel
    // that still counts as a sideways drag.
    float swipeThresholdX = 5.0f;
    float swipeThresholdY = 30.0f;
    // Degrees per second of the centred copy's turn.
    float rotateSpeed = 30.0f;
    // Seconds of the snap to the centre.
    float snapTime = 0.3f;
    // Degrees per second of the turn back to the rest pose.
    float resetRotateSpeed = 180.0f;
    float scrollSpeedFactor = 0.25f;
    // The copies scale and step forward around this point while the row moves...
    engine::Vector3 vehicleCenterPoint{0.0f};
    // ...and are placed, searched and snapped around this one.
    engine::Vector3 humanCenterPoint{0.0f};
    engine::Vector3 originalScale{1.0f, 1.0f, 1.0f};
    // Euler degrees of every copy at rest.
    engine::Vector3 originalRotation{0.0f, 0.0f, 0.0f};
    engine::Text* totalGold = nullptr;
    engine::GameObject* confirmButton = nullptr;
    engine::GameObject* disabedConfirmButton = nullptr;
    // Tint of the characters not owned yet.
    engine::Vector4 lockColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::GameObject* humanOwnedText = nullptr;
    // Its parent is the whole price group.
    engine::Text* humanPriceText = nullptr;
    engine::GameObject* humanUnlockButton = nullptr;
    // The buy button's look when the coins do not suffice.
    engine::GameObject* humanLockButton = nullptr;
    engine::GameObject* vehicleUnlockButton = nullptr;

    // --- the row; a copy's index is its characterSequenceNumber
    std::vector<engine::GameObject*> listHuman;
    // The vehicle row is never filled, so this stays none.
    engine::GameObject* currentVehicle = nullptr;
    engine::GameObject* currentHuman = nullptr;
    // The copy centred before the last release.
    engine::GameObject* lastCurrentHuman = nullptr;
    engine::RoutineHandle rotateHumanCoroutine;
    // Pointer positions in pixels and the game times of the current drag step's two ends.
    engine::Vector3 startPos{0.0f};
    engine::Vector3 endPos{0.0f};
    float startTime = 0.0f;
    float endTime = 0.0f;
    bool hasGeneratedCharacters = false;
    bool isCurrentHumanRotating = false;
    // The current press has moved the row.
    bool hasMovedHuman = false;
    // The labels show currentHuman.
    bool hasUpdatedHumanUI = false;

    // --- the buttons
    void UnlockHumanButton();
    void HandleConfirmButton();
    void BackToMainScene();
    // Buys the centred vehicle; the vehicle row is empty, so there is never one.
    void UnlockVehicleButton();
    // Every active mesh renderer in `parent`'s subtree onto `layer`.
    static void ChangeLayer(engine::Transform* parent, int layer);

    // The index of the centred copy, or -1 before the row exists.
    int CurrentIndex() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void UpdateUIForHuman(const Character& humanData);
    void MoveAndScale(engine::Transform* tf, const engine::Vector3& moveVector);
    engine::GameObject* FindHumanNearestToCenter() const;
    engine::Routine SnapHumanAndRotate(float snapDistance);
    void StartSnap(float snapDistance);
    void StartRotateCurrentHuman();
    void StopRotateCurrentHuman(bool resetRotation);
    engine::Routine CRRotateCharacter(engine::Transform* charTf);
    engine::Routine CRResetCharacterRotation(engine::Transform* charTf);
    void UpdateConfirmButton();
    // The left and right keys: the neighbour on that side goes to the centre; Enter buys or picks.
    void StepTo(int index);
    void OnEnterKey();
    // The shared material of the copy's first active child, tinted `color`.
    static void TintFirstActiveChild(engine::GameObject* copy, const engine::Vector4& color);
    // The sky's two colours to the given pair.
    void SetSky(const engine::Vector4& top, const engine::Vector4& bottom) const;

    // The running snap: a new one replaces it, so two never pull the row at once.
    engine::RoutineHandle _snapRoutine;
    // The frame of the last enabling: the keys of that frame were meant for the menu.
    uint64_t _enabledFrame = 0;
};
