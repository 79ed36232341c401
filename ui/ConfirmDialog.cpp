// The confirmation dialog: showing a question, answering it, and the back key.
#include "ui/ConfirmDialog.h"

#include <utility>

#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace {

// Holds one question at a time and turns a button press or the back key into one call of its
// callback. Show fills the labels and activates the object; Confirm and Cancel close it again, and
// Update sends Escape through Cancel. _open guards both answers, so a second press on a closed
// dialog does nothing.
void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

}  // namespace

void ConfirmDialog::Show(Question question) {
    UA_CHECK(!question.name.empty(),
             "name the question: the trace lists an open dialog by its name");
    _question = std::move(question);
    SetText(titleText, _question.title);
    SetText(messageText, _question.message);
    SetText(confirmLabel, _question.confirm);
    SetText(cancelLabel, _question.cancel);
    _open = true;
    _shownFrame = engine::Time::frameCount();
    gameObject()->SetActive(true);
}

void ConfirmDialog::Confirm() {
    if (!_open) return;
    // Taken out before Close, which clears _question. Calling it last lets the callback show a new
    // question without Close wiping it.
    std::function<void()> answer = std::move(_question.onConfirm);
    Close();
    if (answer) answer();
}

void ConfirmDialog::Cancel() {
    if (!_open) return;
    std::function<void()> answer = std::move(_question.onCancel);
    Close();
    if (answer) answer();
}

const std::string& ConfirmDialog::name() const {
    // Static, so the returned reference stays valid while no question is open.
    static const std::string none;
    return _open ? _question.name : none;
}

bool ConfirmDialog::OwnsBackKey() const {
    return _open || _backKeyFrame == engine::Time::frameCount();
}

void ConfirmDialog::Update() {
    if (_open && _shownFrame != engine::Time::frameCount() &&
        engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        _backKeyFrame = engine::Time::frameCount();
        Cancel();
    }
}

void ConfirmDialog::Close() {
    _open = false;
    _question = Question{};
    gameObject()->SetActive(false);
}
