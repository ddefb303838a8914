/*
 * Checks how a JSON plan becomes a list of entries, how an entry changes a village state, and in
 * which words a bad plan is refused. The accepting tests go through a helper that parses and
 * reports the error, then apply entries to a fresh state and compare the stored numbers exactly.
 * The refusing tests call the parser directly and look for a fragment of its message. One test
 * holds the README's key lists against the decision table, and the last covers reading a time of
 * day.
 */
#include "kesu/sim/batch.h"
#include "kesu/files/plan.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace kesu::sim {
namespace {

// A refused plan marks the test as failed but does not stop it, because EXPECT_TRUE is not fatal.
// The caller then gets an empty plan, so check the size before indexing.
Plan parsed(const std::string& json) {
    std::string error;
    std::optional<Plan> plan = parsePlan(json, error);
    EXPECT_TRUE(plan) << error;
    return plan.value_or(Plan{});
}

TEST(Plan, DecisionsAreStoredAsTheDialoguesStoreThem) {
    const Plan plan = parsed(R"([{"grainPurchase": 1200.75, "grainSalesPlanned": 250,
        "slaughterRate": 0.1, "wellChange": -2, "tractorOrder": 3, "dieselOrderThousands": 25,
        "fertilizer": 1e-5, "meatSalesPlanned": 2.675, "animalPurchase": 7}])");
    // ASSERT rather than EXPECT: with an empty plan, plan[0] below would read past the end.
    ASSERT_EQ(plan.size(), 1u);
    VillageState s;
    s.values.healthCarePercent = 12; // not in the entry: kept
    applyPlanEntry(s, plan[0]);
    // v / 100 in 6-byte arithmetic, and v as typed.
    EXPECT_EQ(s.values.grainPurchase.toDouble(), 12.007500000006985);
    // One key fills two fields: 1200.75 stays whole here, while its hundredth went into
    // values.grainPurchase.
    EXPECT_EQ(s.grainPurchaseAfter.toDouble(), 1200.75);
    EXPECT_EQ(s.values.grainSalesPlanned.toDouble(), 2.5);
    EXPECT_EQ(s.grainSalesAfter.toDouble(), 250.0);
    // The nearest 6-byte reals of the decimals, in one rounding.
    EXPECT_EQ(s.values.slaughterRate.toDouble(), 0.10000000000002274);
    // EXPECT_EQ compares doubles bit for bit in value, so a field that kept the 64-bit 1e-5 would
    // fail here.
    EXPECT_EQ(s.values.fertilizer.toDouble(), 9.999999999996123e-06);
    EXPECT_EQ(s.values.meatSalesPlanned.toDouble(), 2.6749999999992724);
    EXPECT_EQ(s.wellChange.toDouble(), -2.0);
    EXPECT_EQ(s.tractorOrder, 3);
    EXPECT_EQ(s.dieselOrderThousands.toDouble(), 25.0);
    EXPECT_EQ(s.animalPurchase.toDouble(), 7.0);
    EXPECT_EQ(s.values.healthCarePercent.toDouble(), 12.0);
}

TEST(Plan, EntriesInOrderLaterKeysWin) {
    // An empty object is a valid entry and keeps its place in the list, so the third object is
    // still plan[2].
    const Plan plan = parsed(R"([{}, {"fertilizer": 5, "fertilizer": 6}, {"motorPumpOrder": -1}])");
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_TRUE(plan[0].empty());
    VillageState s;
    applyPlanEntry(s, plan[1]);
    EXPECT_EQ(s.values.fertilizer.toDouble(), 6.0);
    // Applied on top of the same state, as successive entries are.
    applyPlanEntry(s, plan[2]);
    EXPECT_EQ(s.motorPumpOrder, -1);
}

TEST(Plan, Refusals) {
    // The message is a fragment to be found anywhere in the error, so the rest of the wording may
    // change freely. Entry numbers in it count from 1: the fault in the second object is reported
    // as entry 2.
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"([{"wellChange": 2.5}])", "entry 1: \"wellChange\" must be a whole number"},
        {R"([{}, {"meatStoreUnitOrder": 32768}])", "entry 2: \"meatStoreUnitOrder\""},
        {R"([{"slaughterRate": true}])", "not true or false"},
        {R"([{"slaughterRate": null}])", "not null"},
        {R"([{"spare10": 1}])", "unknown decision \"spare10\""},
        {R"([[1]])", "entry 1: each entry must be an object of decisions"},
        {R"([{"fertilizer": {}}])", "entry 1: a decision must be a number, not an object"},
        {R"("plan")", "the plan must be a JSON array"},
        {R"([{"fertilizer": 1}] x)", "not a JSON plan"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parsePlan(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << ": " << error;
    }
}

// What a plan gets wrong is named in a line that cannot drive the terminal,
// at most 40 characters of it.
TEST(Plan, RefusalsQuoteLittleAndNoControlCodes) {
    // A one and a million zeros: were such a number quoted in full, the message would be a million
    // characters long.
    const std::string huge = "1" + std::string(1000000, '0');
    struct Case {
        std::string json;
        std::string message;
    };
    // A cut quote keeps 40 characters, here the 1 and 39 zeros, and then three dots. The third
    // number is 10^300 times 10^-260, that is 10^40.
    const Case cases[] = {
        {"[{\"spare\\u001b[2J\": 1}]", "unknown decision \"spare\\x1B[2J\""},
        {"[{\"fertilizer\": " + huge + ".5}]", "'" + huge.substr(0, 40) + "...'"},
        {"[{\"fertilizer\": 1" + std::string(300, '0') + "e-260}]",
         "\"fertilizer\" is too large for a real: 1" + std::string(39, '0') + "..."},
        {"[{\"wellChange\": 1" + std::string(300, '0') + "e-299}]",
         "32767, not 1" + std::string(39, '0') + "..."},
    };
    for (const Case& c : cases) {
        // The case is named by its index, since printing its JSON could put a million characters
        // in the log.
        SCOPED_TRACE(::testing::Message() << "case " << (&c - &cases[0]));
        std::string error;
        EXPECT_FALSE(parsePlan(c.json, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error.substr(0, 200);
        EXPECT_LT(error.size(), 200u);
    }
}

// The README lists the plan keys and the whole-number ones; both follow the
// decision table.
TEST(Plan, ReadmeListsTheDecisionTable) {
    // If the file cannot be opened the text stays empty, and the first ASSERT_NE below fails.
    std::ifstream in(KESU_README);
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    // Returns the backquoted words in the order they appear, so the comparison below checks the
    // order of the keys as well as their names.
    auto namesIn = [](const std::string& part) {
        std::vector<std::string> names;
        const std::regex quoted("`([A-Za-z]+)`");
        for (auto it = std::sregex_iterator(part.begin(), part.end(), quoted);
             it != std::sregex_iterator(); ++it)
            names.push_back((*it)[1]);
        return names;
    };
    const std::size_t keys = readme.find("\nKeys: ");
    ASSERT_NE(keys, std::string::npos);
    std::vector<std::string> expected;
    for (const DecisionRule& rule : kDecisions)
        expected.emplace_back(rule.name);
    EXPECT_EQ(namesIn(readme.substr(keys, readme.find(".\n", keys) - keys)), expected);

    const std::size_t wholeAt = readme.find("as whole numbers (");
    ASSERT_NE(wholeAt, std::string::npos);
    const std::string whole = readme.substr(wholeAt, readme.find(')', wholeAt) - wholeAt);
    int orders = 0;
    for (const DecisionRule& rule : kDecisions) {
        // The backquotes are part of the search, so a name contained in a longer one does not
        // count as listed.
        const bool listed = whole.find("`" + std::string(rule.name) + "`") != std::string::npos;
        // The suffix must stand at the end: dieselOrderThousands is not an order by this test and
        // has to be listed by name if it is whole.
        const bool order = rule.name.ends_with("Order");
        orders += order;
        EXPECT_EQ(rule.whole, listed || order) << rule.name;
    }
    // The README says "six" in words; this count fails when the table gains or loses an order, so
    // the text gets updated too.
    EXPECT_EQ(orders, 6);
    EXPECT_NE(whole.find("the six orders"), std::string::npos);
}

// The refused texts each break one rule: two digits per field, hours below 24, minutes below 60, a
// point before the hundredths, and hundredths present.
TEST(Plan, Clock) {
    const std::optional<TimeOfDay> t = parseTimeOfDay("08:15:30.25");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->hours, 8);
    EXPECT_EQ(t->minutes, 15);
    EXPECT_EQ(t->seconds, 30);
    EXPECT_EQ(t->hundredths, 25);
    for (const char* bad : {"8:15:30.25", "24:00:00.00", "08:60:00.00", "08:15:30,25", "08:15:30"})
        EXPECT_FALSE(parseTimeOfDay(bad)) << bad;
}

} // namespace
} // namespace kesu::sim
