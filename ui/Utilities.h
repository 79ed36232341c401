// The small static operations that the UI's buttons call: click sound, rating page, social pages.
#pragma once

class Utilities {
  public:
    Utilities() = delete;

    static void ButtonClickSound();
    // The store page of the platform the game runs on; on a desktop there is none, so nothing
    // opens.
    static void RateApp();
    static void OpenFacebookPage();
    static void OpenTwitterPage();
};
