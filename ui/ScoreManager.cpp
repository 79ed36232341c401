// The run's score and the stored best score.
#include "ui/ScoreManager.h"

#include "common/Saturating.h"
#include "common/ServiceSingleton.h"
#include "engine/settings/PlayerPrefs.h"

using engine::PlayerPrefs;

// Keeps the run's score and stores a new best as soon as it is passed. Start calls Reset, which
// loads the best that AddScore then compares against.
void ScoreManager::Awake() {
    BecomeServiceInstance(_instance, this);
}

void ScoreManager::Start() {
    Reset();
}

void ScoreManager::OnDestroy() {
    ReleaseServiceInstance(_instance, this);
}

void ScoreManager::Reset() {
    _score = 0;
    _highScore = PlayerPrefs::GetInt(HIGHSCORE, 0);
    _hasNewHighScore = false;
}

void ScoreManager::AddScore(int amount) {
    _score = SaturatingAdd(_score, amount);
    // Raised before the best is updated, so a listener reading HighScore here still gets the old
    // one.
    ScoreUpdated.Raise(_score);
    if (_score > _highScore) {
        UpdateHighScore(_score);
        _hasNewHighScore = true;
    } else {
        // Equalling the best does not count: with a best of 50, reaching 50 gives false and 51
        // true.
        _hasNewHighScore = false;
    }
}

void ScoreManager::UpdateHighScore(int newHighScore) {
    if (newHighScore <= _highScore) return;
    _highScore = newHighScore;
    PlayerPrefs::SetInt(HIGHSCORE, _highScore);
    HighscoreUpdated.Raise(_highScore);
}
