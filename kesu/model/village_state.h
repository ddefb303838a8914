#pragma once
// The one record of everything the village model knows. Plain data: the
// operations that change it are loadScenario, runYear and its sub-steps, the
// money and stock operations and the planning dialogues, which write their
// decisions straight into it.
#include "kesu/model/array1.h"
#include "runtime/real.h"

#include <cassert>
#include <cstdint>
#include <string>

namespace kesu {

// The value block, the reals in file order: element k is the k-th name here.
// The list is the one place of that order; the struct's members and the table
// of element k are both made from it.
#define KESU_VALUE_BLOCK(X)                                                                        \
    X(rainfall)               /*  1 */                                                             \
    X(vegetationArea)         /*  2 */                                                             \
    X(vegetationAreaMax)      /*  3 */                                                             \
    X(landArea)               /*  4 */                                                             \
    X(groundwaterPercent)     /*  5 */                                                             \
    X(wellCount)              /*  6 */                                                             \
    X(herdSize)               /*  7 */                                                             \
    X(fodder)                 /*  8 */                                                             \
    X(animalSalesPlanned)     /*  9 */                                                             \
    X(spare10)                /* 10 */                                                             \
    X(predators)              /* 11 */                                                             \
    X(capital)                /* 12 */                                                             \
    X(predatorControlPercent) /* 13 */                                                             \
    X(healthCarePercent)      /* 14 */                                                             \
    X(meatStock)              /* 15 */                                                             \
    X(population)             /* 16 */                                                             \
    X(birthRateBase)          /* 17 */                                                             \
    X(predatorGrowthRate)     /* 18 */                                                             \
    X(predatorKillRate)       /* 19 */                                                             \
    X(slaughterRate)          /* 20 */                                                             \
    X(fieldArea)              /* 21 */                                                             \
    X(harvest)                /* 22 */                                                             \
    X(fieldWellCount)         /* 23 */                                                             \
    X(grainStock)             /* 24 */                                                             \
    X(meatShare)              /* 25 */                                                             \
    X(dieselStock)            /* 26 */                                                             \
    X(spare27)                /* 27 */                                                             \
    X(grainStoreUnits)        /* 28 */                                                             \
    X(meatStoreUnits)         /* 29 */                                                             \
    X(tractors)               /* 30 */                                                             \
    X(grainStoreUnitsHeated)  /* 31 */                                                             \
    X(meatStoreUnitsHeated)   /* 32 */                                                             \
    X(motorPumps)             /* 33 */                                                             \
    X(dieselDemand)           /* 34 */                                                             \
    X(dieselOrder)            /* 35 */                                                             \
    X(meatSalesPlanned)       /* 36 */                                                             \
    X(grainSalesPlanned)      /* 37 */                                                             \
    X(meatProduced)           /* 38 */                                                             \
    X(tractorHerdShare)       /* 39 */                                                             \
    X(familyPlanningEffect)   /* 40 */                                                             \
    X(starvedCount)           /* 41 */                                                             \
    X(priceLevel)             /* 42 */                                                             \
    X(grainPurchase)          /* 43 */                                                             \
    X(groundwaterLossRate)    /* 44 */                                                             \
    X(rainfallBase)           /* 45 */                                                             \
    X(fodderPerArea)          /* 46 */                                                             \
    X(groundwaterOutflow)     /* 47 */                                                             \
    X(familyPlanning)         /* 48 */                                                             \
    X(meatShareTarget)        /* 49 */                                                             \
    X(pastureWaterSupply)     /* 50 */                                                             \
    X(fieldWaterSupply)       /* 51 */                                                             \
    X(youthEmigration)        /* 52 */                                                             \
    X(fertilizer)             /* 53 */

struct ValueBlock {
#define KESU_VALUE_MEMBER(name) Real name;
    KESU_VALUE_BLOCK(KESU_VALUE_MEMBER)
#undef KESU_VALUE_MEMBER

#define KESU_VALUE_ONE(name) +1
    static constexpr int kCount = 0 KESU_VALUE_BLOCK(KESU_VALUE_ONE);
#undef KESU_VALUE_ONE
    // Element k, 1 <= k <= kCount.
    Real& operator[](int k) noexcept;
    const Real& operator[](int k) const noexcept;
    bool operator==(const ValueBlock&) const = default;
};

namespace detail {
using ValueMember = Real ValueBlock::*;
inline constexpr ValueMember kValueMembers[ValueBlock::kCount] = {
#define KESU_VALUE_POINTER(name) &ValueBlock::name,
    KESU_VALUE_BLOCK(KESU_VALUE_POINTER)
#undef KESU_VALUE_POINTER
};
static_assert(sizeof(ValueBlock) == ValueBlock::kCount * sizeof(Real));
} // namespace detail

inline Real& ValueBlock::operator[](int k) noexcept {
    assert(k >= 1 && k <= kCount);
    return this->*detail::kValueMembers[k - 1];
}

inline const Real& ValueBlock::operator[](int k) const noexcept {
    assert(k >= 1 && k <= kCount);
    return this->*detail::kValueMembers[k - 1];
}

// One element of the value block by name: `&ValueBlock::herdSize`.
using ValueOf = Real ValueBlock::*;

inline constexpr int kStepHistoryYears = 15;

// The end of the game: fewer inhabitants than this after a year, or money
// below kDeepDebt at the end of two years in a row.
inline constexpr int kFewestInhabitants = 13;
inline constexpr int kDeepDebt = -1000000;

// The prices of block 3 of the scenario, in file order.
enum class Price {
    AnimalBought = 1,
    AnimalSold,
    Tractor,
    GrainStoreUnit,
    MeatStoreUnit,
    MotorPump,
    Well,            // closing a well costs half of it
    PredatorControl, // per km2 of landArea and percent
    HealthCare,      // per inhabitant and percent
    Diesel,          // a litre
    GrainBought,     // a grain unit
    Fertilizer,      // per km2 of field and unit
    GrainStoreConversion,
    MeatStoreConversion,
    Unused15,
    FamilyPlanning, // per adult pair and unit
    MeatSold,       // a meat unit
    GrainSold,      // a grain unit
};

// The expenditure of the year by category.
enum class Cost {
    PredatorControl = 1,
    HealthCare,
    Diesel,          // bought at the end of the year
    PurchasesOfYear, // a copy of PurchasesRunning taken at the end of the step
    FamilyPlanning,
    Fertilizer,
    Miscellaneous, // grain bought, wells closed; the price level at the end of the step
    PurchasesRunning,
};

// The revenue of the year by kind; element 4 is never written.
enum class Revenue { Grain = 1, Animals, Meat };

struct VillageState {
    // Scenario parameters, decisions and the state of the village.
    ValueBlock values;

    // The people: children, youths, adults, old people.
    Array1<std::int16_t, 4> ageClass;
    std::int16_t births = 0;
    std::int16_t deaths = 0;
    std::int16_t starved = 0;
    std::int16_t populationTotal = 0;
    Array1<std::int16_t, 3> ageClassYears;

    Array1<Real, 18, Price> prices;
    Array1<Real, 8, Cost> costs;

    // Report arrays.
    Array1<Real, 4> equipmentRunning;
    Array1<Real, 4, Revenue> salesRevenue;
    Array1<Real, 4> labourFigures;
    Array1<Real, 4> labourNeeds;

    // Histories; element 1 is the oldest.
    Array1<Real, 10> fertilizerHistory;
    Array1<Real, kStepHistoryYears> rainfallHistory;
    Array1<std::int16_t, kStepHistoryYears> herdHistory;
    Array1<std::int16_t, kStepHistoryYears> populationHistory;
    Array1<Real, kStepHistoryYears> temperatureHistory;

    // The year record.
    Real harvestBefore;
    Real grainPurchaseBefore;
    Real grainSalesBefore;
    Real harvestAfter;
    Real grainPurchaseAfter;
    Real grainSalesAfter;
    Real yieldPerAreaBefore;
    Real yieldPerArea;
    Real fieldAreaBefore;
    Real vegetationAreaBefore;
    Real animalPurchaseBefore;
    Real animalSalesBefore;
    Real predatorControlBefore;
    Real slaughterRateBefore;
    Real animalPurchase;
    Real capitalBefore;
    Real wellCountBefore;
    Real wellChange;
    Real vegetationChangeBefore;
    Real vegetationChange;
    Real familyPlanningBefore;
    Real healthCareBefore;
    Real fertilizerBefore;
    Real meatSalesBefore;
    Real tractorsBefore;
    Real meatStoreUnitsBefore;
    Real grainStoreUnitsBefore;
    Real motorPumpsBefore;
    std::int16_t tractorOrder = 0;
    std::int16_t grainStoreUnitOrder = 0;
    std::int16_t meatStoreUnitOrder = 0;
    std::int16_t motorPumpOrder = 0;
    std::int16_t grainStoreConversionOrder = 0;
    std::int16_t meatStoreConversionOrder = 0;
    std::int16_t deathsBefore = 0;
    std::int16_t birthsBefore = 0;
    Real dieselOrderThousands;
    Real dieselBought;

    // Flags.
    bool gameOver = false;
    bool deepDebtLastYear = false;
    bool debtAlarm = false;
    bool spendingCancelled = false;

    // The year counter and its text ("  1").
    std::int16_t year = 0;
    std::string yearText;

    // Indicator table of the scenario.
    Array1<std::int16_t, 7> indicatorIndex;
    Array1<std::string, 7> indicatorName;

    // The warning of the year just run (40 characters), or empty.
    std::string shortageWarning;

    // Not saved: the fertilizer divisor lives for the program run, the
    // working values of the energy and labour balance for one step.
    Real fertilizerDivisor;
    Real dieselSupply;
    Real herdCareFactor;
    Real labourLeft;
    Real heatingSupply;

    bool operator==(const VillageState&) const = default;
};

// The scenario's blocks after the values, as long as the village keeps them.
inline constexpr int kAgeClasses = decltype(VillageState::ageClass)::size();
inline constexpr int kPrices = decltype(VillageState::prices)::size();
inline constexpr int kIndicators = decltype(VillageState::indicatorIndex)::size();
static_assert(decltype(VillageState::indicatorName)::size() == kIndicators);

} // namespace kesu
