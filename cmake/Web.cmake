# The browser build (configured through emcmake): the same engine, game, scene and session code
# as the desktop, with the web backends and a page instead of a window.
#
# Emscripten's sysroot has no glm, fmt, nlohmann-json or stb, and the host's /usr/include cannot
# be put on its path whole (its C library would shadow the sysroot's), so those header-only
# libraries are linked in one by one.
set(UA_WEB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${UA_WEB_HOST_HEADERS})
foreach(lib glm fmt nlohmann stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "the web build needs the host's ${lib} headers (/usr/include/${lib})")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${UA_WEB_HOST_HEADERS}/${lib} SYMBOLIC)
endforeach()
add_library(ua_web_glm INTERFACE)
target_include_directories(ua_web_glm SYSTEM INTERFACE ${UA_WEB_HOST_HEADERS})
add_library(glm::glm ALIAS ua_web_glm)
add_library(nlohmann_json::nlohmann_json ALIAS ua_web_glm)
add_library(ua_web_fmt INTERFACE)
target_link_libraries(ua_web_fmt INTERFACE ua_web_glm)
target_compile_definitions(ua_web_fmt INTERFACE FMT_HEADER_ONLY)
add_library(fmt::fmt ALIAS ua_web_fmt)
add_library(ua_web_stb INTERFACE)
target_include_directories(ua_web_stb SYSTEM INTERFACE ${UA_WEB_HOST_HEADERS}/stb)
add_library(PkgConfig::STB ALIAS ua_web_stb)
# No worker threads on the page: work the desktop hands to a thread runs where it is asked for.
add_library(ua_web_threads INTERFACE)
add_library(Threads::Threads ALIAS ua_web_threads)

# The game reports its faults through exceptions in a few places (bad JSON); they must be caught.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)


add_subdirectory(engine)
add_subdirectory(common)
add_subdirectory(game)
add_subdirectory(player)
add_subdirectory(ui)
add_subdirectory(services)
add_subdirectory(content)
add_subdirectory(app)

