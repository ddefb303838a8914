// Diesel, machines, labour, heating material and field area of the year.
#include "kesu/model/extended.h"
#include "kesu/model/substeps.h"
#include "kesu/model/warnings.h"
#include "kesu/model/year.h"

namespace kesu {

using namespace model;

namespace model {

// The hours a village can spend on the herd are worked out before the field
// work; what is left goes to heating material and then to the fields.
void collectHeatingMaterial(VillageState& s) {
    auto& v = s.values;
    const Real heatingNeed =
        st(dv(12000 * ext(v.meatStoreUnitsHeated) + 4000 * ext(v.grainStoreUnitsHeated), 36.4_x));
    if (!(heatingNeed > 0)) {
        s.labourNeeds[2] = whole(0);
        return;
    }
    const Real reserve = st(5 * dv(s.ageClass[3], 2));
    const Real available = heatingNeed <= ext(v.herdSize) - ext(reserve)
                               ? heatingNeed
                               : st(ext(v.herdSize) - ext(reserve));
    const Real collectionNeed = st(2400 * dv(ext(available), 20));
    s.labourNeeds[2] = collectionNeed;
    Real collected;
    if (collectionNeed > 0) {
        if (s.labourLeft > collectionNeed) {
            s.labourLeft = st(ext(s.labourLeft) - ext(collectionNeed));
            collected = whole(1);
        } else {
            collected = st(dv(ext(s.labourLeft), ext(collectionNeed)));
            s.labourLeft = whole(0);
        }
    } else {
        collected = s.dieselSupply;
    }
    s.heatingSupply = st(dv(ext(available) * ext(collected), ext(heatingNeed)));
    // A negative supply would count negative machines as running and spoil
    // more than is in store.
    if (s.heatingSupply < 0) s.heatingSupply = whole(0);
    s.equipmentRunning[3] =
        st(ext(s.equipmentRunning[3]) + ext(v.meatStoreUnitsHeated) * ext(s.heatingSupply));
    s.equipmentRunning[2] =
        st(ext(s.equipmentRunning[2]) + ext(v.grainStoreUnitsHeated) * ext(s.heatingSupply));
    if ((v.meatStoreUnitsHeated > 0 || v.grainStoreUnitsHeated > 0) && s.heatingSupply < 1)
        raiseWarning(s, kWarningHeating);
}

} // namespace model

void balanceEnergyAndLabour(VillageState& s) {
    auto& v = s.values;
    auto& running = s.equipmentRunning;

    // Very small numbers recover.
    if (v.herdSize < 10) v.herdSize = st(ext(v.herdSize) + 1);
    if (s.ageClass[3] < 10) s.ageClass[3] = i16(s.ageClass[3] + 1);
    if (v.vegetationArea < 10) v.vegetationArea = st(ext(v.vegetationArea) + 1);

    // Diesel demand per kind, held in the running counts for the moment.
    running[1] = st(12000 * ext(v.tractors));
    running[2] = st(4000 * (ext(v.grainStoreUnits) - ext(v.grainStoreUnitsHeated)));
    running[3] = st(12000 * (ext(v.meatStoreUnits) - ext(v.meatStoreUnitsHeated)));
    running[4] = st(12000 * ext(v.wellCount >= v.motorPumps ? v.motorPumps : v.wellCount));
    const Real demand = st(ext(running[1]) + ext(running[2]) + ext(running[3]) + ext(running[4]));

    if (v.dieselStock >= demand) {
        v.dieselStock = st(ext(v.dieselStock) - ext(demand));
        s.dieselSupply = whole(1);
    } else {
        if (demand > 0) {
            raiseWarning(s, kWarningDiesel);
            s.dieselSupply = st(dv(ext(v.dieselStock), ext(demand)));
        } else {
            s.dieselSupply = whole(0);
        }
        v.dieselStock = whole(0);
    }

    running[1] = st(ext(v.tractors) * ext(s.dieselSupply));
    running[2] = st((ext(v.grainStoreUnits) - ext(v.grainStoreUnitsHeated)) * ext(s.dieselSupply));
    running[3] = st((ext(v.meatStoreUnits) - ext(v.meatStoreUnitsHeated)) * ext(s.dieselSupply));
    running[4] = st(ext(v.motorPumps) * ext(s.dieselSupply));
    v.dieselDemand = demand;

    const Real herdShare = v.tractorHerdShare > 1.1_x ? st(0.4_x) : v.tractorHerdShare;

    // Herding: the tractors' hours, half the youths 4 hours a day and half the
    // adults 8 hours a day on 300 days, less one adult per running tractor.
    const Real herdingNeed = st(3000 * dv(ext(v.herdSize), 100));
    s.labourLeft =
        st(ext(herdShare) * 8 * 300 * 5 * ext(running[1]) + 300 * 4 * (0.5_x * s.ageClass[2]) +
           300 * 8 * (0.5_x * s.ageClass[3] - ext(running[1])));
    s.labourFigures[1] = s.labourLeft;
    s.labourNeeds[1] = herdingNeed;
    if (s.labourLeft < herdingNeed) {
        s.herdCareFactor = st(dv(ext(s.labourLeft), ext(herdingNeed)));
        s.labourLeft = whole(0);
    } else {
        s.herdCareFactor = whole(1);
        s.labourLeft = st(ext(s.labourLeft) - ext(herdingNeed));
    }
    s.labourFigures[2] = s.labourLeft;

    collectHeatingMaterial(s);

    // Field work: 30,000 hours per km2.
    const Real fieldLabour =
        st((1 - ext(herdShare)) * 8 * 300 * 10 * ext(running[1]) + ext(s.labourLeft) +
           2 * 235 * (0.5_x * s.ageClass[2]) + 4 * 235 * (0.5_x * s.ageClass[3]));
    s.labourFigures[3] = fieldLabour;
    v.fieldArea = st(0.1_x * dv(ext(fieldLabour), 3000));
    if (v.fieldArea > v.vegetationArea) {
        s.labourNeeds[3] = st(dv(ext(fieldLabour) * ext(v.vegetationArea), ext(v.fieldArea)));
        v.fieldArea = v.vegetationArea;
    } else {
        s.labourNeeds[3] = fieldLabour;
    }
}

} // namespace kesu
