// The toast: showing a message, and a box the size of its lines.
#include "ui/Toast.h"

#include <algorithm>
#include <string_view>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/platform/RenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void Toast::Awake() {
    _instance = this;
}

void Toast::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

bool Toast::IsShown() const {
    return panel != nullptr && panel->activeSelf();
}

void Toast::Show(const std::string& text) {
    engine::Debug::Log("TOAST: " + text);
    Toast* toast = _instance;
    if (toast == nullptr || toast->panel == nullptr) return;
    toast->_last = text;
    if (toast->message != nullptr) {
        toast->message->text = text;
        toast->FitBubble();
    }
    toast->panel->SetActive(true);
    toast->CancelInvoke("Hide");
    toast->Invoke("Hide", SHOWN_SECONDS, [toast] { toast->panel->SetActive(false); });
}

void Toast::FitBubble() {
    if (bubble == nullptr) return;
    if (!_sceneSizeKept) {
        _sceneBubbleSize = bubble->sizeDelta;
        _sceneFontSize = message->fontSize;
        _sceneSizeKept = true;
    }
    bubble->sizeDelta = _sceneBubbleSize;
    message->fontSize = _sceneFontSize;
    auto* device = engine::Engine::Current().Service<engine::RenderDevice>();
    const auto* canvas = panel->GetComponent<engine::Canvas>();
    const auto* textRect = message->GetComponent<engine::RectTransform>();
    if (device == nullptr || canvas == nullptr || textRect == nullptr) return;

    // The text is drawn in pixels: measure it so, and size the box in canvas units.
    const float scale = canvas->scaleFactor();
    const auto measure = [&](float fontSize) {
        engine::Vector2 widest{0.0f};
        int lines = 0;
        std::string_view rest = message->text;
        for (bool more = true; more; ++lines) {
            const size_t end = rest.find('\n');
            more = end != std::string_view::npos;
            const glm::vec2 size =
                device->MeasureText(rest.substr(0, end), fontSize * scale, message->bold);
            widest = {std::max(widest.x, size.x / scale), std::max(widest.y, size.y / scale)};
            if (more) rest.remove_prefix(end + 1);
        }
        return engine::Vector2{widest.x, widest.y * static_cast<float>(lines)};
    };
    // The text's rect is the box less these insets; a unit more keeps a line that measures
    // exactly the room from breaking when the pixels are rounded.
    const engine::Vector2 inset = -textRect->sizeDelta + engine::Vector2{1.0f};
    const float room = canvas->size().x - 2.0f * SCREEN_MARGIN - inset.x;
    engine::Vector2 text = measure(_sceneFontSize);
    if (text.x > room && room > 0.0f) {
        message->fontSize = _sceneFontSize * room / text.x;
        text = measure(message->fontSize);
    }
    bubble->sizeDelta = {std::max(_sceneBubbleSize.x, text.x + inset.x),
                         std::max(_sceneBubbleSize.y, text.y + inset.y)};
}
