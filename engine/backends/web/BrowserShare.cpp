// navigator.clipboard and navigator.share, each only where the browser has it.
#include "engine/backends/web/BrowserShare.h"

#include <emscripten/emscripten.h>

#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

// clang-format off
EM_JS(int, ua_clipboard_write, (const char* text, int length), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(UTF8ToString(text, length)).catch(function(e) {
        console.warn("SHARE: the clipboard refused the text: " + e);
    });
    // clang-format on
    return 1;
});

// 2: handed to the share sheet; 1: no sheet for this, the picture offered as a download; 0: no
// sheet and no picture.
// clang-format off
EM_JS(int, ua_share, (const char* text, int length, const unsigned char* png, int pngLength), {
    const message = UTF8ToString(text, length);
    const files = [];
    if (pngLength > 0) {
        const bytes = HEAPU8.slice(png, png + pngLength);
        files.push(new File([bytes], "undead-avenue.png", {type : "image/png"}));
    }
    const data = {text : message};
    if (files.length && navigator.canShare && navigator.canShare({files : files}))
        data.files = files;
    if (navigator.share && (!files.length || data.files)) {
        navigator.share(data).catch(function(e) {
            if (e&& e.name !== "AbortError") console.warn("SHARE: the share sheet failed: " + e);
        });
        // clang-format on
        return 2;
    }
    if (!files.length) return 0;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(files[0]);
    link.download = files[0].name;
    link.click();
    setTimeout(
        function() { URL.revokeObjectURL(link.href); }, 10000);
    return 1;
});

}  // namespace

bool BrowserClipboard::SetText(std::string_view text) {
    // Text up to a NUL byte, as on every clipboard.
    const std::string_view kept = text.substr(0, text.find('\0'));
    if (ua_clipboard_write(kept.data(), static_cast<int>(kept.size())) == 0) {
        Debug::LogWarning("SHARE: this browser gives the page no clipboard");
        return false;
    }
    _text = std::string(kept);
    return true;
}

bool BrowserShareTarget::Share(std::string_view text, const Picture& picture) {
    const std::vector<std::uint8_t> png =
        picture.Empty() ? std::vector<std::uint8_t>{} : picture.EncodePng();
    if (!picture.Empty() && png.empty()) {
        Debug::LogWarning("SHARE: the picture cannot be made into a PNG");
    }
    const int handed = ua_share(text.data(), static_cast<int>(text.size()), png.data(),
                                static_cast<int>(png.size()));
    if (handed == 2) return picture.Empty() || !png.empty();
    // No share sheet: the text to the clipboard, the picture as a download.
    const bool copied = _clipboard.SetText(text);
    return copied && (picture.Empty() || (!png.empty() && handed == 1));
}

}  // namespace engine
