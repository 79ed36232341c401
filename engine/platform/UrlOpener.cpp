// The game's call for opening an address, forwarded to the engine's UrlOpener service.
#include "engine/platform/UrlOpener.h"

#include "engine/Check.h"
#include "engine/Engine.h"

namespace engine {

void UrlOpener::OpenURL(std::string_view url) {
    UrlOpener* opener = Engine::Current().Service<UrlOpener>();
    UA_CHECK(opener, "provide a UrlOpener to the engine before the game opens links");
    opener->Open(url);
}

}  // namespace engine
