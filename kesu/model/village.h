#pragma once
// The one village of the program run and its random source. The model owns
// them; the screens, the game shell, the dialogues and the charts reach them here.
#include "kesu/model/random.h"
#include "kesu/model/village_state.h"

namespace kesu {

VillageState& currentVillage();
RandomSource& villageRandom();

} // namespace kesu
