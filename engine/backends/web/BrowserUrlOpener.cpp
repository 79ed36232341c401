// window.open with noopener, for addresses of the schemes a link may have.
#include "engine/backends/web/BrowserUrlOpener.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

// clang-format off
EM_JS(void, ua_open_url, (const char* url, int length), {
    try {
        // With noopener, window.open returns null even when the tab opens, so the result is not
        // looked at.
        window.open(UTF8ToString(url, length), "_blank", "noopener,noreferrer");
    } catch (e) {
        console.warn("URL: the browser refused to open a tab: " + e);
    }
});
// clang-format on

}  // namespace

bool BrowserUrlOpener::IsOpenable(std::string_view url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and count
    // as control characters.
    const bool control = std::any_of(url.begin(), url.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    return !control && (lower.starts_with("http://") || lower.starts_with("https://") ||
                        lower.starts_with("mailto:"));
}

void BrowserUrlOpener::Open(std::string_view url) {
    // The check comes first because ua_open_url hands over whatever it is given.
    if (!IsOpenable(url)) {
        Debug::LogWarning("URL: not opened, not a web or mail address: " + std::string(url));
        return;
    }
    ua_open_url(url.data(), static_cast<int>(url.size()));
}

}  // namespace engine
