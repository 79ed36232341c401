// Starts SDL video on the offscreen driver for one test, with no window: what SDL's clipboard
// needs.
#pragma once

#include <string>

namespace engine {

class SdlVideoScope {
  public:
    SdlVideoScope();
    ~SdlVideoScope();
    SdlVideoScope(const SdlVideoScope&) = delete;
    SdlVideoScope& operator=(const SdlVideoScope&) = delete;

    bool Started() const { return _started; }
    // Why it did not start, for a test's skip message.
    const std::string& Error() const { return _error; }

  private:
    bool _started = false;
    std::string _error;
};

}  // namespace engine
