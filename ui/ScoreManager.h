// The run's score and the stored best score.
#pragma once

#include "common/EmptyHandler.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ProgramStatic.h"

class ScoreManager : public engine::ComponentOf<ScoreManager> {
  public:
    static constexpr const char* HIGHSCORE = "HIGHSCORE";

    static ScoreManager* Instance() { return _instance; }

    // Raised by every AddScore with the new score.
    static inline engine::ProgramStatic<engine::Event<int>> ScoreUpdated{
        &EventWithEmptyHandler<int>};
    // Raised when the best score rises, with the new best.
    static inline engine::ProgramStatic<engine::Event<int>> HighscoreUpdated{
        &EventWithEmptyHandler<int>};

    int Score() const { return _score; }
    int HighScore() const { return _highScore; }
    // True when the last AddScore took the run past the best score.
    bool HasNewHighScore() const { return _hasNewHighScore; }

    // A new run's score; the best is read back from the store. Raises nothing.
    void Reset();
    void AddScore(int amount);
    // Stores `newHighScore` as the best when it beats it.
    void UpdateHighScore(int newHighScore);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static inline engine::ProgramStatic<ScoreManager*> _instance;

    int _score = 0;
    int _highScore = 0;
    bool _hasNewHighScore = false;
};
