#include "kesu/model/warnings.h"
#include "kesu/model/year.h"
#include "kesu/model/tests/small_village.h"

#include <gtest/gtest.h>

namespace kesu {
namespace {

using testing::realOf;
using testing::smallVillage;

TEST(Energy, LabourWithoutMachines) {
    VillageState s = smallVillage();
    balanceEnergyAndLabour(s);
    // Half the youths 4 h and half the adults 8 h on 300 days.
    EXPECT_EQ(s.labourFigures[1].toDouble(), 48000.0);
    EXPECT_EQ(s.labourNeeds[1].toDouble(), 3000.0); // 3000 x 100 / 100
    EXPECT_EQ(s.herdCareFactor.toDouble(), 1.0);
    EXPECT_EQ(s.labourFigures[2].toDouble(), 45000.0);
    EXPECT_EQ(s.labourNeeds[2].toDouble(), 0.0);
    // 45000 + 2 x 235 x 10 + 4 x 235 x 15 hours, 30,000 hours per km2.
    EXPECT_EQ(s.labourFigures[3].toDouble(), 63800.0);
    EXPECT_EQ(s.values.fieldArea.toDouble(), 2.126666666667006);
    EXPECT_EQ(s.labourNeeds[3].toDouble(), 63800.0);
    EXPECT_EQ(s.dieselSupply.toDouble(), 1.0);
    EXPECT_EQ(s.shortageWarning, "");
}

TEST(Energy, TractorWorksForHerdAndFields) {
    VillageState s = smallVillage();
    s.values.tractors = 1;
    s.values.dieselStock = 12000;
    balanceEnergyAndLabour(s);
    EXPECT_EQ(s.values.dieselStock.toDouble(), 0.0);
    EXPECT_EQ(s.equipmentRunning[1].toDouble(), 1.0);
    // 0.4 x 12000 tractor hours, and one adult less.
    EXPECT_EQ(s.labourFigures[1].toDouble(), 50400.0);
    EXPECT_EQ(s.labourFigures[3].toDouble(), 80600.0);
}

TEST(Energy, DieselBalance) {
    struct Case {
        double tractors, motorPumps, wells, stock;
        double demand, supply, stockAfter, tractorsRunning, pumpsRunning;
        bool warned;
    };
    const Case cases[] = {
        // Short stock: the whole stock is used, two tractors count as 0.5.
        {2, 0, 0, 6000, 24000, 0.25, 0, 0.5, 0, true},
        // No machines: nothing needed, nothing used, no warning.
        {0, 0, 0, 500, 0, 1, 500, 0, 0, false},
        // 3 pumps at 2 wells: 2 need diesel, all 3 count as running.
        {0, 3, 2, 100000, 24000, 1, 76000, 0, 3, false},
        // An empty stock against a demand.
        {1, 0, 0, 0, 12000, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - &cases[0]));
        VillageState s = smallVillage();
        s.values.tractors = realOf(c.tractors);
        s.values.motorPumps = realOf(c.motorPumps);
        s.values.wellCount = realOf(c.wells);
        s.values.dieselStock = realOf(c.stock);
        balanceEnergyAndLabour(s);
        EXPECT_EQ(s.values.dieselDemand.toDouble(), c.demand);
        EXPECT_EQ(s.dieselSupply.toDouble(), c.supply);
        EXPECT_EQ(s.values.dieselStock.toDouble(), c.stockAfter);
        EXPECT_EQ(s.equipmentRunning[1].toDouble(), c.tractorsRunning);
        EXPECT_EQ(s.equipmentRunning[4].toDouble(), c.pumpsRunning);
        EXPECT_EQ(s.shortageWarning, c.warned ? kWarningDiesel : "");
    }
}

TEST(Energy, SmallNumbersRecover) {
    struct Case {
        double herd, vegetation;
        std::int16_t adults;
        double herdAfter, vegetationAfter;
        std::int16_t adultsAfter;
    };
    for (const Case& c : {Case{9.5, 9.5, 9, 10.5, 10.5, 10}, Case{10, 10, 10, 10, 10, 10}}) {
        SCOPED_TRACE(::testing::Message() << "herd " << c.herd << ", adults " << c.adults);
        VillageState s = smallVillage();
        s.values.herdSize = realOf(c.herd);
        s.values.vegetationArea = realOf(c.vegetation);
        s.ageClass[3] = c.adults;
        balanceEnergyAndLabour(s);
        EXPECT_EQ(s.values.herdSize.toDouble(), c.herdAfter);
        EXPECT_EQ(s.values.vegetationArea.toDouble(), c.vegetationAfter);
        EXPECT_EQ(s.ageClass[3], c.adultsAfter);
    }
}

TEST(Energy, HeatingMaterialShortOfLabour) {
    VillageState s = smallVillage();
    s.values.herdSize = 1000; // herding takes 30000 of the 48000 hours
    s.values.meatStoreUnits = 1;
    s.values.meatStoreUnitsHeated = 1;
    balanceEnergyAndLabour(s);
    // Need 12000 / 36.4 animals, collecting them 2400 x need / 20 hours; only
    // 18000 hours are left, so 18000 / 39560.44 of it is collected.
    EXPECT_EQ(s.labourNeeds[2].toDouble(), 39560.439560472965);
    EXPECT_EQ(s.heatingSupply.toDouble(), 0.4549999999994725);
    EXPECT_EQ(s.equipmentRunning[3].toDouble(), 0.4549999999994725);
    EXPECT_EQ(s.labourFigures[2].toDouble(), 18000.0);
    EXPECT_EQ(s.labourFigures[3].toDouble(), 18800.0); // no hours left for the fields
    EXPECT_EQ(s.shortageWarning, kWarningHeating);
}

TEST(Energy, HerdBelowTheHouseholdReserveHeatsNothing) {
    VillageState s = smallVillage();
    s.values.herdSize = 20; // the reserve is 5 x 30 / 2 = 75 animals
    s.values.meatStoreUnits = 1;
    s.values.meatStoreUnitsHeated = 1;
    balanceEnergyAndLabour(s);
    EXPECT_EQ(s.labourNeeds[2].toDouble(), -6600.0); // 2400 x (20 - 75) / 20
    // Counted as no supply: a negative one would run fewer than no machines.
    EXPECT_EQ(s.heatingSupply.toDouble(), 0.0);
    EXPECT_EQ(s.equipmentRunning[3].toDouble(), 0.0);
    EXPECT_EQ(s.shortageWarning, kWarningHeating);
}

TEST(Energy, FieldsLimitedByVegetation) {
    VillageState s = smallVillage();
    s.values.vegetationArea = 1; // recovers to 2 before the field work
    balanceEnergyAndLabour(s);
    EXPECT_EQ(s.values.fieldArea.toDouble(), 2.0);
    // The hours used: 63800 x 2 / 2.126666666667006, which stores as 60000.
    EXPECT_EQ(s.labourNeeds[3].toDouble(), 60000.0);
}

} // namespace
} // namespace kesu
