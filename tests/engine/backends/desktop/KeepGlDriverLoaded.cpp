// Under AddressSanitizer: keeps the OpenGL driver loaded for the whole test process.
//
// SDL unloads Mesa's EGL and driver libraries when a test closes its window, and what those
// libraries still held then reads as leaked memory that no frame of ours allocated. So before
// any test runs, one offscreen context is made and every library it brought in is pinned; the
// leak check then reports only what the program itself forgot to free.
#if defined(__SANITIZE_ADDRESS__)

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include "engine/backends/desktop/SdlGlBackend.h"

namespace {

int Pin(dl_phdr_info* info, size_t /*size*/, void* /*data*/) {
    if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

class KeepGlDriverLoaded : public ::testing::Environment {
  public:
    void SetUp() override {
        engine::SdlGlBackend backend;
        engine::WindowOptions options;
        options.headless = true;
        // Without a context here the tests that need one skip, and nothing is loaded to pin.
        if (backend.Open(options)) dl_iterate_phdr(Pin, nullptr);
    }
};

[[maybe_unused]] ::testing::Environment* const keepGlDriverLoaded =
    ::testing::AddGlobalTestEnvironment(new KeepGlDriverLoaded);

}  // namespace

#endif
