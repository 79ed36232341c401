// The map editor's maker.
#include "game/MakerMag.h"
