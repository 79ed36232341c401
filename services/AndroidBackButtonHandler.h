// The texts of the dialog that asks before the back key leaves the game.
#pragma once

#include <string>

#include "engine/Component.h"

// Carries the texts only; the UI manager answers the back key and shows the dialog with them.
class AndroidBackButtonHandler : public engine::ComponentOf<AndroidBackButtonHandler> {
  public:
    std::string title = "Exit Game";
    std::string message = "Are you sure you want to exit?";
    std::string yesButton = "Yes";
    std::string noButton = "No";
};
