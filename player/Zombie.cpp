// A zombie of the street.
#include "player/Zombie.h"

void Zombie::OnDisable() { moveToZombie = false; }
