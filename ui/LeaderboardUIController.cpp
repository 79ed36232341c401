// The leaderboard display.
#include "ui/LeaderboardUIController.h"

#include <fmt/format.h>

#include "common/Social.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/clock/Ticks.h"
#include "engine/platform/LocalClock.h"
#include "engine/ui/Text.h"

namespace {

// Turns a leaderboard view into texts on a panel. The platform's LeaderboardShown event reaches
// Open, which loads the view, writes the rank line and has Fill build each list as newline-joined
// columns. The panel is activated last, so its texts are already in place when it appears. Text
// objects that are not set are skipped.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return text;
}

void SetText(engine::Text* text, std::string value) {
    if (text != nullptr) text->text = std::move(value);
}

}  // namespace

bool LeaderboardUIController::IsOpen() const {
    return panel != nullptr && panel->activeSelf();
}

void LeaderboardUIController::OnEnable() {
    _shown = Social::LeaderboardShown.Subscribe(
        [this](const std::string& leaderboard) { Open(leaderboard); });
}

void LeaderboardUIController::OnDisable() {
    _shown.Reset();
}

std::string LeaderboardUIController::RankLine(const LeaderboardView& view) {
    if (view.player.empty()) return "Not signed in: your runs are not on the board";
    // Rank 0 means no run on the board, so it must be caught before the line that prints a place.
    if (view.rank == 0) return fmt::format("{}: no run on the board yet", view.player);
    return fmt::format("{}: RANK #{}", view.player, view.rank);
}

void LeaderboardUIController::Fill(Columns& columns, const std::vector<LeaderboardView::Run>& runs,
                                   bool withPlaces, int localOffsetSeconds) {
    std::vector<std::string> left;
    std::vector<std::string> middle;
    std::vector<std::string> right;
    for (size_t i = 0; i < runs.size(); ++i) {
        const LeaderboardView::Run& run = runs[i];
        if (withPlaces) {
            left.push_back(fmt::format("{}. {}", i + 1, run.player));
        } else {
            // The offset is in seconds and run times are in ticks, so it is scaled first, in 64
            // bits. With an offset of 3600, a run at 23:30 UTC shows as 00:30 on the next day.
            const engine::CivilDateTime when =
                engine::Ticks::ToCivil(run.time + static_cast<std::int64_t>(localOffsetSeconds) *
                                                      engine::Ticks::PER_SECOND);
            left.push_back(fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", when.year, when.month,
                                       when.day, when.hour, when.minute));
        }
        middle.push_back(run.character.empty() ? "-" : run.character);
        right.push_back(std::to_string(run.score));
    }
    // Only the left column carries the notice; the other two are set to empty text, which clears
    // the lines of an earlier view.
    if (runs.empty()) left.emplace_back("No runs yet");
    SetText(columns.left, Joined(left));
    SetText(columns.middle, Joined(middle));
    SetText(columns.right, Joined(right));
}

void LeaderboardUIController::Open(const std::string& leaderboard) {
    const GameServicesPlatform* platform = Social::Active();
    // Without a platform an empty view is shown instead, so the panel still opens.
    const LeaderboardView view =
        platform != nullptr ? platform->LoadLeaderboard(leaderboard) : LeaderboardView{};
    const engine::LocalClock* clock = engine::Engine::Current().Service<engine::LocalClock>();
    // The offset in force now serves all three lists; without a clock it is 0 and times show in
    // UTC.
    const int offset = clock != nullptr ? clock->UtcOffsetAt(clock->NowUtc()) : 0;
    SetText(rankText, RankLine(view));
    Fill(allTime, view.allTime, true, offset);
    Fill(today, view.today, true, offset);
    Fill(ownLatest, view.ownLatest, false, offset);
    if (panel != nullptr) panel->SetActive(true);
}

void LeaderboardUIController::Close() {
    if (panel != nullptr) panel->SetActive(false);
}
