// The size class of a house.
#include "game/HouseKind.h"
