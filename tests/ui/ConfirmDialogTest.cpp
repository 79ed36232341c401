// The confirmation dialog in the real scene: its answers, the back key, and the screens under it.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiSceneFixture.h"
#include "ui/ConfirmDialog.h"
#include "ui/UIManager.h"

namespace {

using State = GameState;

// Fixture that puts a question over the start screen and counts the answers. The callbacks raise
// the fixture's own counters, so a test can tell which one ran, and how often, even after the
// dialog has closed.
class ConfirmDialogTest : public uitest::UiSceneTest {
  protected:
    // Opens a question on the start screen that counts its answers.
    ConfirmDialog& Ask() {
        // Starts the program anew on each call, so a reference from an earlier call must not be
        // used afterwards. The counters are left as they are.
        TutorialSeen();
        StartProgram();
        ConfirmDialog& dialog = *ui().confirmDialog;
        dialog.Show({.name = "testDialog",
                     .title = "Leave?",
                     .message = "Really?",
                     .confirm = "Sure",
                     .cancel = "Stay",
                     .onConfirm = [this] { ++confirmed; },
                     .onCancel = [this] { ++cancelled; }});
        Frames(1);
        return dialog;
    }
    engine::GameObject* Button(engine::Button* button) { return button->gameObject(); }

    int confirmed = 0;
    int cancelled = 0;
};

TEST_F(ConfirmDialogTest, ShowsTheQuestionAndTheTraceNamesItWhileOpen) {
    ConfirmDialog& dialog = Ask();
    EXPECT_TRUE(Visible("testDialog"));
    EXPECT_EQ(dialog.titleText->text, "Leave?");
    EXPECT_EQ(dialog.messageText->text, "Really?");
    EXPECT_EQ(dialog.confirmLabel->text, "Sure");
    EXPECT_EQ(dialog.cancelLabel->text, "Stay");
    EXPECT_TRUE(Visible("playBtn")) << "the screen stays up under the dialog";

    Click(Button(dialog.cancelBtn));
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_FALSE(Visible("testDialog"));
    // The name is empty once the dialog is closed, so it also tells whether a question is open.
    EXPECT_EQ(dialog.name(), "");
}

TEST_F(ConfirmDialogTest, EachWayOfAnsweringCallsItsOwnCallbackOnceAndCloses) {
    struct Case {
        const char* way;
        int confirmed;
        int cancelled;
    };
    for (const Case c : {Case{"confirm button", 1, 0}, Case{"cancel button", 0, 1},
                         Case{"back key", 0, 1}, Case{"ui DialogConfirm", 1, 0}}) {
        SCOPED_TRACE(c.way);
        // Ask does not reset the counters, so each way of answering has to start from zero here.
        confirmed = cancelled = 0;
        ConfirmDialog& dialog = Ask();
        const std::string way = c.way;
        if (way == "confirm button") Click(Button(dialog.confirmBtn));
        if (way == "cancel button") Click(Button(dialog.cancelBtn));
        if (way == "back key") PressBack();
        // What a script's `ui DialogConfirm` line calls.
        if (way == "ui DialogConfirm") {
            EXPECT_TRUE(session->RunUiOperation("DialogConfirm"));
        }
        // Runs on for two frames, so that a back key passed on to the start screen would have time
        // to show up as a request to quit.
        Frames(2);
        EXPECT_FALSE(dialog.IsOpen());
        EXPECT_EQ(confirmed, c.confirmed);
        EXPECT_EQ(cancelled, c.cancelled);
        // The back key closed the dialog; the start screen under it must not also quit.
        EXPECT_FALSE(session->engine().quitRequested);
        // Once closed, a further answer does nothing.
        dialog.Confirm();
        dialog.Cancel();
        EXPECT_EQ(confirmed, c.confirmed);
        EXPECT_EQ(cancelled, c.cancelled);
    }
}

// The same click on PLAY is made twice, with the dialog open and after it has closed. The second
// one starts the run, which proves that the first was held back by the dialog and did not simply
// miss the button.
TEST_F(ConfirmDialogTest, PressesOnTheScreenBelowGoNowhere) {
    ConfirmDialog& dialog = Ask();
    // PLAY lies outside the dialog's card, under its shade.
    Click(ui().playBtn);
    EXPECT_EQ(manager().GameState(), State::Prepare);
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_EQ(confirmed + cancelled, 0);

    Click(Button(dialog.cancelBtn));
    Click(ui().playBtn);
    EXPECT_EQ(manager().GameState(), State::Playing) << "the screen answers again once it closes";
}

TEST_F(ConfirmDialogTest, AnAnswerMayAskTheNextQuestion) {
    ConfirmDialog& dialog = Ask();
    // Show replaces the question that Ask opened. Its callback calls Show again while the answer
    // is still being handled, so closing must not wipe out the question that the callback has just
    // set.
    dialog.Show({.name = "first", .onConfirm = [&] {
                     dialog.Show({.name = "second", .onConfirm = [this] { ++confirmed; }});
                 }});
    Click(Button(dialog.confirmBtn));
    EXPECT_TRUE(Visible("second"));
    Click(Button(dialog.confirmBtn));
    EXPECT_FALSE(dialog.IsOpen());
    // Only the second question's callback raises the counter, so 1 means that it ran once and that
    // the first answer did not set it off.
    EXPECT_EQ(confirmed, 1);
}

}  // namespace
