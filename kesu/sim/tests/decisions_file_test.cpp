// The decisions file: its numbers read back exactly, it reads back as written,
// anything else is refused; and what the weather of a what-if depends on.
#include "kesu/model/scenario.h"
#include "kesu/model/year.h"
#include "kesu/sim/batch.h"
#include "kesu/files/decisions_file.h"
#include "runtime/dostext.h"
#include "runtime/numtext.h"
#include "tests/support/support.h"

#include <gtest/gtest.h>

#include <random>

namespace kesu::sim {
namespace {

TEST(ShortestTextTest, NamesTheRealWithTheFewestDigits) {
    const struct {
        const char* typed;
        const char* text;
    } kCases[] = {{"0.2", "0.2"}, {"-1250", "-1250"}, {"30.35", "30.35"},
                  {"100", "100"}, {"1E30", "1E30"},   {"-2.5E-20", "-25E-21"},
                  {"0", "0"},     {"0.001", "0.001"}};
    for (const auto& c : kCases) {
        const Real v = parseDecimalReal(c.typed, RealGrammar::strict).value;
        EXPECT_EQ(shortestText(v), c.text) << c.typed;
    }
    // Any real at all comes back as itself.
    std::mt19937_64 dice(29);
    for (int i = 0; i < 4000; ++i) {
        const double d =
            std::ldexp(static_cast<double>(dice() >> 24), static_cast<int>(dice() % 200) - 140);
        const Real v(Extended(static_cast<long long>(dice() >> 40)) /
                     Extended(static_cast<long long>((dice() >> 44) + 1)));
        for (Real r : {v, -v, Real(d > 1e37 ? 1e37 : d)})
            ASSERT_EQ(parseDecimalReal(shortestText(r), RealGrammar::strict).value, r)
                << shortestText(r);
    }
}

DecisionsFile SampleFile() {
    DecisionsFile f;
    f.clock = TimeOfDay{9, 30, 5, 12};
    f.temperatureClock = TimeOfDay{9, 30, 5, 13};
    f.fertilizerDivisor = Real(240);
    f.plan = {{{Decision::SlaughterRate, parseDecimalReal("0.35").value},
               {Decision::WellChange, Real(-1)}},
              {},
              {{Decision::GrainPurchase, Real(250)}}};
    f.resumes = {{3, 4000000000u, Real(100), "  1.000\r\n FALSE\r\n"}};
    f.lastSave = LastSave{4, {{Decision::TractorOrder, Real(2)}}, "0123456789abcdef", 1};
    return f;
}

TEST(DecisionsFile, ReadsBackAsWritten) {
    const std::string text = decisionsFileText(SampleFile());
    std::string error;
    const std::optional<DecisionsFile> back = parseDecisionsFile(text, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(decisionsFileText(*back), text);
    EXPECT_NE(text.find("{\"slaughterRate\": 0.35, \"wellChange\": -1}"), std::string::npos)
        << text;
    EXPECT_EQ(back->resumes.at(0).savedGame, "  1.000\r\n FALSE\r\n");
    EXPECT_EQ(back->resumes.at(0).randomSeed, 4000000000u);
    // A saved game from elsewhere may stand at year 0.
    DecisionsFile foreign;
    foreign.resumes = {{0, 0u, Real(), "0\r\n"}};
    foreign.lastSave = LastSave{0, {}, bytesCheck("0\r\n"), 1};
    EXPECT_TRUE(parseDecisionsFile(decisionsFileText(foreign), error)) << error;
}

TEST(DecisionsFile, ForeignOrDamagedFilesAreRefused) {
    const std::string good = decisionsFileText(SampleFile());
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const std::string kCases[] = {
        "",
        "[{}]",
        good.substr(0, good.size() / 2),
        replaced("kesu decisions", "something else"),
        replaced("\"version\": 1", "\"version\": 2"),
        replaced("09:30:05.12", "25:00:00.00"),
        replaced("\"wellChange\": -1", "\"wellChange\": 0.5"),
        replaced("\"wellChange\"", "\"wells\""),
        replaced("{\"year\": 3", "{\"year\": 9"),
        replaced("\"random\": 4000000000", "\"random\": -1"),
        replaced("\"resumesBefore\": 1", "\"resumesBefore\": 2"),
    };
    for (const std::string& text : kCases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(parseDecisionsFile(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

// The generator draws once for the rain, six times for births, deaths and
// prices and once for the temperature every year, and once more only in a
// year when the predators grow past 60 per km2: only a decision that moves
// them across that line shifts the later draws, and so the weather.
TEST(RandomDraws, OnlyPredatorsPastTheirCeilingTakeADrawMore) {
    const std::string scenario = KESU_DATA_DIR "/KESU.DAT";
    using Setting = std::pair<Decision, Real>;
    auto seeds = [&](std::vector<Setting> decisions, Real predators) {
        VillageState s;
        RandomSource random;
        prepareNewGame(s, random, scenario, {9, 30, 5, 12}, [] { return true; });
        if (predators != Real()) s.values.predators = predators;
        std::vector<std::uint32_t> after;
        for (int year = 1; year <= 25; ++year) {
            for (const auto& [d, v] : decisions)
                storeDecision(s, d, v);
            runYear(s, random);
            after.push_back(random.randomSeed);
        }
        return after;
    };
    const std::vector<std::uint32_t> idle = seeds({}, Real());
    // Decisions that leave the predators under the ceiling leave every draw.
    const std::vector<Setting> kBusy[] = {
        {{Decision::HealthCarePercent, Real(60)}, {Decision::FamilyPlanning, Real(8)}},
        {{Decision::PredatorControlPercent, Real(50)}, {Decision::SlaughterRate, Real(1)}},
        {{Decision::AnimalPurchase, Real(200)},
         {Decision::Fertilizer, Real(40)},
         {Decision::WellChange, Real(1)},
         {Decision::GrainPurchase, Real(500)}},
    };
    for (const std::vector<Setting>& busy : kBusy)
        EXPECT_EQ(seeds(busy, Real()), idle) << "settings " << &busy - kBusy;
    // Past the ceiling of 3000 (50 km2) after this year's growth: a draw more.
    const std::vector<std::uint32_t> overrun = seeds({}, Real(2700));
    EXPECT_EQ(seeds({}, Real(2500)).front(), idle.front());
    EXPECT_NE(overrun.front(), idle.front());
}

} // namespace
} // namespace kesu::sim

namespace kesu::sim {
namespace {

// The one-off orders are used up by the year's step; the others stand.
TEST(DecisionTable, OneOffDecisionsAreThoseTheYearUsesUp) {
    VillageState s;
    RandomSource random;
    prepareNewGame(s, random, KESU_DATA_DIR "/KESU.DAT", {9, 30, 5, 12}, [] { return true; });
    for (const DecisionRule& rule : kDecisions)
        rule.store(s, Real(1));
    runYear(s, random);
    for (const DecisionRule& rule : kDecisions)
        EXPECT_EQ(rule.typed(s) == Real(), rule.oneOff) << rule.name;
}

} // namespace
} // namespace kesu::sim
