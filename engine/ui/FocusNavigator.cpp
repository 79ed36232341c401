// The focus ring: which button has it, how keys move it, and how it is drawn.
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

using Pressable = UiSystem::PressableButton;

// How many covered buttons are remembered; panels rarely stack deeper than two.
constexpr size_t MAX_COVERED = 8;

Vector2 Centre(const UiRect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// Indices of `buttons` in reading order: rows from the top, each row from the left. A button
// whose centre lies within half a row's height of the row's first one belongs to that row.
std::vector<int> ReadingOrder(const std::vector<Pressable>& buttons) {
    std::vector<int> order(buttons.size());
    std::iota(order.begin(), order.end(), 0);
    const auto centre = [&](int i) { return Centre(buttons[static_cast<size_t>(i)].rect); };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return centre(a).y < centre(b).y; });
    size_t rowStart = 0;
    for (size_t i = 1; i <= order.size(); ++i) {
        const int first = order[rowStart];
        const float halfRow = buttons[static_cast<size_t>(first)].rect.height * 0.5f;
        if (i < order.size() && centre(order[i]).y - centre(first).y <= halfRow) continue;
        std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(rowStart),
                         order.begin() + static_cast<std::ptrdiff_t>(i),
                         [&](int a, int b) { return centre(a).x < centre(b).x; });
        rowStart = i;
    }
    return order;
}

bool Direction(KeyCode key, Vector2& direction) {
    switch (key) {
        case KeyCode::Left:
            direction = {-1.0f, 0.0f};
            return true;
        case KeyCode::Right:
            direction = {1.0f, 0.0f};
            return true;
        case KeyCode::Up:  // pixels count down the screen
            direction = {0.0f, -1.0f};
            return true;
        case KeyCode::Down:
            direction = {0.0f, 1.0f};
            return true;
        default:
            return false;
    }
}

// The nearest button ahead of `from` in `direction`, or -1. A button counts as ahead when its
// centre lies past `from`'s edge, so Up in a row that is not quite level leaves the row. Being off
// to the side counts twice as much as being far ahead, so Down from a wide button picks the row
// below it, not a button at the screen's edge; ties go to the earlier one in reading order.
int Nearest(const std::vector<Pressable>& buttons, const std::vector<int>& order, int from,
            const Vector2& direction) {
    const UiRect& start = buttons[static_cast<size_t>(from)].rect;
    const Vector2 origin = Centre(start);
    const float halfDepth = 0.5f * (direction.x != 0.0f ? start.width : start.height);
    int best = -1;
    float bestScore = 0.0f;
    for (const int i : order) {
        if (i == from) continue;
        const Vector2 v = Centre(buttons[static_cast<size_t>(i)].rect) - origin;
        const float ahead = v.x * direction.x + v.y * direction.y;
        if (ahead <= halfDepth) continue;
        const float aside = std::fabs(v.x * direction.y - v.y * direction.x);
        const float score = ahead + 2.0f * aside;
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

UiRect Grown(const UiRect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2.0f * by, r.height + 2.0f * by};
}

}  // namespace

FocusNavigator::FocusNavigator(UiSystem& ui) : _ui(&ui) {
    _ui->SetOverlay([this](UiDrawList& out) { return DrawRing(out); });
}

FocusNavigator::~FocusNavigator() {
    _ui->SetOverlay(nullptr);
}

void FocusNavigator::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    Reset();
}

void FocusNavigator::Reset() {
    _focused = nullptr;
    _placedByDefault = false;
    _covered.clear();
}

Button* FocusNavigator::Focused() {
    if (!_enabled) return nullptr;
    const std::vector<Pressable> now = _ui->PressableButtons();
    const int i = Fit(now);
    return i < 0 ? nullptr : now[static_cast<size_t>(i)].button;
}

int FocusNavigator::Fit(const std::vector<Pressable>& now) {
    const auto indexOf = [&](const Button* button) {
        for (size_t i = 0; i < now.size(); ++i) {
            if (now[i].button == button) return static_cast<int>(i);
        }
        return -1;
    };
    if (_focused) {
        // A screen may come up over a few frames (a card that grows in): until a key moves the
        // ring, it follows the screen's first button as the screen completes.
        if (const int i = indexOf(_focused); i >= 0 && !_placedByDefault) return i;
        if (indexOf(_focused) < 0) {
            // Covered by a panel, or gone: remembered in case a panel closes over it again.
            if (!_placedByDefault) _covered.push_back(_focused);
            if (_covered.size() > MAX_COVERED) _covered.erase(_covered.begin());
            _focused = nullptr;
        }
    }
    // A panel that closed hands the ring back to the button it had before.
    for (size_t k = _covered.size(); k-- > 0;) {
        if (const int i = indexOf(_covered[k]); i >= 0) {
            _focused = _covered[k];
            _placedByDefault = false;
            _covered.resize(k);
            return i;
        }
    }
    if (now.empty()) return -1;
    const std::vector<int> order = ReadingOrder(now);
    int pick = order.front();
    for (const int i : order) {
        if (now[static_cast<size_t>(i)].button->focusFirst) {
            pick = i;
            break;
        }
    }
    _focused = now[static_cast<size_t>(pick)].button;
    _placedByDefault = true;
    return pick;
}

bool FocusNavigator::OnKey(KeyCode key) {
    if (!_enabled || key == KeyCode::Escape) return false;
    const std::vector<Pressable> now = _ui->PressableButtons();
    const int current = Fit(now);
    if (current < 0) return false;

    if (key == KeyCode::Enter || key == KeyCode::Space) {
        // The click may change every screen; nothing of `now` is used after it.
        now[static_cast<size_t>(current)].button->Click();
        return true;
    }
    const std::vector<int> order = ReadingOrder(now);
    int next = current;
    Vector2 direction;
    if (key == KeyCode::Tab || key == KeyCode::BackTab) {
        const auto n = static_cast<int>(order.size());
        const auto at =
            static_cast<int>(std::find(order.begin(), order.end(), current) - order.begin());
        next = order[static_cast<size_t>((at + (key == KeyCode::Tab ? 1 : n - 1)) % n)];
    } else if (Direction(key, direction)) {
        if (const int found = Nearest(now, order, current, direction); found >= 0) next = found;
    }
    _focused = now[static_cast<size_t>(next)].button;
    _placedByDefault = false;
    return true;
}

const GameObject* FocusNavigator::DrawRing(UiDrawList& out) {
    if (!_enabled) return nullptr;
    const std::vector<Pressable> now = _ui->PressableButtons();
    const int i = Fit(now);
    if (i < 0) return nullptr;
    const Pressable& focused = now[static_cast<size_t>(i)];
    const float gap = ringGap * focused.pixelScale;
    const float width = ringWidth * focused.pixelScale;
    float radius = 0.0f;
    if (const auto* image = dynamic_cast<const Image*>(focused.button->target()))
        radius = image->cornerRadius * focused.pixelScale;
    // A thin dark edge outside the bright band keeps the ring readable over light and dark alike.
    const float edge = width * 0.4f;
    struct Band {
        float reach;  // from the button's edge out to the band's outer edge
        float width;
        Vector4 color;
    };
    const Band bands[] = {
        {gap + width + edge, edge, {0.0f, 0.0f, 0.0f, 0.6f * ringColor.w}},
        {gap + width, width, ringColor},
    };
    for (const Band& band : bands) {
        UiQuad& quad = out.AddQuad(Grown(focused.rect, band.reach), band.color);
        quad.cornerRadius = radius > 0.0f ? radius + band.reach : 0.0f;
        quad.outline = band.width;
    }
    return focused.button->gameObject();
}

}  // namespace engine
