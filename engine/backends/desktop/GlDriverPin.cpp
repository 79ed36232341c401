// Pins the libraries a GL context brought in, in sanitizer builds only.
#include "engine/backends/desktop/GlDriverPin.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstddef>
#endif

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
namespace {

int Pin(dl_phdr_info* info, std::size_t /*size*/, void* /*data*/) {
    if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

}  // namespace

void PinGlDriverUnderSanitizer() {
    static const bool pinned = [] {
        dl_iterate_phdr(Pin, nullptr);
        return true;
    }();
    (void)pinned;
}
#else
void PinGlDriverUnderSanitizer() {}
#endif

}  // namespace engine
