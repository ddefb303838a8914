// The planning dialogues played headless on the fixture resource files: limits
// at their edges, refusals, silent ignores, labels, field formats and redraws.
#include <gtest/gtest.h>

#include <cmath>

#include "kesu/planning/dialogue_tables.h"
#include "kesu/planning/dialogues.h"
#include "kesu/planning/planning.h"
#include "kesu/planning/planning_bridge.h"
#include "kesu/planning/tests/dialogue_harness.h"

namespace kesu::test {

using namespace kesu::literals;
namespace {

using Kind = ScreenSnapshot::Kind;

// The equipment dialogue's two sub-dialogues, opened as it opens them.
void OpenFieldEquipment() {
    RunDialogue(kFieldEquipmentScreen);
}
void OpenMeat() {
    RunDialogue(kMeatScreen);
}

// The sound log after one refusal. Tests compare the whole log, so two refusals need this text
// twice.
const std::string kTwoBells = "bell\nbell\n";

std::string Padded(std::string text, std::size_t n) {
    // Rows read back from the screen keep their trailing blanks, so expected texts need them too.
    // A text longer than n would be cut.
    text.resize(n, ' ');
    return text;
}

// A village with round figures, so that every limit can be met exactly.
VillageState& FreshVillage() {
    VillageState& s = currentVillage();
    // The village is shared by all tests in the process, so every plan left by an earlier one is
    // wiped here. References obtained before this call see the new values as well.
    s = VillageState{};
    s.values.capital = Real(1000);
    s.values.herdSize = Real(40);
    s.values.wellCount = Real(3);
    s.values.grainStock = Real(12.5_x);
    s.prices[Price::AnimalBought] = Real(250);
    s.prices[Price::AnimalSold] = Real(200);
    s.prices[Price::MeatStoreUnit] = Real(400);
    s.prices[Price::MotorPump] = Real(300);
    s.prices[Price::Well] = Real(500);
    s.prices[Price::PredatorControl] = Real(3);
    s.prices[Price::GrainBought] = Real(1234);
    s.prices[Price::GrainStoreConversion] = Real(100);
    s.prices[Price::MeatStoreConversion] = Real(100);
    // Differs from the herd of 40, so a field showing the wrong one of the two figures is noticed.
    s.herdHistory[14] = 35;
    return s;
}

// ---- refusals and limits ----

TEST(HerdDialogue, PurchaseEqualToTheCapitalIsAcceptedOneMoreIsRefused) {
    // In the scripts a digit picks a menu item and the keys up to Enter are its entry: 14 is item
    // 1 with the entry 4. The closing 6 leaves the dialogue.
    VillageState& s = FreshVillage();
    // 4 x 250 = 1000 = capital; 5 x 250 is more.
    PlayResult r = PlayDialogue("14<Enter>15<Enter>6", RunHerdDialogue);
    // The refused 5 must leave the accepted 4 standing.
    EXPECT_EQ(s.animalPurchase.ext(), 4.0_x);
    EXPECT_EQ(ShownCells(r.last, 168, 112, 5), "    4");
    EXPECT_EQ(ShownCells(r.last, 168, 104, 5), "   40"); // the herd drawn again beside it
    EXPECT_EQ(r.soundLog, kTwoBells);
    // The full refusal: the bells while the entry is still on screen, then
    // message 11 for 2 seconds.
    std::vector<ScreenSnapshot> bells = r.Of(Kind::Ring);
    ASSERT_EQ(bells.size(), 2u);
    EXPECT_EQ(bells[0].e[0], Padded("Tiere kaufen:5", 39));
    std::vector<ScreenSnapshot> pauses = r.Of(Kind::Pause);
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_EQ(pauses[0].pausedMs, 2000);
    EXPECT_EQ(pauses[0].e[0], Padded("Abgelehnt!", 39));
}

TEST(HerdDialogue, SaleOfTheWholeHerdIsAcceptedOneMoreIsRefused) {
    VillageState& s = FreshVillage();
    // Item 2 plans a sale. 40 equals the herd and passes; 41 is refused and the plan stays at 40.
    PlayResult r = PlayDialogue("240<Enter>241<Enter>6", RunHerdDialogue);
    EXPECT_EQ(s.values.animalSalesPlanned.ext(), 40.0_x);
    EXPECT_EQ(ShownCells(r.last, 168, 120, 5), "   40");
    EXPECT_EQ(r.soundLog, kTwoBells);
}

TEST(WellDialogue, LimitsOfBuildingAndClosing) {
    struct Case {
        const char* name;
        Extended capital;
        const char* keys;
        Extended wellChange;
        bool refused;
    };
    // With a well at 500, building 2 costs 1000 and building 3 costs 1500. Closing 3 costs 3 x 500
    // / 2 = 750, so a capital of 750 passes and 749 does not. Closing 4 fails even with 10000,
    // because the village has only 3 wells. A closing is stored as a negative change, and a cost
    // of 0 is still more than a capital of -1.
    const Case cases[] = {
        {"build what the capital pays", 1000, "12<Enter>", 2, false},
        {"build one more", 1000, "13<Enter>", 0, true},
        {"close every well, half price covered", 750, "23<Enter>", -3, false},
        {"close every well, half price not covered", 749, "23<Enter>", 0, true},
        {"close more wells than exist", 10000, "24<Enter>", 0, true},
        {"build a negative number", 1000, "1-2<Enter>", -2, false},
        {"build 0 below zero capital", -1, "10<Enter>", 0, true},
        {"close 0 below zero capital", -1, "20<Enter>", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VillageState& s = FreshVillage();
        // Replaces the 1000 from FreshVillage; it must be set before the dialogue compares costs
        // with it.
        s.values.capital = Real::store(c.capital);
        PlayResult r = PlayDialogue(std::string(c.keys) + "4", RunWellDialogue);
        EXPECT_EQ(s.wellChange.ext(), c.wellChange);
        // An accepted entry leaves the log empty, a refused one leaves exactly one pair of bells.
        EXPECT_EQ(r.soundLog, c.refused ? kTwoBells : "");
    }
}

TEST(EquipmentDialogue, MotorPumpsNeedTheCapitalAndAWell) {
    struct Case {
        Extended wellCount;
        const char* keys;
        std::int16_t order;
        bool refused;
    };
    // The order starts at 0 in a fresh village, so a refusal is seen by the order still being 0
    // together with the bells.
    const Case cases[] = {
        {2, "33<Enter>", 3, false}, // 3 x 300 = 900 <= 1000
        {2, "34<Enter>", 0, true},  // 1200 > 1000
        {0, "30<Enter>", 0, true},  // no well: even 0 is refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        VillageState& s = FreshVillage();
        s.values.wellCount = Real::store(c.wellCount);
        PlayResult r = PlayDialogue(std::string(c.keys) + "6", RunEquipmentDialogue);
        EXPECT_EQ(s.motorPumpOrder, c.order);
        EXPECT_EQ(r.soundLog, c.refused ? kTwoBells : "");
        if (!c.refused) {
            EXPECT_EQ(ShownCells(r.last, 176, 112, 4), "   3");
        }
    }
}

TEST(FieldEquipmentDialogue, ConversionUpToTheUnitsOnDieselWithTheShortRefusal) {
    VillageState& s = FreshVillage();
    // 3 units less 1 already converted leave 2, so 2 is taken and 3 refused. At 100 each, 3 would
    // cost only 300 of the capital of 1000, so the number of units decides here, not the money.
    s.values.grainStoreUnits = Real(3);
    s.values.grainStoreUnitsHeated = Real(1);
    PlayResult r = PlayDialogue("32<Enter>33<Enter>6", OpenFieldEquipment);
    EXPECT_EQ(s.grainStoreConversionOrder, 2);
    EXPECT_EQ(ShownCells(r.last, 192, 144, 4), "   2");
    EXPECT_EQ(r.soundLog, kTwoBells);
    // The short refusal: message 11 first, then the bells, and no pause.
    std::vector<ScreenSnapshot> bells = r.Of(Kind::Ring);
    ASSERT_EQ(bells.size(), 2u);
    EXPECT_EQ(bells[0].e[0], Padded("Abgelehnt!", 39));
    EXPECT_TRUE(r.Of(Kind::Pause).empty());
}

TEST(MeatDialogue, ConversionPaidFromTheCapitalWithTheShortRefusal) {
    VillageState& s = FreshVillage();
    s.values.meatStoreUnits = Real(20);
    // Raised from 100, so that the capital runs out before the units do.
    s.prices[Price::MeatStoreConversion] = Real(400);
    // 2 x 400 = 800 is paid; 3 x 400 = 1200 is not, although 3 units run on diesel.
    PlayResult r = PlayDialogue("32<Enter>33<Enter>5", OpenMeat);
    EXPECT_EQ(s.meatStoreConversionOrder, 2);
    EXPECT_EQ(r.soundLog, kTwoBells);
    EXPECT_TRUE(r.Of(Kind::Pause).empty());
}

TEST(MeatDialogue, StoreUnitsEqualToTheCapitalAreAccepted) {
    VillageState& s = FreshVillage();
    PlayResult r = PlayDialogue("22<Enter>23<Enter>5", OpenMeat); // 2 x 400 = 800; 1200
    EXPECT_EQ(s.meatStoreUnitOrder, 2);
    // Resets the village that s refers to, so the order of 2 from the first run is gone and the
    // second run has to set it again.
    FreshVillage();
    s.prices[Price::MeatStoreUnit] = Real(500);
    r = PlayDialogue("22<Enter>5", OpenMeat); // 2 x 500 = 1000 = capital
    EXPECT_EQ(s.meatStoreUnitOrder, 2);
    EXPECT_EQ(ShownCells(r.last, 200, 136, 4), "   2");
    // r now holds the second run alone; the refusal of 23 in the first run is not part of this
    // log.
    EXPECT_EQ(r.soundLog, "");
}

TEST(FieldEquipmentDialogue, FertilizerAbove100IsIgnoredSilently) {
    struct Case {
        const char* keys;
        Extended fertilizer;
        const char* shown;
    };
    // Only values above 100 are passed over. There is no lower limit, so -7 is stored as typed.
    const Case cases[] = {
        {"4100<Enter>", 100, "100"},
        {"4100.5<Enter>", 100, "100"}, // only 3 characters can be typed
        {"4101<Enter>", 50, " 50"},
        {"4-7<Enter>", -7, " -7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        VillageState& s = FreshVillage();
        // With 50 as the old value, an ignored 101 can be told apart from an accepted 100.
        s.values.fertilizer = Real(50);
        PlayResult r = PlayDialogue(std::string(c.keys) + "6", OpenFieldEquipment);
        EXPECT_EQ(s.values.fertilizer.ext(), c.fertilizer);
        EXPECT_EQ(ShownCells(r.last, 200, 152, 3), c.shown);
        EXPECT_EQ(r.soundLog, "");
        EXPECT_TRUE(r.Of(Kind::Pause).empty());
    }
}

// ---- what is stored and shown ----

TEST(GrainDialogue, EntriesAreStoredDividedBy100AndShownAsTyped) {
    VillageState& s = FreshVillage();
    PlayResult r = PlayDialogue("1250<Enter>2-30<Enter>4", RunGrainDialogue);
    EXPECT_EQ(s.values.grainPurchase.ext(), 2.5_x);
    EXPECT_EQ(s.grainPurchaseAfter.ext(), 250.0_x);
    // -0.3 has no exact binary form, so the expected value comes from the same 6-byte division
    // instead of a literal.
    EXPECT_EQ(s.values.grainSalesPlanned.ext(), (Real(-30) / Real(100)).ext());
    EXPECT_EQ(s.grainSalesAfter.ext(), -30.0_x);
    EXPECT_EQ(ShownCells(r.last, 160, 88, 5), "  250");
    EXPECT_EQ(ShownCells(r.last, 160, 96, 5), "  -30");
    // The price of 1234 is shown divided by 100.
    EXPECT_EQ(ShownCells(r.last, 216, 24, 4), "12.3"); // 12.34 cut to the field
    // The stock of 12.5 is shown times 100, the scale in which entries are typed.
    EXPECT_EQ(ShownCells(r.last, 184, 48, 7), "   1250");
    EXPECT_EQ(r.soundLog, "");
}

TEST(GrainDialogue, AHugeTypedEntryIsShownWithoutStoppingTheProgram) {
    VillageState& s = FreshVillage();
    PlayResult r = PlayDialogue("19e37<Enter>4", RunGrainDialogue);
    // The expected value is rounded to 6 bytes as well, since the stored one cannot hold every
    // decimal exactly.
    EXPECT_EQ(s.grainPurchaseAfter.ext(), Real::store(9e37_x).ext());
    // Only the leading five characters reach the field: a 9 followed by 37 more digits shows as
    // 90000.
    EXPECT_EQ(ShownCells(r.last, 160, 88, 5), "90000");
}

TEST(HerdDialogue, RatesTakeAnyNumberAndRealsAreCutToTheirField) {
    VillageState& s = FreshVillage();
    s.predatorControlBefore = Real::store(1234.56_x);
    s.values.predatorControlPercent = Real(7);
    // 1234 as real 5:2 is 1234.00, cut to 1234.; "1234." is no number.
    PlayResult r = PlayDialogue("3-2<Enter>41234<Enter>41234.<Enter>6", RunHerdDialogue);
    EXPECT_EQ(s.values.slaughterRate.ext(), -2.0_x);
    EXPECT_EQ(s.values.predatorControlPercent.ext(), 1234.0_x);
    EXPECT_EQ(ShownCells(r.last, 168, 136, 5), "-2.00");
    EXPECT_EQ(ShownCells(r.last, 168, 128, 6), "1234. ");
    // The field holds five characters, so 1234.56 keeps 1234. and the sixth cell read here is
    // blank.
    EXPECT_EQ(ShownCells(r.last, 112, 128, 6), "1234. ");
    EXPECT_EQ(ShownCells(r.last, 112, 104, 5), "   35"); // herdHistory[14]
    EXPECT_EQ(r.soundLog, "");
}

TEST(HerdDialogue, TextsThatAreNoNumberChangeNothing) {
    // Each entry fails in its own way: a blank after the number, a comma, 40000 and hexadecimal
    // 8000 beyond 32767, a point without a digit before it, and nothing typed at all.
    const char* const entries[] = {"12 ", "1,5", "40000", "$8000", ".5", ""};
    for (const char* entry : entries) {
        SCOPED_TRACE(std::string("entry \"") + entry + "\"");
        VillageState& s = FreshVillage();
        // A value other than 0 shows that an ignored entry keeps the old plan and does not clear
        // it.
        s.values.animalSalesPlanned = Real(9);
        PlayResult r = PlayDialogue(std::string("2") + entry + "<Enter>6", RunHerdDialogue);
        EXPECT_EQ(s.values.animalSalesPlanned.ext(), 9.0_x);
        EXPECT_EQ(ShownCells(r.last, 168, 120, 5), "    9");
        EXPECT_EQ(r.soundLog, "");
    }
    // One fresh village serves both runs below, so the second replaces the 12 of the first. Both
    // 12 and 31 lie within the herd of 40, which keeps the sale limit out of the way.
    VillageState& s = FreshVillage();
    PlayDialogue("2 12<Enter>6", RunHerdDialogue); // a leading blank is skipped
    EXPECT_EQ(s.values.animalSalesPlanned.ext(), 12.0_x);
    // A dollar sign starts a hexadecimal number: 1F is 16 + 15 = 31.
    PlayDialogue("2$1F<Enter>6", RunHerdDialogue);
    EXPECT_EQ(s.values.animalSalesPlanned.ext(), 31.0_x);
}

// A comma stays no decimal point, but the entry is not ignored without a
// word: message 50 stands for the refusal's 2 seconds, without bells.
TEST(HerdDialogue, ACommaInAnEntryShowsThatAPointIsNeeded) {
    struct Case {
        const char* keys;
        bool hint;
    };
    // The first digit is again the menu item, so 30,2 enters 0,2 as the slaughter rate. 20.2
    // enters 0.2 where a whole number is needed; it is ignored without the hint, because it holds
    // a point and no comma.
    const Case cases[] = {{"30,2<Enter>", true},  // slaughter rate, a real
                          {"21,5<Enter>", true},  // animals to sell, a whole number
                          {"2,<Enter>", true},
                          {"2x<Enter>", false},   // no number, but no comma either
                          {"20.2<Enter>", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        VillageState& s = FreshVillage();
        // 0.1 is rounded when stored, so the comparison after the run goes through the same
        // rounding.
        s.values.slaughterRate = Real::store(0.1_x);
        s.values.animalSalesPlanned = Real(9);
        PlayResult r = PlayDialogue(std::string(c.keys) + "6", RunHerdDialogue);
        EXPECT_EQ(s.values.slaughterRate.ext(), Real::store(0.1_x).ext());
        EXPECT_EQ(s.values.animalSalesPlanned.ext(), 9.0_x);
        EXPECT_EQ(r.soundLog, "");
        std::vector<ScreenSnapshot> pauses = r.Of(Kind::Pause);
        // Without the hint there is no pause to look into, so the checks on pauses[0] are skipped.
        if (!c.hint) {
            EXPECT_TRUE(pauses.empty());
            continue;
        }
        ASSERT_EQ(pauses.size(), 1u);
        EXPECT_EQ(pauses[0].pausedMs, 2000);
        EXPECT_EQ(pauses[0].e[0], Padded("Mit Punkt!", 39));
    }
}

TEST(PopulationDialogue, AnyRealIsStoredAndShownWithTwoDecimals) {
    VillageState& s = FreshVillage();
    PlayResult r = PlayDialogue("1-5<Enter>22.5<Enter>4", RunPopulationDialogue);
    EXPECT_EQ(s.values.familyPlanning.ext(), -5.0_x);
    EXPECT_EQ(s.values.healthCarePercent.ext(), 2.5_x);
    EXPECT_EQ(ShownCells(r.last, 168, 96, 6), " -5.00");
    EXPECT_EQ(ShownCells(r.last, 168, 112, 6), "  2.50");
    // An empty entry keeps the old value on screen.
    r = PlayDialogue("2<Enter>4", RunPopulationDialogue);
    // The village was not reset between the runs, so the 2.5 typed in the first one is the old
    // value that the empty entry must keep.
    EXPECT_EQ(s.values.healthCarePercent.ext(), 2.5_x);
    EXPECT_EQ(ShownCells(r.last, 168, 112, 6), "  2.50");
}

TEST(EquipmentDialogue, DieselOrderInThousandsAndWidePrices) {
    VillageState& s = FreshVillage();
    s.values.dieselStock = Real(123456789);
    s.prices[Price::MotorPump] = Real(123456789012LL);
    PlayResult r = PlayDialogue("425<Enter>440000<Enter>6", RunEquipmentDialogue);
    // Whole numbers end at 32767, so 40000 is ignored and the earlier 25 stays.
    EXPECT_EQ(s.dieselOrderThousands.ext(), 25.0_x); // 40000 is no whole number
    // The order is kept in thousands but shown multiplied out: 25 x 1000 = 25000.
    EXPECT_EQ(ShownCells(r.last, 152, 120, 7), "  25000");
    EXPECT_EQ(ShownCells(r.last, 96, 120, 7), "1234567");      // cut to 7 characters
    EXPECT_EQ(ShownCells(r.last, 112, 72, 11), "1234567890 "); // a price up to 10
    EXPECT_EQ(r.soundLog, "");
}

TEST(FieldEquipmentDialogue, APriceWiderThanItsFieldRunsPastItsCells) {
    VillageState& s = FreshVillage();
    s.prices[Price::Fertilizer] = Real(1234567);
    // Set before the dialogue opens, so the plan must appear in the first drawing without any
    // entry.
    s.tractorOrder = 5;
    PlayResult r = PlayDialogue("6", OpenFieldEquipment);
    // Seven digits from x 152 fill columns 19 to 25, and the eighth cell read here is still blank.
    EXPECT_EQ(ShownCells(r.last, 152, 104, 8), "1234567 ");
    EXPECT_EQ(ShownCells(r.last, 192, 128, 4), "   5");
    EXPECT_EQ(ShownCells(r.last, 136, 48, 5), "   13"); // grainStock 12.5 rounded away
}

TEST(FieldEquipmentDialogue, TractorsAndStoreUnitsUpToTheCapital) {
    VillageState& s = FreshVillage();
    s.prices[Price::Tractor] = Real(500);
    s.prices[Price::GrainStoreUnit] = Real(250);
    // 2 x 500 and 4 x 250 both equal the capital of 1000; 3 x 500 = 1500 and 5 x 250 = 1250 exceed
    // it. The 4 units pass although the tractors already use the full 1000, so each order is
    // measured against the capital by itself.
    PlayResult r = PlayDialogue("12<Enter>13<Enter>24<Enter>25<Enter>6", OpenFieldEquipment);
    EXPECT_EQ(s.tractorOrder, 2);
    EXPECT_EQ(s.grainStoreUnitOrder, 4);
    EXPECT_EQ(r.soundLog, kTwoBells + kTwoBells);
    // One pause for each of the two refusals, so both items use the full form.
    EXPECT_EQ(r.Of(Kind::Pause).size(), 2u);
}

TEST(MeatDialogue, SalesTakeAnyNumber) {
    VillageState& s = FreshVillage();
    PlayResult r = PlayDialogue("1-3<Enter>5", OpenMeat);
    // Neither a lower limit nor the meat in stock holds the entry back.
    EXPECT_EQ(s.values.meatSalesPlanned.ext(), -3.0_x);
    EXPECT_EQ(ShownCells(r.last, 200, 128, 4), "  -3");
}

// ---- labels and redraws ----

TEST(WellDialogue, ThePlannedChangeIsLabelledByMessage19Or21) {
    VillageState& s = FreshVillage();
    // Enough for both plans, 2 x 500 = 1000 and 3 x 500 / 2 = 750, so that only the labels are
    // tested.
    s.values.capital = Real(10000);
    PlayResult r = PlayDialogue("12<Enter>4", RunWellDialogue);
    EXPECT_EQ(ShownCells(r.last, 0, 80, 24), "BAUEN ERSTE ZEILE ABCDE "); // 23 characters
    EXPECT_EQ(ShownCells(r.last, 0, 88, 23), Padded("BAUEN ZWEITE ZEILE XYZ", 23));
    EXPECT_EQ(ShownCells(r.last, 208, 88, 5), "    2");
    r = PlayDialogue("23<Enter>4", RunWellDialogue);
    // A new plan replaces the old one: closing 3 after building 2 gives -3, not -1.
    EXPECT_EQ(s.wellChange.ext(), -3.0_x);
    EXPECT_EQ(ShownCells(r.last, 0, 80, 23), Padded("SCHLIESSEN ERSTE ZEILE", 23));
    EXPECT_EQ(ShownCells(r.last, 0, 88, 23), Padded("SCHLIESSEN ZWEITE ZEILE", 23));
    // The count is shown without its sign; the label above it tells closing from building.
    EXPECT_EQ(ShownCells(r.last, 208, 88, 5), "    3");
    // 0 in either item clears the plan, its labels and its count.
    for (const char* keys : {"10<Enter>4", "23<Enter>20<Enter>4"}) {
        SCOPED_TRACE(keys);
        // The first script clears the -3 left by the run above through item 1. The second plans -3
        // again and clears it through item 2.
        r = PlayDialogue(keys, RunWellDialogue);
        EXPECT_EQ(s.wellChange.ext(), 0.0_x);
        // A negative zero compares equal to 0, so the check above would not notice one.
        EXPECT_FALSE(s.wellChange.ext().negative());
        // The full width of the window is read, which also covers the count at column 26.
        EXPECT_EQ(ShownCells(r.last, 0, 80, 32), std::string(32, ' '));
        EXPECT_EQ(ShownCells(r.last, 0, 88, 32), std::string(32, ' '));
    }
}

TEST(HerdDialogue, HelpRedrawsEverythingAnInputItemOnlyItsFields) {
    VillageState& s = FreshVillage();
    // The herd changes behind the dialogue's back at the first key wait.
    PlayResult r = PlayDialogue("31<Enter>5 6", RunHerdDialogue, [&](int wait) {
        // The snapshot of wait 1 is already taken when this runs, so the 77 can show only in what
        // is drawn later.
        if (wait == 1) s.values.herdSize = Real(77);
    });
    std::vector<ScreenSnapshot> waits = r.Of(Kind::KeyWait);
    // One wait for each key: 3, 1, Enter, 5, the space and 6.
    ASSERT_EQ(waits.size(), 6u);
    // 4: the menu after the slaughter rate: only field 13 was drawn.
    EXPECT_EQ(ShownCells(waits[3], 168, 136, 5), " 1.00");
    // The village has held 77 since the first wait, so a 40 here proves that the herd field was
    // not drawn again.
    EXPECT_EQ(ShownCells(waits[3], 168, 104, 5), "   40");
    // 5: the help page, waiting for the space bar.
    EXPECT_EQ(waits[4].a[0], Padded("HILFE HERDE", 32));
    // 6: the whole dialogue drawn again from the village state.
    EXPECT_EQ(waits[5].a[0], Padded("HERDE", 32));
    EXPECT_EQ(ShownCells(waits[5], 168, 104, 5), "   77");
    EXPECT_EQ(waits[5].m[2], "1Kauf  ");
}

TEST(EquipmentDialogue, LeavingASubDialogueRedrawsTheMainScreenAndItsMenu) {
    FreshVillage();
    // 1 opens the sub-dialogue, the first 6 leaves it and the second leaves the main dialogue.
    PlayResult r = PlayDialogue("166", RunEquipmentDialogue);
    std::vector<ScreenSnapshot> waits = r.Of(Kind::KeyWait);
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_EQ(waits[1].m[2], "1Trakt ");
    EXPECT_EQ(waits[1].a[0], Padded("FELDGERAETE", 32));
    EXPECT_EQ(waits[2].m[2], "1Feld  ");
    EXPECT_EQ(waits[2].a[0], Padded("GERAETE", 32));
}

TEST(PlanningMenu, OpensEachDialogueAndComesBackToItsPage) {
    FreshVillage();
    PlayResult r = PlayDialogue("14"
                        "26"
                        "34"
                        "44"
                        "56"
                        "6 7",
                        RunPlanningMenu);
    // Each pair of keys opens a dialogue and leaves it by its own last item, 4 or 6. Then 6 opens
    // the help, the space closes it and 7 ends the menu.
    std::vector<ScreenSnapshot> waits = r.Of(Kind::KeyWait);
    const char* const pages[] = {"PLANUNG", "GETREIDE",      "PLANUNG", "HERDE",   "PLANUNG",
                                 "BRUNNEN", "PLANUNG",       "LEUTE",   "PLANUNG", "GERAETE",
                                 "PLANUNG", "HILFE PLANUNG", "PLANUNG"};
    // Thirteen keys give thirteen waits. The assertion stops the test on a mismatch, so the loop
    // cannot index past the pages.
    ASSERT_EQ(waits.size(), std::size(pages));
    for (std::size_t i = 0; i < waits.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(waits[i].a[0], Padded(pages[i], 32));
    }
    // The menu column is back as well, not just the page.
    EXPECT_EQ(waits.back().m[2], "1Getr  ");
}

} // namespace
} // namespace kesu::test
