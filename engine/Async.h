// Work handed to a thread of its own where the program has threads, and done when its result is
// asked for where it has none (the web build, whose page has no worker threads).
#pragma once

#include <future>
#include <utility>

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr std::launch ASYNC_LAUNCH = std::launch::deferred;
#else
inline constexpr std::launch ASYNC_LAUNCH = std::launch::async;
#endif

template <class Work>
auto Async(Work&& work) {
    return std::async(ASYNC_LAUNCH, std::forward<Work>(work));
}

}  // namespace engine
