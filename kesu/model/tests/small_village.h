#pragma once
// A small village for the model's tests: 30 adults, 20 youths, 100 animals,
// 100 km2 of vegetation, no machines, no diesel. Tests change what they need.
#include "kesu/model/village_state.h"

namespace kesu::testing {

inline VillageState smallVillage() {
    VillageState s;
    s.ageClass[1] = 0;
    s.ageClass[2] = 20;
    s.ageClass[3] = 30;
    s.ageClass[4] = 0;
    s.ageClassYears[1] = 9;
    s.ageClassYears[2] = 9;
    s.ageClassYears[3] = 32;
    s.values.herdSize = 100;
    s.values.vegetationArea = 100;
    s.values.vegetationAreaMax = 200;
    s.values.landArea = 100;
    s.values.tractorHerdShare = 2;
    return s;
}

inline Real realOf(Extended x) {
    return Real(x);
}
// A double widens exactly before the store.
inline Real realOf(double x) {
    return Real(Extended(x));
}

} // namespace kesu::testing
