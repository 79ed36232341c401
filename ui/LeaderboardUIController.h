// The leaderboard display the game draws over the current screen: the best runs of all time and
// of today, the player's own last runs, the player's rank and each run's character.
#pragma once

#include <string>

#include "common/GameServicesPlatform.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class LeaderboardUIController : public engine::ComponentOf<LeaderboardUIController> {
  public:
    // One list: three columns of lines that line up row by row.
    struct Columns {
        engine::Ref<engine::Text> left;    // place and player, or when the run was
        engine::Ref<engine::Text> middle;  // the character
        engine::Ref<engine::Text> right;   // the score
    };

    // --- set in the scene
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> rankText;
    Columns allTime;
    Columns today;
    Columns ownLatest;

    bool IsOpen() const;
    // Fills the lists from the active platform and shows the panel.
    void Open(const std::string& leaderboard);
    void Close();

    // The texts of one view, as the lists show them; `localOffsetSeconds` turns run times into
    // the player's clock.
    static std::string RankLine(const LeaderboardView& view);
    static void Fill(Columns& columns, const std::vector<LeaderboardView::Run>& runs,
                     bool withPlaces, int localOffsetSeconds);

    // The display hears the platform through Social; the component lives on the UI's root,
    // which stays active while the panel comes and goes.
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Subscription _shown;
};
