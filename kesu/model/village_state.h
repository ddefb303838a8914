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

// The value block, 53 reals in file order; `values[k]` reaches element k.
struct ValueBlock {
    Real rainfall;               // 1
    Real vegetationArea;         // 2
    Real vegetationAreaMax;      // 3
    Real landArea;               // 4
    Real groundwaterPercent;     // 5
    Real wellCount;              // 6
    Real herdSize;               // 7
    Real fodder;                 // 8
    Real animalSalesPlanned;     // 9
    Real spare10;                // 10
    Real predators;              // 11
    Real capital;                // 12
    Real predatorControlPercent; // 13
    Real healthCarePercent;      // 14
    Real meatStock;              // 15
    Real population;             // 16
    Real birthRateBase;          // 17
    Real predatorGrowthRate;     // 18
    Real predatorKillRate;       // 19
    Real slaughterRate;          // 20
    Real fieldArea;              // 21
    Real harvest;                // 22
    Real fieldWellCount;         // 23
    Real grainStock;             // 24
    Real meatShare;              // 25
    Real dieselStock;            // 26
    Real spare27;                // 27
    Real grainStoreUnits;        // 28
    Real meatStoreUnits;         // 29
    Real tractors;               // 30
    Real grainStoreUnitsHeated;  // 31
    Real meatStoreUnitsHeated;   // 32
    Real motorPumps;             // 33
    Real dieselDemand;           // 34
    Real dieselOrder;            // 35
    Real meatSalesPlanned;       // 36
    Real grainSalesPlanned;      // 37
    Real meatProduced;           // 38
    Real tractorHerdShare;       // 39
    Real familyPlanningEffect;   // 40
    Real starvedCount;           // 41
    Real priceLevel;             // 42
    Real grainPurchase;          // 43
    Real groundwaterLossRate;    // 44
    Real rainfallBase;           // 45
    Real fodderPerArea;          // 46
    Real groundwaterOutflow;     // 47
    Real familyPlanning;         // 48
    Real meatShareTarget;        // 49
    Real pastureWaterSupply;     // 50
    Real fieldWaterSupply;       // 51
    Real youthEmigration;        // 52
    Real fertilizer;             // 53

    static constexpr int kCount = 53;
    // Element k, 1 <= k <= 53.
    Real& operator[](int k) noexcept;
    const Real& operator[](int k) const noexcept;
    bool operator==(const ValueBlock&) const = default;
};

namespace detail {
using ValueMember = Real ValueBlock::*;
// File order of the value block.
inline constexpr ValueMember kValueMembers[ValueBlock::kCount] = {
    &ValueBlock::rainfall,
    &ValueBlock::vegetationArea,
    &ValueBlock::vegetationAreaMax,
    &ValueBlock::landArea,
    &ValueBlock::groundwaterPercent,
    &ValueBlock::wellCount,
    &ValueBlock::herdSize,
    &ValueBlock::fodder,
    &ValueBlock::animalSalesPlanned,
    &ValueBlock::spare10,
    &ValueBlock::predators,
    &ValueBlock::capital,
    &ValueBlock::predatorControlPercent,
    &ValueBlock::healthCarePercent,
    &ValueBlock::meatStock,
    &ValueBlock::population,
    &ValueBlock::birthRateBase,
    &ValueBlock::predatorGrowthRate,
    &ValueBlock::predatorKillRate,
    &ValueBlock::slaughterRate,
    &ValueBlock::fieldArea,
    &ValueBlock::harvest,
    &ValueBlock::fieldWellCount,
    &ValueBlock::grainStock,
    &ValueBlock::meatShare,
    &ValueBlock::dieselStock,
    &ValueBlock::spare27,
    &ValueBlock::grainStoreUnits,
    &ValueBlock::meatStoreUnits,
    &ValueBlock::tractors,
    &ValueBlock::grainStoreUnitsHeated,
    &ValueBlock::meatStoreUnitsHeated,
    &ValueBlock::motorPumps,
    &ValueBlock::dieselDemand,
    &ValueBlock::dieselOrder,
    &ValueBlock::meatSalesPlanned,
    &ValueBlock::grainSalesPlanned,
    &ValueBlock::meatProduced,
    &ValueBlock::tractorHerdShare,
    &ValueBlock::familyPlanningEffect,
    &ValueBlock::starvedCount,
    &ValueBlock::priceLevel,
    &ValueBlock::grainPurchase,
    &ValueBlock::groundwaterLossRate,
    &ValueBlock::rainfallBase,
    &ValueBlock::fodderPerArea,
    &ValueBlock::groundwaterOutflow,
    &ValueBlock::familyPlanning,
    &ValueBlock::meatShareTarget,
    &ValueBlock::pastureWaterSupply,
    &ValueBlock::fieldWaterSupply,
    &ValueBlock::youthEmigration,
    &ValueBlock::fertilizer,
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
    Well, // closing a well costs half of it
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
    Diesel, // bought at the end of the year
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
