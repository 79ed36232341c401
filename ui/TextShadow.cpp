// A text that follows another.
#include "ui/TextShadow.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

// Copies the source's string, and with followStyle also its size, alignment, boldness and
// wrapping, onto this object's own Text, at Awake and in each LateUpdate.
void TextShadow::Awake() {
    Follow();
}

void TextShadow::LateUpdate() {
    Follow();
}

void TextShadow::Follow() {
    auto* copy = GetComponent<engine::Text>();
    if (copy == nullptr || source == nullptr) return;
    copy->text = source->text;
    if (!followStyle) return;
    copy->fontSize = source->fontSize;
    copy->alignment = source->alignment;
    copy->bold = source->bold;
    copy->wrap = source->wrap;
}
