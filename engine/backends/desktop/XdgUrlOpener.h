// The desktop URL opener: starts `xdg-open URL` as a child process, with no shell in between.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine {

// Only http, https and mailto addresses are handed on; anything else (a file path, a word that
// xdg-open would read as an option) is refused with a "URL: ..." warning. The address travels as
// one argv element, so quotes, spaces and semicolons in it reach xdg-open unchanged.
class XdgUrlOpener final : public UrlOpener {
  public:
    // `program` is looked up on PATH; tests pass a stand-in that records its arguments.
    explicit XdgUrlOpener(std::string program = "xdg-open");
    ~XdgUrlOpener() override;
    XdgUrlOpener(const XdgUrlOpener&) = delete;
    XdgUrlOpener& operator=(const XdgUrlOpener&) = delete;

    void Open(std::string_view url) override;

    static bool IsOpenable(std::string_view url);
    // Children started and not yet reaped.
    size_t RunningChildren() const { return _children.size(); }
    // Reaps children that have finished, without waiting for the others.
    void ReapFinished();
    // Waits for every child; for tests and shutdown paths that must not leave zombies.
    void WaitAll();

  private:
    std::string _program;
    std::vector<pid_t> _children;
};

}  // namespace engine
