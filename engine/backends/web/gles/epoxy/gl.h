// The desktop renderer's GL header on the page: WebGL2 is OpenGL ES 3.0, which emscripten's own
// header declares.
#pragma once

#include <GLES3/gl3.h>
