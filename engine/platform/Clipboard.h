// The system clipboard, for text.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// What every clipboard keeps to: the text set is the text got back, byte for byte (UTF-8, line
// breaks and all; a NUL byte ends it), until something else sets it, and an empty text is a text
// like any other. A clipboard that cannot be reached says so with a "SHARE:" warning: SetText
// gives false and GetText "".
class Clipboard {
  public:
    virtual ~Clipboard() = default;

    virtual bool SetText(std::string_view text) = 0;
    virtual std::string GetText() const = 0;
};

}  // namespace engine
