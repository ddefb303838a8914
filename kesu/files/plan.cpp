/*
 * Turns a JSON array of objects into a Plan, one entry for each object, and stores such an entry
 * in a village state. The text goes from readPlan to parsePlan, whose parser reports each token to
 * PlanReader as it meets it. A handler that returns false ends the parse, and the first message
 * kept in the reader becomes the caller's error. The nesting depth decides what is allowed: 0
 * outside the array, 1 between entries, 2 inside an entry.
 */
#include "kesu/files/plan.h"

#include "kesu/files/file_io.h"
#include "platform/quote.h"
#include "runtime/dostext.h"

#include <nlohmann/json.hpp>

#include <array>
#include <limits>
#include <utility>

namespace kesu {

namespace {

// A plan of a thousand years is a few hundred KB; the limit only stops a flood.
constexpr std::size_t kPlanFileLimit = kDataFileLimit;

using JsonValue = nlohmann::json;

// The parser's message quotes the text it stopped at in '...', however long
// that text is: the quote is cut like every other.
std::string parserMessage(const std::string& what) {
    const std::size_t open = what.find('\'');
    const std::size_t close = what.rfind('\'');
    constexpr std::size_t kWords = 200;
    // A lone quote mark is found by both searches, so close equals open and the message is cut as
    // one piece.
    if (open == std::string::npos || close <= open) return platform::quoteForMessage(what, kWords);
    // The marks stay with the outer parts: x 'bc' y is cut as x ' and bc and ' y, so a long quote
    // can't push out the words after it.
    return platform::quoteForMessage(what.substr(0, open + 1), kWords) +
           platform::quoteForMessage(what.substr(open + 1, close - open - 1)) +
           platform::quoteForMessage(what.substr(close), kWords);
}

// Builds the plan from the parser's events; the numbers arrive as their text.
class PlanReader : public nlohmann::json_sax<JsonValue> {
  public:
    Plan plan;
    std::string error;

    bool null() override { return wrong("null"); }
    bool boolean(bool) override { return wrong("true or false"); }
    bool string(string_t&) override { return wrong("a string"); }
    bool binary(binary_t&) override { return wrong("binary data"); }
    bool number_integer(number_integer_t v) override { return number(std::to_string(v), true); }
    bool number_unsigned(number_unsigned_t v) override { return number(std::to_string(v), true); }
    // A number with a point or an exponent comes here, so 12.0 is refused for a whole decision
    // while 12 is taken.
    bool number_float(number_float_t, const string_t& text) override { return number(text, false); }
    bool start_object(std::size_t) override {
        if (depth_ == 0) return fail("the plan must be a JSON array of objects");
        if (depth_ != 1) return fail(where() + "a decision must be a number, not an object");
        ++depth_;
        // The entry exists before its first key, so where() counts it; {} leaves an entry without
        // decisions.
        plan.emplace_back();
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        if (depth_ == 1)
            return fail("entry " + std::to_string(plan.size() + 1) +
                        ": each entry must be an object of decisions");
        if (depth_ != 0) return fail(where() + "a decision must be a number, not a list");
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool key(string_t& name) override {
        key_ = platform::quoteForMessage(name);
        const std::optional<Decision> d = decisionNamed(name);
        if (!d)
            return fail(where() + "unknown decision \"" + platform::quoteForMessage(name) + "\"");
        // Held until the value arrives in number(). A key given twice adds two values, in the
        // order of the text.
        decision_ = *d;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        if (error.empty())
            error = "not a JSON plan (at character " + std::to_string(position) +
                    "): " + parserMessage(e.what());
        return false;
    }

  private:
    // The false result lets a handler report and stop the parser in one return; a later message
    // can't replace the first.
    bool fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }
    std::string where() const {
        return plan.empty() ? "" : "entry " + std::to_string(plan.size()) + ": ";
    }
    bool wrong(const char* what) {
        if (depth_ == 0) return fail("the plan must be a JSON array of objects");
        // The faulty entry was never added to the plan, hence the + 1: in [{}, 5] the plan holds
        // one entry and the message names entry 2.
        if (depth_ == 1)
            return fail("entry " + std::to_string(plan.size() + 1) +
                        ": each entry must be an object of decisions");
        return fail(where() + "\"" + key_ + "\" must be a number, not " + what);
    }
    bool number(const std::string& text, bool whole) {
        if (depth_ != 2) return wrong("a number");
        if (ruleOf(decision_).whole) {
            const std::optional<std::int16_t> n = whole ? parseInt16(text) : std::nullopt;
            if (!n)
                return fail(where() + "\"" + key_ + "\" must be a whole number from -32768 to " +
                            "32767, not " + platform::quoteForMessage(text));
            plan.back().push_back({decision_, Real(*n)});
            return true;
        }
        const DecimalReal v = parseDecimalReal(text, RealGrammar::strict);
        if (v.status != DecimalStatus::ok)
            return fail(where() + "\"" + key_ +
                        "\" is too large for a real: " + platform::quoteForMessage(text));
        plan.back().push_back({decision_, v.value});
        return true;
    }

    int depth_ = 0;
    std::string key_;
    // The starting value is never used: a key comes before each value of an object and sets it.
    Decision decision_ = Decision::AnimalPurchase;
};

} // namespace

std::optional<Decision> decisionNamed(std::string_view key) {
    for (const DecisionRule& rule : kDecisions)
        if (rule.name == key) return rule.decision;
    return std::nullopt;
}

std::optional<Plan> parsePlan(std::string_view json, std::string& error) {
    PlanReader reader;
    const bool ok = JsonValue::sax_parse(json.begin(), json.end(), &reader);
    if (!ok) {
        error = reader.error.empty() ? "not a JSON plan" : reader.error;
        return std::nullopt;
    }
    // An empty array gives an empty plan, which is a success and not nullopt. On success error is
    // left untouched.
    return std::move(reader.plan);
}

std::optional<Plan> readPlan(const std::filesystem::path& file, std::string& error) {
    std::string text;
    const FileResult read = readWholeFile(file, text, kPlanFileLimit);
    if (!read.ok()) {
        error = "cannot read the plan " + read.message;
        return std::nullopt;
    }
    std::optional<Plan> plan = parsePlan(text, error);
    // parsePlan knows only the text, so the file's name is put in front here.
    if (!plan) error = platform::quoteForMessage(file.string(), 200) + ": " + error;
    return plan;
}

void applyPlanEntry(VillageState& s, const PlanEntry& entry) {
    for (const PlannedValue& p : entry)
        storeDecision(s, p.decision, p.value);
}

} // namespace kesu
