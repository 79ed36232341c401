// Drawing a Text as one run of the draw list.
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Picks the column out of the nine anchors. The three right-hand anchors fall to the default, as
// would an anchor added to the enum but not listed here.
TextAlign Horizontal(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return TextAlign::Left;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return TextAlign::Center;
        default:
            return TextAlign::Right;
    }
}

// Picks the row in the same way; here the Lower anchors are the default.
TextVerticalAlign Vertical(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return TextVerticalAlign::Top;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return TextVerticalAlign::Middle;
        default:
            return TextVerticalAlign::Bottom;
    }
}

}  // namespace

void Text::Emit(UiDrawList& out, const UiRect& rect, float pixelScale, const Vector4& tint) const {
    // Leaves before AddText, so an empty string adds no run to the list.
    if (text.empty()) return;
    // The font size goes from canvas units to pixels here: 40 at a pixelScale of 0.5 is drawn at
    // 20.
    UiText& run =
        out.AddText(text, rect, fontSize * pixelScale, color * tint, Horizontal(alignment));
    run.verticalAlign = Vertical(alignment);
    run.bold = bold;
    run.wrap = wrap;
}

}  // namespace engine
