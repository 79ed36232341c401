// The character carousel: the row of copies, its drag, snap and turns, and its buttons.
#include "ui/CharacterScroller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Check.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/MaterialTable.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "game/EnvironmentManager.h"
#include "game/GameManager.h"
#include "ui/Character.h"
#include "ui/CoinManager.h"
#include "ui/HumanManager.h"
#include "ui/MenuFocus.h"
#include "ui/SoundManager.h"

namespace {

// Runs the carousel from enabling to disabling. Enabling makes the copies once, lays the row out
// around the stored selection and centres that copy; Update then turns drags and keys into a new
// currentHuman and a snap that slides the row to it. Drag and snap both move the copies through
// MoveAndScale. The centred copy's turning is a separate routine, stopped when the row starts to
// move and started again once the snap ends. lastCurrentHuman and hasUpdatedHumanUI tell the end
// of Update whether the labels and the sky must follow. Choosing stores the copy's index in
// HumanManager, then loads the game scene.
constexpr const char* GAME_SCENE = "Main";
const engine::Vector4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};

// Scene references may be left unset, so null is skipped here rather than at each call.
void Show(engine::GameObject* object, bool visible) {
    if (object != nullptr) object->SetActive(visible);
}

const Character* CharacterOf(const engine::GameObject* copy) {
    return copy ? copy->GetComponent<Character>() : nullptr;
}

// No copy, or a copy without a Character, counts as not owned, which keeps the confirm button
// disabled.
bool Owned(const engine::GameObject* copy) {
    const Character* c = CharacterOf(copy);
    return c != nullptr && c->IsUnlocked();
}

// Goes by the child's own active flag, not by its parents' state, so the answer is the same while
// the row itself is inactive.
engine::GameObject* FirstActiveChild(engine::GameObject* copy) {
    if (copy == nullptr) return nullptr;
    engine::Transform* tf = copy->transform();
    for (int i = 0; i < tf->childCount(); ++i) {
        engine::GameObject* child = tf->GetChild(i)->gameObject();
        if (child->activeSelf()) return child;
    }
    return nullptr;
}

// Looked up anew at each use and null when the service is absent; both callers check for that.
engine::MaterialTable* Materials() {
    return engine::Engine::Current().Service<engine::MaterialTable>();
}

// Without a CoinManager the balance reads as 0, so a character with a price above 0 shows as too
// expensive.
int CoinBalance() {
    return CoinManager::Instance ? CoinManager::Instance->Coins() : 0;
}

}  // namespace

// --- enabling

void CharacterScroller::OnEnable() {
    HumanManager* humans = HumanManager::Instance;
    UA_CHECK(humans, "put a HumanManager in the scene: the carousel shows its humans");
    const int count = static_cast<int>(humans->humans.size());
    // The stored index is a setting and may come from a longer list.
    const int index = std::clamp(humans->CurrentHumanIndex(), 0, std::max(count - 1, 0));

    // Copies are made at the first enabling; later ones reuse listHuman, so purchases made
    // meanwhile rely on UnlockHumanButton for their tint.
    if (!hasGeneratedCharacters) {
        for (int i = 0; i < count; ++i) {
            engine::GameObject* tmpl = humans->humans[static_cast<size_t>(i)];
            UA_CHECK(tmpl, "every entry of HumanManager's humans must be a character template");
            engine::GameObject* copy = engine::Instantiate(
                *tmpl, humanCenterPoint, engine::Euler(originalRotation), nullptr);
            if (auto* character = copy->GetComponent<Character>())
                character->characterSequenceNumber = i;
            // Stored even when it has no active child: the position in listHuman must equal
            // characterSequenceNumber, or StepTo and the stored selection would name another copy.
            listHuman.push_back(copy);
            if (FirstActiveChild(copy) != nullptr) {
                // Owned copies are painted white explicitly, because the colour lives in a shared
                // material and not in the copy.
                TintFirstActiveChild(copy, Owned(copy) ? WHITE : lockColor);
                copy->transform()->SetParent(transform());
            }
        }
        hasGeneratedCharacters = true;
    }
    // Every enabling lays the row out around the stored selection, so a copy left forward or
    // turned by the last visit neither stays there nor steps forward twice.
    for (int i = 0; i < static_cast<int>(listHuman.size()); ++i) {
        engine::Transform* tf = listHuman[static_cast<size_t>(i)]->transform();
        tf->SetLocalScale(originalScale);
        tf->SetPosition(humanCenterPoint +
                        engine::Vector3(characterSpace * static_cast<float>(i - index), 0, 0));
        tf->SetEulerAngles(originalRotation);
    }
    // Must follow the parenting above, since ChangeLayer reaches the copies through this
    // transform's children.
    ChangeLayer(transform(), CAROUSEL_LAYER);

    _enabledFrame = engine::Time::frameCount();
    // The arrows step the row here, and Enter chooses: the focus ring stays away meanwhile.
    if (auto* focus = engine::Engine::Current().Service<engine::FocusNavigator>())
        focus->SetEnabled(false);

    if (listHuman.empty()) {
        currentHuman = nullptr;
        return;
    }
    // The clamp gives 0 for an empty list, which is why the empty row has to return before this
    // access.
    currentHuman = listHuman[static_cast<size_t>(index)];
    currentHuman->transform()->SetLocalScale(originalScale * maxScale);
    currentHuman->transform()->SetPosition(currentHuman->transform()->position() +
                                           engine::Vector3(0, 0, moveForwardAmount));
    // No copy was centred before this one; the labels are filled directly below instead of through
    // Update's comparison.
    lastCurrentHuman = nullptr;
    hasMovedHuman = false;
    StartRotateCurrentHuman();
    if (const Character* shown = CharacterOf(currentHuman)) UpdateUIForHuman(*shown);
}

void CharacterScroller::OnDisable() {
    // Deactivation ends the routines; the handles name nothing from now on.
    isCurrentHumanRotating = false;
    rotateHumanCoroutine = {};
    _snapRoutine = {};
    // The sky goes back to the selected human's, which the game scene shows.
    if (envManager != nullptr && HumanManager::Instance) {
        const EnvironmentManager::Environment& env = envManager->GetCurrentEvironment();
        SetSky(env.skyboxTopColor, env.skyboxBottomColor);
    }
    if (auto* focus = engine::Engine::Current().Service<engine::FocusNavigator>()) {
        // Without a live GameManager the state counts as Prepare, and MenuFocus decides from it
        // whether the ring takes keys again.
        const GameManager* manager = GameManager::Instance();
        focus->SetEnabled(MenuFocus::MenusTakeKeys(
            manager && !manager->IsDestroyed() ? manager->GameState() : GameState::Prepare));
    }
}

// --- each frame

void CharacterScroller::Update() {
    using engine::Input;
    // Null means an empty row; past this line listHuman holds at least one copy.
    if (currentHuman == nullptr) return;

    if (Input::GetMouseButtonDown(0)) {
        startPos = Input::mousePosition();
        startTime = engine::Time::time();
        hasMovedHuman = false;
    } else if (Input::GetMouseButton(0)) {
        endPos = Input::mousePosition();
        endTime = engine::Time::time();
        const float dx = startPos.x - endPos.x;
        // A step with no game time between its ends (time standing still) has no speed.
        if (std::abs(dx) >= swipeThresholdX && std::abs(startPos.y - endPos.y) <= swipeThresholdY &&
            endTime > startTime) {
            // The row follows the finger: a move to the right makes dx negative and the direction
            // +1.
            const float direction = dx < 0.0f ? 1.0f : -1.0f;
            // With the default factor, 20 pixels in 0.02 s are 1000 pixels per second, so speed is
            // 100; times 0.25 and a frame of 0.02 s, the row moves 0.5 units.
            const float speed = std::abs(dx) / (endTime - startTime) / 10.0f;
            const engine::Vector3 move(
                direction * speed * scrollSpeedFactor * engine::Time::deltaTime(), 0, 0);
            hasMovedHuman = true;
            if (isCurrentHumanRotating) StopRotateCurrentHuman(true);
            // The finger has the row now; a snap still running would pull against it.
            StopRoutine(_snapRoutine);
            for (engine::GameObject* copy : listHuman) MoveAndScale(copy->transform(), move);
            // The next step is measured from here, so speed is that of the latest step and not the
            // average of the whole press.
            startPos = endPos;
            startTime = endTime;
        }
    }
    // A press that never moved the row starts no snap and leaves a running one alone.
    if (Input::GetMouseButtonUp(0) && hasMovedHuman) {
        hasMovedHuman = false;
        lastCurrentHuman = currentHuman;
        currentHuman = FindHumanNearestToCenter();
        // When the same copy comes back to the centre its labels still hold, so the refresh below
        // is skipped.
        hasUpdatedHumanUI = currentHuman == lastCurrentHuman;
        // Distance the whole row must travel: a copy 1 unit right of the centre gives -1, a move
        // to the left.
        StartSnap(humanCenterPoint.x - currentHuman->transform()->position().x);
    }

    // The Enter that pressed RUNNERS in the menu's ring opened the row this very frame; it
    // must not also choose the runner that happens to be centred.
    if (engine::Time::frameCount() != _enabledFrame) {
        // CurrentIndex is read again for the second key, so left and right in one frame end on the
        // copy they started from.
        if (Input::GetKeyDown(engine::KeyCode::Left)) StepTo(CurrentIndex() - 1);
        if (Input::GetKeyDown(engine::KeyCode::Right)) StepTo(CurrentIndex() + 1);
        // Space is also gamepad A, the pad's only way to buy or pick.
        if (Input::GetKeyDown(engine::KeyCode::Enter) || Input::GetKeyDown(engine::KeyCode::Space))
            OnEnterKey();
    }

    if (totalGold != nullptr) totalGold->text = fmt::format("{}", CoinBalance());
    const Character* shown = CharacterOf(currentHuman);
    if (humanPriceText != nullptr && shown != nullptr)
        humanPriceText->text = fmt::format("{}", shown->price);
    // Runs once per change of copy, because UpdateUIForHuman sets hasUpdatedHumanUI.
    if (currentHuman != lastCurrentHuman && !hasUpdatedHumanUI && shown != nullptr)
        UpdateUIForHuman(*shown);
    // Checked each frame, so a purchase enables the confirm button without a change of copy.
    UpdateConfirmButton();
}

int CharacterScroller::CurrentIndex() const {
    const Character* c = CharacterOf(currentHuman);
    return c ? c->characterSequenceNumber : -1;
}

// The row does not wrap: an index past either end is ignored. currentHuman changes at once, before
// the row arrives, so quick presses advance one copy each.
void CharacterScroller::StepTo(int index) {
    if (index < 0 || index >= static_cast<int>(listHuman.size())) return;
    if (listHuman[static_cast<size_t>(index)] == currentHuman) return;
    // Must come before currentHuman changes, because the turn back to rest is started on the copy
    // that currentHuman names now.
    if (isCurrentHumanRotating) StopRotateCurrentHuman(true);
    lastCurrentHuman = currentHuman;
    currentHuman = listHuman[static_cast<size_t>(index)];
    hasUpdatedHumanUI = false;
    // Measured from where the copy is now, so a step taken in the middle of a snap still ends at
    // the centre.
    StartSnap(humanCenterPoint.x - currentHuman->transform()->position().x);
}

// An owned copy is stored and the scene left; one not owned is bought if the coins suffice, and it
// takes a second press to choose it. The index is stored before the load so that the next scene
// finds it.
void CharacterScroller::OnEnterKey() {
    if (Owned(currentHuman)) {
        HandleConfirmButton();
        BackToMainScene();
        return;
    }
    const Character* c = CharacterOf(currentHuman);
    if (c != nullptr && CoinBalance() >= c->price) UnlockHumanButton();
}

// --- the row

void CharacterScroller::MoveAndScale(engine::Transform* tf, const engine::Vector3& moveVector) {
    engine::Vector3 p = tf->position() + moveVector;
    const float d = std::abs(p.x - vehicleCenterPoint.x);
    const float half = characterSpace * 0.5f;
    if (d < half) {
        const float f = 1.0f - d / half;
        tf->SetLocalScale(originalScale * (minScale + (maxScale - minScale) * f));
        p.z = vehicleCenterPoint.z + moveForwardAmount * f;
    } else {
        tf->SetLocalScale(originalScale * minScale);
        p.z = vehicleCenterPoint.z;
    }
    tf->SetPosition(p);
}

engine::GameObject* CharacterScroller::FindHumanNearestToCenter() const {
    engine::GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (engine::GameObject* copy : listHuman) {
        const float d = std::abs(copy->transform()->position().x - humanCenterPoint.x);
        // Strictly nearer only: on a tie the earlier copy keeps the place.
        if (d < best) {
            best = d;
            nearest = copy;
        }
    }
    return nearest;
}

void CharacterScroller::StartSnap(float snapDistance) {
    StopRoutine(_snapRoutine);
    _snapRoutine = StartRoutine(SnapHumanAndRotate(snapDistance));
}

// Slides the row by snapDistance in about snapTime seconds whatever the distance: 3 units in 0.3 s
// run at 10 units per second. A snapTime of 0 gives a huge speed that the cap on the remaining
// distance turns into a single step.
engine::Routine CharacterScroller::SnapHumanAndRotate(float snapDistance) {
    const float total = std::abs(snapDistance);
    const float speed = snapTime > 0.0f ? total / snapTime : std::numeric_limits<float>::max();
    const float sign = snapDistance < 0.0f ? -1.0f : 1.0f;
    float moved = 0.0f;
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(sounds->tick);
    while (std::abs(moved) < total) {
        const float left = total - std::abs(moved);
        // Capped at what is left, so a long frame cannot carry the copy past the centre. While
        // time stands still the step is 0 and the loop waits.
        const float step = sign * std::min(speed * engine::Time::deltaTime(), left);
        for (engine::GameObject* copy : listHuman)
            MoveAndScale(copy->transform(), engine::Vector3(step, 0, 0));
        moved += step;
        co_await engine::NextFrame{};
    }
    // Turning starts after the row has arrived; a copy that never left the centre and still turns
    // is not restarted.
    if (currentHuman == lastCurrentHuman && isCurrentHumanRotating) co_return;
    StopRoutine(rotateHumanCoroutine);
    isCurrentHumanRotating = false;
    StartRotateCurrentHuman();
}

// --- turning

void CharacterScroller::StartRotateCurrentHuman() {
    StopRoutine(rotateHumanCoroutine);
    isCurrentHumanRotating = false;
    if (currentHuman == nullptr) return;
    rotateHumanCoroutine = StartRoutine(CRRotateCharacter(currentHuman->transform()));
    isCurrentHumanRotating = true;
}

void CharacterScroller::StopRotateCurrentHuman(bool resetRotation) {
    StopRoutine(rotateHumanCoroutine);
    rotateHumanCoroutine = {};
    isCurrentHumanRotating = false;
    // The routine gets the transform itself, so it finishes on this copy even after currentHuman
    // names another.
    if (resetRotation && currentHuman != nullptr)
        StartRoutine(CRResetCharacterRotation(currentHuman->transform()));
}

// Never ends by itself: it runs until its handle is stopped or the object is deactivated.
engine::Routine CharacterScroller::CRRotateCharacter(engine::Transform* charTf) {
    for (;;) {
        charTf->Rotate(engine::Vector3(0.0f, rotateSpeed * engine::Time::deltaTime(), 0.0f));
        co_await engine::NextFrame{};
    }
}

engine::Routine CharacterScroller::CRResetCharacterRotation(engine::Transform* charTf) {
    // Plain numbers from 0 to 360, not the shorter way round: 350 goes back through 180 to 0.
    const engine::Vector3 start = charTf->eulerAngles();
    const engine::Vector3 end = originalRotation;
    // The y difference alone sets the time: 90 degrees at 180 per second take 0.5 s. A speed of 0
    // gives no duration, and the pose is left as it is.
    const float duration =
        resetRotateSpeed > 0.0f ? std::abs(end.y - start.y) / resetRotateSpeed : 0.0f;
    float t = 0.0f;
    while (t < duration) {
        t += engine::Time::deltaTime();
        // The cap at 1 makes the last step land exactly on the rest pose.
        charTf->SetEulerAngles(start + (end - start) * std::min(1.0f, t / duration));
        co_await engine::NextFrame{};
    }
}

// --- labels

void CharacterScroller::UpdateUIForHuman(const Character& humanData) {
    engine::Transform* group = humanPriceText ? humanPriceText->transform()->parent() : nullptr;
    engine::GameObject* priceGroup = group ? group->gameObject() : nullptr;
    if (humanData.IsUnlocked()) {
        Show(humanOwnedText, true);
        Show(priceGroup, false);
        Show(humanUnlockButton, false);
        Show(humanLockButton, false);
    } else {
        Show(humanOwnedText, false);
        Show(priceGroup, true);
        // A balance equal to the price is enough, so 100 coins buy a character that costs 100.
        const bool tooFew = CoinBalance() < humanData.price;
        Show(humanUnlockButton, !tooFew);
        Show(humanLockButton, tooFew);
    }
    if (envManager != nullptr) {
        const EnvironmentManager::Environment& env =
            envManager->GetEnvironmentForCharacter(&humanData);
        SetSky(env.skyboxTopColor, env.skyboxBottomColor);
    }
    hasUpdatedHumanUI = true;
}

void CharacterScroller::UpdateConfirmButton() {
    const bool owned = Owned(currentHuman);
    Show(confirmButton, owned);
    Show(disabedConfirmButton, !owned);
}

void CharacterScroller::SetSky(const engine::Vector4& top, const engine::Vector4& bottom) const {
    engine::MaterialTable* materials = Materials();
    if (materials == nullptr || !materials->IsValid(skyboxMaterial)) return;
    materials->SetColor(skyboxMaterial, engine::MaterialTable::COLOR, top);
    materials->SetColor(skyboxMaterial, engine::MaterialTable::COLOR2, bottom);
}

// The colour is written to the material, so whatever else draws with the same material changes
// too. A copy without an active child or a valid material is skipped.
void CharacterScroller::TintFirstActiveChild(engine::GameObject* copy,
                                             const engine::Vector4& color) {
    engine::GameObject* child = FirstActiveChild(copy);
    const auto* renderer = child ? child->GetComponent<engine::MeshRenderer>() : nullptr;
    engine::MaterialTable* materials = Materials();
    if (renderer == nullptr || materials == nullptr || !materials->IsValid(renderer->material))
        return;
    materials->SetColor(renderer->material, engine::MaterialTable::COLOR, color);
}

// --- the buttons

void CharacterScroller::UnlockHumanButton() {
    if (currentHuman == nullptr) return;
    auto* character = currentHuman->GetComponent<Character>();
    // Unlock decides about the coins; when it fails, tint, button and sound stay as they were.
    if (character == nullptr || !character->Unlock()) return;
    if (FirstActiveChild(currentHuman) == nullptr) return;
    TintFirstActiveChild(currentHuman, WHITE);
    Show(humanUnlockButton, false);
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(sounds->unlock, true);
}

void CharacterScroller::HandleConfirmButton() {
    const Character* c = CharacterOf(currentHuman);
    if (c == nullptr) return;
    UA_CHECK(HumanManager::Instance, "put a HumanManager in the scene: it stores the selection");
    HumanManager::Instance->SetCurrentHumanIndex(c->characterSequenceNumber);
}

// Stores nothing, so leaving this way without HandleConfirmButton keeps the previous selection.
void CharacterScroller::BackToMainScene() {
    engine::Engine::Current().scenes().LoadScene(GAME_SCENE);
}

void CharacterScroller::UnlockVehicleButton() {
    // The vehicle row is never filled, so no vehicle is ever centred and nothing is bought.
}

// Walks the whole subtree: an object without an active renderer keeps its layer, but its children
// are still visited.
void CharacterScroller::ChangeLayer(engine::Transform* parent, int layer) {
    if (parent == nullptr) return;
    engine::GameObject* object = parent->gameObject();
    if (auto* renderer = object->GetComponent<engine::MeshRenderer>();
        renderer != nullptr && renderer->isActiveAndEnabled()) {
        object->layer = layer;
    }
    for (int i = 0; i < parent->childCount(); ++i) ChangeLayer(parent->GetChild(i), layer);
}
