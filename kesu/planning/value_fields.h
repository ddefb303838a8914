#pragma once
// Where the planning dialogues draw their values: one table per screen, in the
// order of the full redraw. The dialogues draw from these tables, and the
// data-file checks use them to make sure that every cell a value can reach is
// blank in the screen's text block.
//
// Positions are pixels in window A (multiples of 8, so cell column x/8 and cell
// row y/8). `width` cells are cleared; at most `capacity` characters are drawn,
// so a cleared field with a capacity above its width may run past its cells.
#include <array>
#include <span>

namespace kesu {

enum class FieldStyle {
    Cleared, // ClearField over the width, then the text (at most capacity characters)
    Cut,     // FieldOut: the width cleared and only the first width characters drawn
};

enum class FieldFormat {
    Real,    // real width:decimals
    Integer, // int width
    Rounded, // rounded to a whole number, halves away from zero, then int width
};

struct ValueField {
    int x;
    int y;
    int width;
    int capacity;
    FieldStyle style;
    FieldFormat format;
    int decimals;
};

// A row of cells into which a dialogue draws message text (the well labels).
struct LabelCells {
    int x;
    int y;
    int width;
};

struct DialogueScreen {
    int menu;
    int textBlock;
    int helpBlock;
    std::span<const ValueField> fields;
    std::span<const LabelCells> labels;
};

// Field number n (counted from 1, as the dialogues number them) of a table.
constexpr const ValueField& FieldNo(std::span<const ValueField> fields, int n) {
    return fields[static_cast<std::size_t>(n - 1)];
}

namespace fields_detail {
constexpr ValueField Cut(int x, int y, int w, FieldFormat f, int d) {
    return {x, y, w, w, FieldStyle::Cut, f, d};
}
constexpr ValueField Cleared(int x, int y, int w, FieldFormat f, int d, int c) {
    return {x, y, w, c, FieldStyle::Cleared, f, d};
}
constexpr ValueField Cleared(int x, int y, int w, FieldFormat f, int d) {
    return Cleared(x, y, w, f, d, w);
}
// The equipment screens: prices (drawn by ShowPrice) keep up to 10 characters,
// every other value up to 7.
constexpr int kPriceCapacity = 10;
constexpr int kEquipmentCapacity = 7;
constexpr ValueField Price(int column, int row, int w, int d) {
    return Cleared(8 * column, 8 * row, w, FieldFormat::Real, d, kPriceCapacity);
}
constexpr ValueField Equipment(int x, int y, int w, FieldFormat f) {
    return Cleared(x, y, w, f, 0, kEquipmentCapacity);
}
constexpr FieldFormat R = FieldFormat::Real;
constexpr FieldFormat I = FieldFormat::Integer;
constexpr FieldFormat N = FieldFormat::Rounded;
} // namespace fields_detail

// Grain dialogue (menu and text block 331).
inline constexpr std::array<ValueField, 9> kGrainFields = [] {
    using namespace fields_detail;
    return std::array<ValueField, 9>{
        Cut(216, 24, 4, R, 2),     // 1 prices[11] / 100
        Cut(216, 32, 4, R, 2),     // 2 prices[18] / 100
        Cleared(184, 48, 7, R, 0), // 3 grainStock x 100
        Cleared(96, 80, 5, N, 0),  // 4 harvestBefore
        Cleared(160, 80, 5, N, 0), // 5 harvestAfter
        Cleared(96, 88, 5, N, 0),  // 6 grainPurchaseBefore
        Cleared(96, 96, 5, N, 0),  // 7 grainSalesBefore
        Cleared(160, 88, 5, N, 0), // 8 grainPurchaseAfter
        Cleared(160, 96, 5, N, 0), // 9 grainSalesAfter
    };
}();

// Herd dialogue (332).
inline constexpr std::array<ValueField, 13> kHerdFields = [] {
    using namespace fields_detail;
    return std::array<ValueField, 13>{
        Cleared(184, 16, 8, R, 2),  // 1 prices[1]
        Cleared(184, 24, 8, R, 2),  // 2 prices[2]
        Cleared(184, 48, 8, R, 2),  // 3 prices[8]
        Cleared(112, 104, 5, I, 0), // 4 herdHistory[14]
        Cleared(168, 104, 5, R, 0), // 5 herdSize
        Cleared(112, 112, 5, R, 0), // 6 animalPurchaseBefore
        Cleared(168, 112, 5, R, 0), // 7 animalPurchase
        Cleared(112, 120, 5, R, 0), // 8 animalSalesBefore
        Cleared(168, 120, 5, R, 0), // 9 animalSalesPlanned
        Cleared(112, 128, 5, R, 2), // 10 predatorControlBefore
        Cleared(168, 128, 5, R, 2), // 11 predatorControlPercent
        Cleared(112, 136, 5, R, 2), // 12 slaughterRateBefore
        Cleared(168, 136, 5, R, 2), // 13 slaughterRate
    };
}();

// Well dialogue (333): fields 1 to 3, then the planned change drawn by ShowWellChange.
inline constexpr std::array<ValueField, 4> kWellFields = [] {
    using namespace fields_detail;
    return std::array<ValueField, 4>{
        Cleared(184, 16, 8, R, 2), // 1 prices[7]
        Cleared(184, 40, 8, R, 2), // 2 prices[7] / 2
        Cleared(208, 64, 5, R, 0), // 3 wellCount
        Cut(208, 88, 5, R, 0),     // the planned change, without its sign
    };
}();
inline constexpr int kWellChangeField = 4;
// The two label rows of the planned change (lines 1 and 2 of message 19 or 21).
inline constexpr std::array<LabelCells, 2> kWellChangeLabels{{{0, 80, 23}, {0, 88, 23}}};

// Family planning and health care dialogue (334).
inline constexpr std::array<ValueField, 6> kPopulationFields = [] {
    using namespace fields_detail;
    return std::array<ValueField, 6>{
        Cleared(184, 24, 8, R, 2),  // 1 prices[16]
        Cleared(184, 48, 8, R, 2),  // 2 prices[9]
        Cleared(104, 96, 6, R, 2),  // 3 familyPlanningBefore
        Cleared(168, 96, 6, R, 2),  // 4 familyPlanning
        Cleared(104, 112, 6, R, 2), // 5 healthCareBefore
        Cleared(168, 112, 6, R, 2), // 6 healthCarePercent
    };
}();

// Equipment dialogue, main screen (335): M1 to M6.
inline constexpr std::array<ValueField, 6> kEquipmentFields = [] {
    using namespace fields_detail;
    return std::array<ValueField, 6>{
        Price(14, 9, 6, 0),        // M1 prices[6]
        Price(15, 10, 5, 2),       // M2 prices[10]
        Equipment(120, 112, 4, R), // M3 motorPumps
        Equipment(176, 112, 4, I), // M4 motorPumpOrder
        Equipment(96, 120, 7, R),  // M5 dieselStock
        Equipment(152, 120, 7, R), // M6 dieselOrderThousands x 1000
    };
}();

// Field-equipment sub-dialogue (3351): F1 to F13.
inline constexpr std::array<ValueField, 13> kFieldEquipmentFields = [] {
    using namespace fields_detail;
    return std::array<ValueField, 13>{
        Equipment(136, 48, 5, R),  // F1 grainStock
        Price(16, 9, 6, 0),        // F2 prices[3]
        Price(16, 10, 6, 0),       // F3 prices[4]
        Price(15, 11, 7, 0),       // F4 prices[13]
        Price(19, 13, 3, 0),       // F5 prices[12]
        Equipment(120, 128, 4, R), // F6 tractors
        Equipment(192, 128, 4, I), // F7 tractorOrder
        Equipment(120, 136, 4, R), // F8 grainStoreUnits
        Equipment(192, 136, 4, I), // F9 grainStoreUnitOrder
        Equipment(120, 144, 4, R), // F10 grainStoreUnitsHeated
        Equipment(192, 144, 4, I), // F11 grainStoreConversionOrder
        Equipment(128, 152, 3, R), // F12 fertilizerBefore
        Equipment(200, 152, 3, R), // F13 fertilizer
    };
}();

// Meat sub-dialogue (3352): T1 to T10.
inline constexpr std::array<ValueField, 10> kMeatFields = [] {
    using namespace fields_detail;
    return std::array<ValueField, 10>{
        Equipment(152, 48, 5, R),  // T1 meatStock
        Price(16, 9, 6, 0),        // T2 prices[17]
        Price(16, 10, 6, 0),       // T3 prices[5]
        Price(16, 11, 6, 0),       // T4 prices[14]
        Equipment(136, 128, 4, R), // T5 meatSalesBefore
        Equipment(200, 128, 4, R), // T6 meatSalesPlanned
        Equipment(136, 136, 4, R), // T7 meatStoreUnits
        Equipment(200, 136, 4, I), // T8 meatStoreUnitOrder
        Equipment(136, 144, 4, R), // T9 meatStoreUnitsHeated
        Equipment(200, 144, 4, I), // T10 meatStoreConversionOrder
    };
}();

inline constexpr DialogueScreen kGrainScreen{331, 331, 3313, kGrainFields, {}};
inline constexpr DialogueScreen kHerdScreen{332, 332, 3325, kHerdFields, {}};
inline constexpr DialogueScreen kWellScreen{333, 333, 3333, kWellFields, kWellChangeLabels};
inline constexpr DialogueScreen kPopulationScreen{334, 334, 3343, kPopulationFields, {}};
inline constexpr DialogueScreen kEquipmentScreen{335, 335, 3357, kEquipmentFields, {}};
inline constexpr DialogueScreen kFieldEquipmentScreen{3351, 3351, 3358, kFieldEquipmentFields, {}};
inline constexpr DialogueScreen kMeatScreen{3352, 3352, 3359, kMeatFields, {}};

// Every screen of the planning dialogues, in the order of the planning menu.
inline constexpr std::array<DialogueScreen, 7> kDialogueScreens{
    kGrainScreen,     kHerdScreen,           kWellScreen, kPopulationScreen,
    kEquipmentScreen, kFieldEquipmentScreen, kMeatScreen,
};

// The planning menu itself and its help page.
inline constexpr int kPlanningMenu = 33;
inline constexpr int kPlanningTextBlock = 33;
inline constexpr int kPlanningHelpBlock = 336;

} // namespace kesu
