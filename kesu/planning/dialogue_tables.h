#pragma once
// The planning dialogues as tables: for each screen its menu and text blocks,
// the fields it draws its values in (in the order of the full redraw) and what
// each menu item does. One dialogue loop runs them, and the data checker reads
// them: every cell a value can reach must be blank in the screen's text block,
// every menu must offer the items, every prompt must leave room for its entry.
//
// Positions are pixels in window A (multiples of 8, so cell column x/8 and cell
// row y/8). `width` cells are cleared; at most `capacity` characters are drawn,
// so a cleared field with a capacity above its width may run past its cells.
#include "kesu/model/decisions.h"
#include "kesu/model/village_state.h"
#include "kesu/planning/limits.h"

#include <array>
#include <cstdint>
#include <span>
#include <variant>

namespace kesu {

enum class FieldStyle {
    Cleared, // ClearField over the width, then the text (at most capacity characters)
    Clipped, // FieldOut: the width cleared and only the first width characters drawn
};

enum class FieldFormat {
    Real,    // real width:decimals
    Integer, // int width
    Rounded, // rounded to a whole number, halves away from zero, then int width
};

// What a field shows.
struct PriceShown { // prices[price] / divisor
    Price price;
    int divisor = 1;
};
struct ValueShown { // values.*value x factor
    ValueOf value;
    int factor = 1;
};
struct RecordShown { // a real of the year record x factor
    Real VillageState::*value;
    int factor = 1;
};
struct OrderShown { // a whole number of the year record
    std::int16_t VillageState::*order;
};
struct HerdShown { // herdHistory[year]
    int year;
};
struct DrawnApart {}; // by its dialogue's own procedure
using FieldSource =
    std::variant<PriceShown, ValueShown, RecordShown, OrderShown, HerdShown, DrawnApart>;

struct ValueField {
    int x;
    int y;
    int width;
    int capacity;
    FieldStyle style;
    FieldFormat format;
    int decimals;
    FieldSource source;
};

// A row of cells into which a dialogue draws message text (the well labels).
struct LabelCells {
    int x;
    int y;
    int width;
};

// How an input item reacts to an entry that breaks its limits.
enum class Refusal {
    Full,   // RefuseEntry
    Short,  // the short form of RefuseEntry
    Silent, // window E cleared, nothing else
};

struct DialogueScreen;

// One item of a dialogue's menu, by its position.
struct DialogueItem {
    enum class Kind { NumberEntry, SubDialogue, HelpPage, Return };
    Kind kind;
    // A number entry: the prompt, the characters typed, and for the data checker its role.
    int message = 0;
    int width = 0;
    const char* what = nullptr;
    // What the entry decides; stored as -entry when negated (wells to close).
    Decision decision{};
    bool negated = false;
    // The limits in order, all met; none when null.
    bool (*within)(const VillageState& s, Real entry) = nullptr;
    Refusal refusal = Refusal::Full;
    bool clearsMessages = false;           // window E cleared before the value is stored
    std::array<int, 2> redrawn{};          // fields drawn again afterwards (0: none)
    const DialogueScreen* opens = nullptr; // A sub-dialogue: the one it opens
};

// The order in which a screen is drawn in full, as each dialogue always has.
enum class Redraw {
    MenuTextFieldsClear, // menu, text block, fields, then window E cleared
    MenuOnceClearText,   // menu before the loop; window E cleared, window A, text, fields
    ClearMenuText,       // window E cleared, menu, text block, window A, fields
    MenuEveryPass,       // menu on every pass; text block and fields
};

struct DialogueScreen {
    int menu;
    int textBlockNumber;
    int helpBlock;
    std::span<const ValueField> fields;
    std::span<const LabelCells> labels;
    const char* name; // for the data checker's reports
    std::span<const DialogueItem> items;
    Redraw redraw;
};

// Field number n (counted from 1, as the dialogues number them) of a table.
constexpr const ValueField& FieldNo(std::span<const ValueField> fields, int n) {
    return fields[static_cast<std::size_t>(n - 1)];
}

namespace fields_detail {
constexpr ValueField Clipped(int x, int y, int w, FieldFormat f, int decimals, FieldSource source) {
    return {x, y, w, w, FieldStyle::Clipped, f, decimals, source};
}
constexpr ValueField Cleared(int x, int y, int w, FieldFormat f, int decimals, FieldSource source,
                             int c = 0) {
    return {x, y, w, c ? c : w, FieldStyle::Cleared, f, decimals, source};
}
// The equipment screens: prices keep up to 10 characters, every other value up to 7.
constexpr int kPriceCapacity = 10;
constexpr int kEquipmentCapacity = 7;
// prices[price] as real width:decimals at cell (column, row).
constexpr ValueField ShowPrice(Price price, int column, int row, int w, int decimals) {
    return Cleared(8 * column, 8 * row, w, FieldFormat::Real, decimals, PriceShown{price},
                   kPriceCapacity);
}
constexpr ValueField Equipment(int x, int y, int w, FieldFormat f, FieldSource source) {
    return Cleared(x, y, w, f, 0, source, kEquipmentCapacity);
}
constexpr FieldFormat kReal = FieldFormat::Real;
constexpr FieldFormat kInteger = FieldFormat::Integer;
constexpr FieldFormat kRounded = FieldFormat::Rounded;
using P = Price;
using V = ValueBlock;
using S = VillageState;
constexpr ValueShown ShowValue(ValueOf value, int factor = 1) {
    return {value, factor};
}
constexpr RecordShown ShowRecord(Real VillageState::*member, int factor = 1) {
    return {member, factor};
}
constexpr OrderShown ShowOrder(std::int16_t VillageState::*o) {
    return {o};
}
} // namespace fields_detail

// Grain dialogue (menu and text block 331).
inline constexpr std::array<ValueField, 9> kGrainFields = [] {
    using namespace fields_detail;
    return std::array<ValueField, 9>{
        Clipped(216, 24, 4, kReal, 2, PriceShown{P::GrainBought, 100}),
        Clipped(216, 32, 4, kReal, 2, PriceShown{P::GrainSold, 100}),
        Cleared(184, 48, 7, kReal, 0, ShowValue(&V::grainStock, 100)),
        Cleared(96, 80, 5, kRounded, 0, ShowRecord(&S::harvestBefore)),
        Cleared(160, 80, 5, kRounded, 0, ShowRecord(&S::harvestAfter)),
        Cleared(96, 88, 5, kRounded, 0, ShowRecord(&S::grainPurchaseBefore)),
        Cleared(96, 96, 5, kRounded, 0, ShowRecord(&S::grainSalesBefore)),
        Cleared(160, 88, 5, kRounded, 0, ShowRecord(&S::grainPurchaseAfter)),
        Cleared(160, 96, 5, kRounded, 0, ShowRecord(&S::grainSalesAfter)),
    };
}();

// Herd dialogue (332).
inline constexpr std::array<ValueField, 13> kHerdFields = [] {
    using namespace fields_detail;
    return std::array<ValueField, 13>{
        Cleared(184, 16, 8, kReal, 2, PriceShown{P::AnimalBought}),
        Cleared(184, 24, 8, kReal, 2, PriceShown{P::AnimalSold}),
        Cleared(184, 48, 8, kReal, 2, PriceShown{P::PredatorControl}),
        Cleared(112, 104, 5, kInteger, 0, HerdShown{kStepHistoryYears - 1}),
        Cleared(168, 104, 5, kReal, 0, ShowValue(&V::herdSize)),
        Cleared(112, 112, 5, kReal, 0, ShowRecord(&S::animalPurchaseBefore)),
        Cleared(168, 112, 5, kReal, 0, ShowRecord(&S::animalPurchase)),
        Cleared(112, 120, 5, kReal, 0, ShowRecord(&S::animalSalesBefore)),
        Cleared(168, 120, 5, kReal, 0, ShowValue(&V::animalSalesPlanned)),
        Cleared(112, 128, 5, kReal, 2, ShowRecord(&S::predatorControlBefore)),
        Cleared(168, 128, 5, kReal, 2, ShowValue(&V::predatorControlPercent)),
        Cleared(112, 136, 5, kReal, 2, ShowRecord(&S::slaughterRateBefore)),
        Cleared(168, 136, 5, kReal, 2, ShowValue(&V::slaughterRate)),
    };
}();

// Well dialogue (333): fields 1 to 3, then the planned change drawn by ShowWellChange.
inline constexpr std::array<ValueField, 4> kWellFields = [] {
    using namespace fields_detail;
    return std::array<ValueField, 4>{
        Cleared(184, 16, 8, kReal, 2, PriceShown{P::Well}),
        Cleared(184, 40, 8, kReal, 2, PriceShown{P::Well, 2}),
        Cleared(208, 64, 5, kReal, 0, ShowValue(&V::wellCount)),
        Clipped(208, 88, 5, kReal, 0, DrawnApart{}), // without its sign
    };
}();
inline constexpr int kWellChangeField = 4;
// The two label rows of the planned change: lines 1 and 2 of the message for
// wells to build or to close.
inline constexpr std::array<LabelCells, 2> kWellChangeLabels{{{0, 80, 23}, {0, 88, 23}}};
inline constexpr int kWellsToBuildLabel = 19, kWellsToCloseLabel = 21;

// Family planning and health care dialogue (334).
inline constexpr std::array<ValueField, 6> kPopulationFields = [] {
    using namespace fields_detail;
    return std::array<ValueField, 6>{
        Cleared(184, 24, 8, kReal, 2, PriceShown{P::FamilyPlanning}),
        Cleared(184, 48, 8, kReal, 2, PriceShown{P::HealthCare}),
        Cleared(104, 96, 6, kReal, 2, ShowRecord(&S::familyPlanningBefore)),
        Cleared(168, 96, 6, kReal, 2, ShowValue(&V::familyPlanning)),
        Cleared(104, 112, 6, kReal, 2, ShowRecord(&S::healthCareBefore)),
        Cleared(168, 112, 6, kReal, 2, ShowValue(&V::healthCarePercent)),
    };
}();

// Equipment dialogue, main screen (335): M1 to M6.
inline constexpr std::array<ValueField, 6> kEquipmentFields = [] {
    using namespace fields_detail;
    return std::array<ValueField, 6>{
        ShowPrice(P::MotorPump, 14, 9, 6, 0),
        ShowPrice(P::Diesel, 15, 10, 5, 2),
        Equipment(120, 112, 4, kReal, ShowValue(&V::motorPumps)),
        Equipment(176, 112, 4, kInteger, ShowOrder(&S::motorPumpOrder)),
        Equipment(96, 120, 7, kReal, ShowValue(&V::dieselStock)),
        Equipment(152, 120, 7, kReal, ShowRecord(&S::dieselOrderThousands, 1000)),
    };
}();

// Field-equipment sub-dialogue (3351): F1 to F13.
inline constexpr std::array<ValueField, 13> kFieldEquipmentFields = [] {
    using namespace fields_detail;
    return std::array<ValueField, 13>{
        Equipment(136, 48, 5, kReal, ShowValue(&V::grainStock)),
        ShowPrice(P::Tractor, 16, 9, 6, 0),
        ShowPrice(P::GrainStoreUnit, 16, 10, 6, 0),
        ShowPrice(P::GrainStoreConversion, 15, 11, 7, 0),
        ShowPrice(P::Fertilizer, 19, 13, 3, 0),
        Equipment(120, 128, 4, kReal, ShowValue(&V::tractors)),
        Equipment(192, 128, 4, kInteger, ShowOrder(&S::tractorOrder)),
        Equipment(120, 136, 4, kReal, ShowValue(&V::grainStoreUnits)),
        Equipment(192, 136, 4, kInteger, ShowOrder(&S::grainStoreUnitOrder)),
        Equipment(120, 144, 4, kReal, ShowValue(&V::grainStoreUnitsHeated)),
        Equipment(192, 144, 4, kInteger, ShowOrder(&S::grainStoreConversionOrder)),
        Equipment(128, 152, 3, kReal, ShowRecord(&S::fertilizerBefore)),
        Equipment(200, 152, 3, kReal, ShowValue(&V::fertilizer)),
    };
}();

// Meat sub-dialogue (3352): T1 to T10.
inline constexpr std::array<ValueField, 10> kMeatFields = [] {
    using namespace fields_detail;
    return std::array<ValueField, 10>{
        Equipment(152, 48, 5, kReal, ShowValue(&V::meatStock)),
        ShowPrice(P::MeatSold, 16, 9, 6, 0),
        ShowPrice(P::MeatStoreUnit, 16, 10, 6, 0),
        ShowPrice(P::MeatStoreConversion, 16, 11, 6, 0),
        Equipment(136, 128, 4, kReal, ShowRecord(&S::meatSalesBefore)),
        Equipment(200, 128, 4, kReal, ShowValue(&V::meatSalesPlanned)),
        Equipment(136, 136, 4, kReal, ShowValue(&V::meatStoreUnits)),
        Equipment(200, 136, 4, kInteger, ShowOrder(&S::meatStoreUnitOrder)),
        Equipment(136, 144, 4, kReal, ShowValue(&V::meatStoreUnitsHeated)),
        Equipment(200, 144, 4, kInteger, ShowOrder(&S::meatStoreConversionOrder)),
    };
}();

namespace items_detail {
using D = Decision;
using K = DialogueItem::Kind;
using S = VillageState;
constexpr DialogueItem EntryItem(int message, int width, const char* what, Decision decision,
                                 std::array<int, 2> redrawn, bool clearsMessages = false) {
    DialogueItem item{K::NumberEntry};
    item.message = message;
    item.width = width;
    item.what = what;
    item.decision = decision;
    item.redrawn = redrawn;
    item.clearsMessages = clearsMessages;
    return item;
}
constexpr DialogueItem Limited(DialogueItem item, bool (*within)(const S&, Real),
                               Refusal refusal = Refusal::Full) {
    item.within = within;
    item.refusal = refusal;
    return item;
}
constexpr DialogueItem NegatedItem(DialogueItem item) {
    item.negated = true;
    return item;
}
constexpr DialogueItem OpenItem(const DialogueScreen& screen) {
    DialogueItem item{K::SubDialogue};
    item.opens = &screen;
    return item;
}
constexpr DialogueItem kHelp{K::HelpPage};
constexpr DialogueItem kReturn{K::Return};
inline std::int16_t whole(Real entry) {
    return static_cast<std::int16_t>(entry.toDouble());
}
// Units paid from the capital.
template <Price k> bool Affordable(const S& s, Real n) {
    return CostWithin(whole(n), s.prices[k], s.values.capital);
}
} // namespace items_detail

inline constexpr std::array<DialogueItem, 4> kGrainItems = [] {
    using namespace items_detail;
    return std::array<DialogueItem, 4>{
        EntryItem(10, 5, "grain purchase", D::GrainPurchase, {8}, true),
        EntryItem(12, 5, "grain sale", D::GrainSalesPlanned, {9}, true),
        kHelp,
        kReturn,
    };
}();

inline constexpr std::array<DialogueItem, 6> kHerdItems = [] {
    using namespace items_detail;
    return std::array<DialogueItem, 6>{
        Limited(EntryItem(14, 5, "animal purchase", D::AnimalPurchase, {5, 7}, true),
                Affordable<Price::AnimalBought>),
        Limited(EntryItem(16, 5, "animal sale", D::AnimalSalesPlanned, {9}),
                [](const S& s, Real n) { return n <= s.values.herdSize; }),
        EntryItem(18, 5, "slaughter rate", D::SlaughterRate, {13}),
        EntryItem(20, 5, "predator control", D::PredatorControlPercent, {11}),
        kHelp,
        kReturn,
    };
}();

// A plan replaces the earlier one of the same year; it is shown by ShowWellChange.
inline constexpr std::array<DialogueItem, 4> kWellItems = [] {
    using namespace items_detail;
    return std::array<DialogueItem, 4>{
        Limited(EntryItem(22, 5, "wells to build", D::WellChange, {kWellChangeField}, true),
                Affordable<Price::Well>),
        Limited(NegatedItem(
                    EntryItem(25, 5, "wells to close", D::WellChange, {kWellChangeField}, true)),
                [](const S& s, Real n) {
                    return HalfCostWithin(whole(n), s.prices[Price::Well], s.values.capital) &&
                           n <= s.values.wellCount;
                }),
        kHelp,
        kReturn,
    };
}();

// Both take any real number, without a test against the capital.
inline constexpr std::array<DialogueItem, 4> kPopulationItems = [] {
    using namespace items_detail;
    return std::array<DialogueItem, 4>{
        EntryItem(24, 5, "family planning", D::FamilyPlanning, {4}, true),
        EntryItem(26, 5, "health care", D::HealthCarePercent, {6}, true),
        kHelp,
        kReturn,
    };
}();

inline constexpr std::array<DialogueItem, 6> kFieldEquipmentItems = [] {
    using namespace items_detail;
    return std::array<DialogueItem, 6>{
        Limited(EntryItem(27, 4, "tractors", D::TractorOrder, {7}), Affordable<Price::Tractor>),
        Limited(EntryItem(28, 4, "grain store units", D::GrainStoreUnitOrder, {9}),
                Affordable<Price::GrainStoreUnit>),
        // At most the units still running on diesel, paid from the capital.
        Limited(
            EntryItem(32, 4, "grain store conversion", D::GrainStoreConversionOrder, {11}),
            [](const S& s, Real n) {
                return n <= s.values.grainStoreUnits - s.values.grainStoreUnitsHeated &&
                       Affordable<Price::GrainStoreConversion>(s, n);
            },
            Refusal::Short),
        // Fertilizer above 100 is ignored without a sound or message.
        Limited(
            EntryItem(34, 3, "fertilizer", D::Fertilizer, {13}, true),
            [](const S&, Real percent) { return percent <= Real(100); }, Refusal::Silent),
        kHelp,
        kReturn,
    };
}();

inline constexpr std::array<DialogueItem, 5> kMeatItems = [] {
    using namespace items_detail;
    return std::array<DialogueItem, 5>{
        EntryItem(35, 4, "meat sales", D::MeatSalesPlanned, {6}, true),
        Limited(EntryItem(29, 4, "meat store units", D::MeatStoreUnitOrder, {8}),
                Affordable<Price::MeatStoreUnit>),
        Limited(
            EntryItem(33, 4, "meat store conversion", D::MeatStoreConversionOrder, {10}),
            [](const S& s, Real n) {
                return n <= s.values.meatStoreUnits - s.values.meatStoreUnitsHeated &&
                       Affordable<Price::MeatStoreConversion>(s, n);
            },
            Refusal::Short),
        kHelp,
        kReturn,
    };
}();

inline constexpr DialogueScreen kGrainScreen{
    331, 331, 3313, kGrainFields, {}, "grain dialogue", kGrainItems, Redraw::MenuTextFieldsClear};
inline constexpr DialogueScreen kHerdScreen{
    332, 332, 3325, kHerdFields, {}, "herd dialogue", kHerdItems, Redraw::MenuOnceClearText};
inline constexpr DialogueScreen kWellScreen{333,
                                            333,
                                            3333,
                                            kWellFields,
                                            kWellChangeLabels,
                                            "well dialogue",
                                            kWellItems,
                                            Redraw::MenuOnceClearText};
inline constexpr DialogueScreen kPopulationScreen{334,
                                                  334,
                                                  3343,
                                                  kPopulationFields,
                                                  {},
                                                  "family planning and health care dialogue",
                                                  kPopulationItems,
                                                  Redraw::MenuOnceClearText};
inline constexpr DialogueScreen kFieldEquipmentScreen{3351,
                                                      3351,
                                                      3358,
                                                      kFieldEquipmentFields,
                                                      {},
                                                      "field equipment dialogue",
                                                      kFieldEquipmentItems,
                                                      Redraw::MenuEveryPass};
inline constexpr DialogueScreen kMeatScreen{
    3352, 3352, 3359, kMeatFields, {}, "meat dialogue", kMeatItems, Redraw::MenuEveryPass};

inline constexpr std::array<DialogueItem, 6> kEquipmentItems = [] {
    using namespace items_detail;
    return std::array<DialogueItem, 6>{
        OpenItem(kFieldEquipmentScreen),
        OpenItem(kMeatScreen),
        // No pumps can be ordered while the village has no well, 0 included.
        Limited(EntryItem(30, 4, "motor pumps", D::MotorPumpOrder, {4}),
                [](const S& s, Real n) {
                    return Affordable<Price::MotorPump>(s, n) && s.values.wellCount > Real(0);
                }),
        // The diesel order has no limit and stays in force until changed.
        EntryItem(31, 7, "diesel order", D::DieselOrderThousands, {6}),
        kHelp,
        kReturn,
    };
}();
inline constexpr DialogueScreen kEquipmentScreen{335,
                                                 335,
                                                 3357,
                                                 kEquipmentFields,
                                                 {},
                                                 "equipment dialogue",
                                                 kEquipmentItems,
                                                 Redraw::ClearMenuText};

// Every screen of the planning dialogues, in the order of the planning menu.
inline constexpr std::array<DialogueScreen, 7> kDialogueScreens{
    kGrainScreen,     kHerdScreen,           kWellScreen, kPopulationScreen,
    kEquipmentScreen, kFieldEquipmentScreen, kMeatScreen,
};

} // namespace kesu
