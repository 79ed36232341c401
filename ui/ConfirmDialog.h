// A question that must be answered before the game goes on: a title, a message, a confirm and a
// cancel button.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// One dialog serves every question. It lives on its own canvas, drawn above every other one, and
// its full-screen shade takes every press, so nothing under it can be pressed while it is open.
// The back key answers "cancel" (a back key press in the frame that opened it is left alone). Its
// buttons are ordinary Buttons whose onClick lists call UIManager's DialogConfirm and DialogCancel,
// so a pointer, a script's `ui` line and a focus ring all reach them the same way.
//
// Usage:
//   dialog->Show({.name = "exitDialog", .title = "Exit Game",
//                 .message = "Are you sure you want to exit?", .confirm = "Yes", .cancel = "No",
//                 .onConfirm = [] { engine::Application::Quit(); }});
//
// A second Show while one is open replaces the question; the first one's callbacks are dropped
// unanswered.
class ConfirmDialog : public engine::ComponentOf<ConfirmDialog> {
  public:
    struct Question {
        // What the trace's `ui_visible` lists while it is open, such as "exitDialog".
        std::string name{};
        std::string title{};
        std::string message{};
        std::string confirm = "Yes";
        std::string cancel = "No";
        std::function<void()> onConfirm{};
        std::function<void()> onCancel{};
    };

    // --- set in the scene (content/UiLayout)
    engine::Text* titleText = nullptr;
    engine::Text* messageText = nullptr;
    engine::Button* confirmBtn = nullptr;
    engine::Button* cancelBtn = nullptr;
    engine::Text* confirmLabel = nullptr;
    engine::Text* cancelLabel = nullptr;

    void Show(Question question);
    // Close the dialog, then call the answer's callback (which may open the next question).
    // Nothing happens while it is closed.
    void Confirm();
    void Cancel();

    bool IsOpen() const { return _open; }
    // The open question's name; empty while closed.
    const std::string& name() const;
    // Open, or closed by the back key during this frame: the back key belongs to the dialog and
    // whatever else answers it must leave this frame's press alone, whichever updates first.
    bool OwnsBackKey() const;

    void Update() override;

  private:
    void Close();

    Question _question;
    bool _open = false;
    uint64_t _backKeyFrame = UINT64_MAX;
    // The back key that opened a question must not also answer it.
    uint64_t _shownFrame = UINT64_MAX;
};
