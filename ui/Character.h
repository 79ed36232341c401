// A character that can be bought with coins; on every character template and every copy of one.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"

class Character : public engine::ComponentOf<Character> {
  public:
    int characterSequenceNumber = 0;
    // The storage key of the unlock flag. A copy takes it from its object's name in Awake; a
    // template, which never wakes, keeps what the scene set.
    std::string characterName;
    int price = 0;
    bool isFree = false;

    bool IsUnlocked() const;
    // Buys the character when it is not owned yet and the coins suffice; true when it is owned
    // afterwards.
    bool Unlock();

    void Awake() override;

    // The part of an object name after its first "_", or the whole name without one.
    static std::string NameAfterFirstUnderscore(std::string_view objectName);
};
