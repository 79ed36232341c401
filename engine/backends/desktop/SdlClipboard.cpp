// Text to and from the system clipboard through SDL.
#include "engine/backends/desktop/SdlClipboard.h"

#include <SDL.h>
#include <fmt/format.h>

#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

bool VideoRunning(const char* operation) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    Debug::LogWarning(
        fmt::format("SHARE: the clipboard cannot be {} before SDL video starts (no window is open)",
                    operation));
    return false;
}

}  // namespace

bool SdlClipboard::SetText(std::string_view text) {
    if (!VideoRunning("written")) return false;
    const std::string terminated(text);
    if (SDL_SetClipboardText(terminated.c_str()) != 0) {
        Debug::LogWarning(
            fmt::format("SHARE: the clipboard cannot be written: {}", SDL_GetError()));
        return false;
    }
    return true;
}

std::string SdlClipboard::GetText() const {
    if (!VideoRunning("read")) return {};
    // SDL hands back an empty string, never null, when it has nothing; it is ours to free either
    // way.
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return {};
    std::string copy(text);
    SDL_free(text);
    return copy;
}

}  // namespace engine
