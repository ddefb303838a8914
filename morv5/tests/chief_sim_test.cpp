/*
 * Checks the yearly rules of ChiefSim: reports, land deals, food, cultivation, emigration, disease
 * and the verdict. The tests either play through the try calls or write the state directly to
 * reach a limit, then compare the outcome and the changed fields. Floats are compared exactly, so
 * the expected values depend on the order and precision of the arithmetic in the simulation. The
 * random generator is shared with the simulation, and its seed shows how many draws a step has
 * made.
 */
#include "morv5/chief_sim.h"
#include "morv5/templates.h"

#include <cfloat>
#include <gtest/gtest.h>

namespace morv5 {
namespace {

using DR = DecisionResult;

// The member order matters: sim is built on chance, and state refers into sim, so each must be
// declared after the one it needs. SetUp starts a new game, which gives each test the same start
// values.
struct Fixture : ::testing::Test {
    ChanceState chance;
    ChiefSim sim{chance};
    ChiefSimState& state = sim.state();
    void SetUp() override { sim.newGame(); }
};

using ChiefSimTest = Fixture;

TEST_F(ChiefSimTest, FirstReportShowsTheStartValuesWithoutADraw) {
    EXPECT_FALSE(sim.beginYear());
    // The columns follow the results file: YY, DEC, INC, POP, FOODPY, LAND, LANDC, CROPTH, CROPAL,
    // CLOSS, STOCK, LANDP. The start harvest is 35 * 0.7 = 24.5.
    const ReportRow expected{1, 0, 5, 105, 20, 100, 35, 0.7f, 24.5f, 0, 24.5f, 1};
    EXPECT_EQ(CurrentReportRow(state), expected);
    EXPECT_EQ(state.history[0], expected);
    EXPECT_EQ(state.startPopulation, 100);
    EXPECT_EQ(state.startDensity, 100);
    EXPECT_EQ(chance.seed, 0xFFFFFFFFu);
    EXPECT_FALSE(sim.isLastYear());
}

TEST_F(ChiefSimTest, SecondReportAfterReplies0_0_21_30) {
    sim.beginYear();
    EXPECT_EQ(sim.tryBuy(0), DR::Accepted);
    EXPECT_EQ(sim.tryRent(0), DR::Accepted);
    EXPECT_EQ(sim.tryFood(21), DR::Accepted);
    EXPECT_EQ(sim.tryCultivate(30), DR::Accepted);
    // seed 3.5 - 3 = 0.5; yield 1.2 - 0.3 = 0.9; harvest 27;
    // loss 27 / (2 * 0.96862006 + 5) = 3.892; stock 0.5 - 3.892 + 27 = 23.608.
    EXPECT_EQ(sim.endYear(), YearOutcome::Normal);
    EXPECT_EQ(chance.seed, 4160191484u); // exactly one draw
    EXPECT_FALSE(sim.beginYear());
    // Food of 21 at 0.2 a head feeds exactly 105 people, so DEC is 0. INC is 3 % of 105, floored
    // to 3, and the new report shows 105 + 3 = 108.
    const std::string shown =
        FormatUsing("### ### ### ####.## ####.## ####.## ####.## ####.## "
                    "####.## ####.## ####.##",
                    {state.DEC, state.INC, state.POP, state.FOODPY, state.LAND, state.LANDC,
                     state.CROPTH, state.CROPAL, state.CLOSS, state.STOCK, state.LANDP});
    EXPECT_EQ(shown, "  0   3 108   21.00  100.00   30.00    0.90   27.00    3.89   23.61    1.00");
    EXPECT_EQ(state.YY, 2);
    EXPECT_EQ(state.history[0][3], 105); // the history column still shows year 1
}

// One reply with its expected result and the state after it; the buying and renting tests share
// this form. Refused and aborted replies list the untouched start values.
struct LandCase {
    float amount;
    DR result;
    float land, stock, landPrice;
};

// At the start price of 1, ten units of land cost 10 corn and leave 14.5. The price then rises by
// 0.01 a unit, to 1.1. Spending the whole stock of 24.5 is allowed; 25 is refused.
TEST_F(ChiefSimTest, BuyingLand) {
    const LandCase cases[] = {
        {10, DR::Accepted, 110, 14.5f, 1.1f}, {24.5f, DR::Accepted, 124.5f, 0, 1.245f},
        {25, DR::RefusedCorn, 100, 24.5f, 1}, {0, DR::Accepted, 100, 24.5f, 1},
        {-1, DR::Abort, 100, 24.5f, 1},
    };
    for (const auto& c : cases) {
        // Accepted replies change land, stock and price, so each row needs a new game to start
        // from 100, 24.5 and 1.
        sim.newGame();
        EXPECT_EQ(sim.tryBuy(c.amount), c.result) << c.amount;
        EXPECT_EQ(state.LAND, c.land) << c.amount;
        EXPECT_EQ(state.STOCK, c.stock) << c.amount;
        EXPECT_EQ(state.LANDP, c.landPrice) << c.amount;
    }
}

// The mirror of buying: ten units bring in 10 corn and lower the price by 0.1 to 0.9. Replies
// above the 100 units owned are refused, and even a negative fraction aborts.
TEST_F(ChiefSimTest, RentingLandOut) {
    const LandCase cases[] = {
        {10, DR::Accepted, 90, 34.5f, 0.9f},
        {101, DR::RefusedLand, 100, 24.5f, 1},
        {0, DR::Accepted, 100, 24.5f, 1},
        {-0.5f, DR::Abort, 100, 24.5f, 1},
    };
    for (const auto& c : cases) {
        sim.newGame();
        EXPECT_EQ(sim.tryRent(c.amount), c.result) << c.amount;
        EXPECT_EQ(state.LAND, c.land) << c.amount;
        EXPECT_EQ(state.STOCK, c.stock) << c.amount;
        EXPECT_EQ(state.LANDP, c.landPrice) << c.amount;
    }
}

TEST_F(ChiefSimTest, RentingOutAllLandLeavesAPriceJustBelowZero) {
    // 1 - 0.01 * 100 with 0.01 as a double: -2.08e-17, shown as -0.00.
    EXPECT_EQ(sim.tryRent(100), DR::Accepted);
    EXPECT_EQ(state.LAND, 0);
    EXPECT_EQ(state.STOCK, 124.5f);
    EXPECT_LT(state.LANDP, 0);
    EXPECT_GT(state.LANDP, -1e-16f);
    // FormatField takes the sign from the value before rounding, so the minus stays although the
    // digits round to zero.
    EXPECT_EQ(FormatUsing("####.##", {state.LANDP}), "  -0.00");
}

TEST_F(ChiefSimTest, GivingFood) {
    // The refused and aborted replies come first because they must leave the stock alone; the last
    // reply then needs all 24.5 of it.
    EXPECT_EQ(sim.tryFood(24.6f), DR::RefusedCorn);
    EXPECT_EQ(state.FOODPY, 20);
    EXPECT_EQ(sim.tryFood(-1), DR::Abort);
    EXPECT_EQ(sim.tryFood(24.5f), DR::Accepted);
    EXPECT_EQ(state.FOODPY, 24.5f);
    EXPECT_EQ(state.STOCK, 0);
}

TEST_F(ChiefSimTest, CultivationRefusalOrder) {
    struct Case {
        float land, stock, pop, amount;
        DR result;
    };
    // The rows sit on both sides of each limit: seed at 0.1 corn a unit, 0.6 of the land, and 0.8
    // of the people as workers. For 105 people the worker limit is 84, and 84.00001f is the very
    // next float above it. Rows that break several limits fix the order of the checks: land, seed,
    // workers.
    const Case cases[] = {
        {100, 0, 105, 0, DR::Accepted},          // 0 needs no check at all
        {100, 5, 105, 50, DR::RefusedSeed},      // 5 / 0.1 = 50 is not below 50
        {100, 5, 105, 49.9f, DR::Accepted},      //
        {100, 100, 105, 60, DR::RefusedLand},    // 0.6 as a double lies just below 0.6
        {100, 100, 105, 59.9f, DR::Accepted},    //
        {200, 100, 105, 80, DR::Accepted},       //
        {200, 100, 105, 90, DR::RefusedWorkers}, // 84 workers
        {200, 100, 105, 84, DR::Accepted},       // 0.8 as a double lies just above 0.8
        {200, 100, 105, 84.00001f, DR::RefusedWorkers},
        {100, 1, 10, 70, DR::RefusedLand},      // all three fail: land first
        {200, 1, 10, 70, DR::RefusedSeed},      // seed and workers fail: seed first
        {200, 100, 10, 70, DR::RefusedWorkers}, //
        {100, 100, 105, -1, DR::Abort},         //
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - &cases[0]));
        sim.newGame();
        // These must be set after newGame, which would otherwise put the start values back.
        state.LAND = c.land;
        state.STOCK = c.stock;
        state.POP = c.pop;
        EXPECT_EQ(sim.tryCultivate(c.amount), c.result)
            << c.land << " " << c.stock << " " << c.pop << " " << c.amount;
        // A reply that is not accepted must leave the cultivated land at the 35 set by newGame.
        EXPECT_EQ(state.LANDC, c.result == DR::Accepted ? c.amount : 35);
    }
    state.POP = 105;
    EXPECT_EQ(sim.workers(), 84);
}

// Each person needs 0.2 of food, so 10 feeds 50. Of 105 people 55 are then unfed, more than half,
// which gives Caution; of 100 people exactly half are unfed, which is still Normal. With 1.9 only
// 9.5 are fed, and 90.5 unfed passes nine tenths, which gives Failure.
TEST_F(ChiefSimTest, EmigrationThresholds) {
    struct Case {
        float pop, food;
        YearOutcome outcome;
        float dec, popAfter, emigrants, inc;
    };
    // 0.03 as a double lies below 0.03: 3 % of 100 people floors to 2 immigrants.
    const Case cases[] = {
        {105, 21, YearOutcome::Normal, 0, 105, 0, 3},
        {100, 20, YearOutcome::Normal, 0, 100, 0, 2},
        {100, 10, YearOutcome::Normal, 50, 50, 50, 2},  // exactly half
        {105, 10, YearOutcome::Caution, 55, 105, 0, 3}, // waits for the warning
        {100, 2, YearOutcome::Caution, 90, 100, 0, 2},  // exactly nine tenths
        {100, 1.9f, YearOutcome::Failure, 90.5f, 100, 0, 2},
        {100, 30, YearOutcome::Normal, 0, 100, 0, 52}, // 150 fed: 50 more immigrants
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - &cases[0]));
        sim.newGame();
        state.POP = c.pop;
        state.FOODPY = c.food;
        // No stock and no cultivated land keep harvest, loss and stock-driven immigration out of
        // the figures, so INC depends on people and food alone.
        state.STOCK = 0;
        state.LANDC = 0;
        EXPECT_EQ(sim.endYear(), c.outcome) << c.pop << " " << c.food;
        EXPECT_EQ(state.DEC, c.dec) << c.pop << " " << c.food;
        // Only the Normal outcome takes the emigrants off at once; with Caution and Failure DEC is
        // set but POP stays as it was.
        EXPECT_EQ(state.POP, c.popAfter) << c.pop << " " << c.food;
        EXPECT_EQ(state.totalEmigrants, c.emigrants) << c.pop << " " << c.food;
        EXPECT_EQ(state.INC, c.inc) << c.pop << " " << c.food;
        EXPECT_EQ(state.CROPTH, 0);
        EXPECT_EQ(state.CROPAL, 0);
        EXPECT_EQ(state.CLOSS, 0);
    }
}

TEST_F(ChiefSimTest, CautionEmigrationIsAppliedAfterTheWarning) {
    state.POP = 105;
    state.FOODPY = 10;
    // ASSERT ends the test here on another outcome, since applying the emigration after Normal
    // would subtract the same people twice.
    ASSERT_EQ(sim.endYear(), YearOutcome::Caution);
    sim.applyEmigration();
    EXPECT_EQ(state.POP, 50);
    EXPECT_EQ(state.totalEmigrants, 55);
}

TEST_F(ChiefSimTest, StockAboveThirtyDrawsImmigrants) {
    // The limit itself draws nobody: 30 leaves the basic 2. Above it the whole stock is added, not
    // just the excess, so 30.5 gives 2 + 30.5 = 32.5.
    const std::pair<float, float> cases[] = {{30, 2}, {30.5f, 32.5f}};
    for (const auto& [stock, inc] : cases) {
        SCOPED_TRACE(::testing::Message() << "stock " << stock);
        sim.newGame();
        state.POP = 100;
        state.FOODPY = 20; // 20 / 0.2 feeds exactly 100
        state.STOCK = stock;
        // Without cultivated land there is no seed, harvest or loss, so the stock must come out of
        // endYear unchanged.
        state.LANDC = 0;
        EXPECT_EQ(sim.endYear(), YearOutcome::Normal);
        EXPECT_EQ(state.STOCK, stock);
        EXPECT_EQ(state.INC, inc) << stock;
    }
}

// In the striking row 100 + 30 gives 130 people; 0.2 * 130 = 26 is below the 30 immigrants, and
// 0.2 * 100 = 20 is below last year's 25. The draw of 0.9686 then lets the disease strike. Each of
// the next three rows breaks one condition, and the last is a year too early for a draw.
TEST_F(ChiefSimTest, Disease) {
    struct Case {
        float yy, pop, inc, previousPop, previousInc;
        int drawsBefore;
        bool struck;
        float popAfter;
        std::uint32_t drawsMade;
    };
    // Draws from the start: 0.9686 strikes, 0.2017 does not.
    const Case cases[] = {
        {3, 100, 30, 100, 25, 0, true, 85, 1},   // floor(0.66 * 130)
        {3, 100, 30, 100, 25, 1, false, 130, 1}, // chance below 0.7
        {3, 100, 20, 100, 25, 0, false, 120, 1}, // 24 is not below 20
        {3, 100, 30, 100, 20, 0, false, 130, 1}, // 0.2 * 100 is not below 20
        {2, 100, 30, 100, 25, 0, false, 130, 0}, // year 3: no draw
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - &cases[0]));
        sim.newGame();
        ChanceState start;
        for (int i = 0; i < c.drawsBefore; ++i)
            RandomUnit(start);
        // The simulation draws from this same object, so moving it forward selects the draw
        // beginYear will get.
        chance = start;
        state.YY = c.yy;
        state.POP = c.pop;
        state.INC = c.inc;
        // beginYear writes its report at index yy, so the previous year lies one below; column 3
        // is POP and column 2 is INC.
        state.history[static_cast<int>(c.yy) - 1][3] = c.previousPop;
        state.history[static_cast<int>(c.yy) - 1][2] = c.previousInc;
        EXPECT_EQ(sim.beginYear(), c.struck) << c.inc << " " << c.previousInc;
        EXPECT_EQ(state.POP, c.popAfter);
        EXPECT_EQ(state.history[static_cast<int>(c.yy)][3], c.popAfter);
        // Replaying the expected number of draws on the separate copy and comparing seeds checks
        // the count of draws, not just their effect.
        for (std::uint32_t i = 0; i < c.drawsMade; ++i)
            RandomUnit(start);
        EXPECT_EQ(chance.seed, start.seed);
    }
}

TEST_F(ChiefSimTest, VerdictBounds) {
    struct Case {
        float pop, land, density;
        Verdict verdict;
    };
    // Density is people per 100 units of land, so 25 people on 50 units give 50. The verdict
    // changes at 50, 67 and 90, each bound belonging to the better verdict. Zero land gives
    // density 0 instead of a division by zero.
    const Case cases[] = {
        {49, 100, 49, Verdict::Failure},       {50, 100, 50, Verdict::Heartless},
        {66, 100, 66, Verdict::Heartless},     {67, 100, 67, Verdict::CouldDoBetter},
        {89, 100, 89, Verdict::CouldDoBetter}, {90, 100, 90, Verdict::Wonderful},
        {130, 100, 130, Verdict::Wonderful},   {25, 50, 50, Verdict::Heartless},
        {10, 0, 0, Verdict::Failure}, // all land rented out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - &cases[0]));
        state.POP = c.pop;
        state.LAND = c.land;
        EXPECT_EQ(sim.conclude(), c.verdict) << c.pop << " " << c.land;
        EXPECT_EQ(state.finalDensity, c.density);
    }
}

TEST_F(ChiefSimTest, ResultsBeyondTheRangeStayFinite) {
    // A negative price makes the purchase add corn: the stock gains 3.0e38, beside which the 24.5
    // vanishes in rounding. The land would reach 6.0e38, beyond the float range, and is held at
    // FLT_MAX.
    state.LANDP = -1; // reached by renting out more land than there was at price 1
    state.LAND = 3.0e38f;
    EXPECT_EQ(sim.tryBuy(3.0e38f), DR::Accepted);
    EXPECT_EQ(state.LAND, FLT_MAX);
    EXPECT_EQ(state.STOCK, 3.0e38f);
}

} // namespace
} // namespace morv5
