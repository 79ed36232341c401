// The system's text share: a subject, a title and a text handed to whatever the player shares
// with.
#pragma once

#include <string>

// No state: a new one is made for each share.
class GeneralShare {
  public:
    // On a desktop the text goes to the clipboard, and the run's captured picture is saved as a
    // PNG beside the player's other pictures; a toast says where both went.
    void shareText(const std::string& title, const std::string& text);
};
