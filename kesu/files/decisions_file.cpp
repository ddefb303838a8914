/*
 * Turns a DecisionsFile into JSON text and back, and finds the decisions that lead from one
 * village state to another. The text is put together by hand to control its line breaks, while
 * reading leaves the syntax to the JSON library and then checks field by field, giving up at the
 * first failure with the reason in `error`. Decisions are read through parsePlan, both for the
 * plan and for the last save, and sorted by decision afterwards. Writer and reader have to agree
 * on which fields may be left out and which depend on the clock.
 */
#include "kesu/files/decisions_file.h"

#include "runtime/time_of_day.h"
#include "runtime/dostext.h"
#include "runtime/numtext.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace kesu {

namespace {

using Json = nlohmann::json;

constexpr const char* kFormat = "kesu decisions";
constexpr int kVersion = 1;

std::string jsonString(std::string_view text) {
    // The texts written are ASCII (names of decisions, times, saved games).
    return Json(std::string(text)).dump(-1, ' ', true, Json::error_handler_t::replace);
}

std::string numberText(Decision d, Real value) {
    const double v = value.toDouble();
    // The range is tested before the cast, since casting a double that does not fit an int is
    // undefined. For a whole decision 12 is written as "12"; 12.5 fails the last test and goes to
    // realText.
    if (ruleOf(d).whole && v >= -32768 && v <= 32767 && v == static_cast<int>(v))
        return std::to_string(static_cast<int>(v));
    return realText(value);
}

std::string entryText(const PlanEntry& entry) {
    std::string out = "{";
    for (const PlannedValue& p : entry) {
        // More than the opening brace means that a value is already there; an empty entry gives
        // "{}".
        if (out.size() > 1) out += ", ";
        out += jsonString(ruleOf(p.decision).name) + ": " + numberText(p.decision, p.value);
    }
    return out + "}";
}

// The JSON reader keeps an object's keys in name order: back to the dialogues'.
void inDialogueOrder(PlanEntry& entry) {
    std::sort(entry.begin(), entry.end(),
              [](const PlannedValue& a, const PlannedValue& b) { return a.decision < b.decision; });
}

// One entry of decisions, through the plan's own reader; the numbers come back
// in the shortest form that names their real, so no second rounding is met.
std::optional<PlanEntry> entryFrom(const Json& j, std::string& error) {
    if (!j.is_object()) {
        error = "decisions must be an object";
        return std::nullopt;
    }
    // In brackets the object is a plan of one year, so the last save's decisions meet the same
    // checks as the plan's.
    std::optional<Plan> plan = parsePlan("[" + j.dump() + "]", error);
    if (!plan) return std::nullopt;
    inDialogueOrder(plan->front());
    return plan->front();
}

bool clockFrom(const Json& j, TimeOfDay& time) {
    if (!j.is_string()) return false;
    const std::optional<TimeOfDay> t = parseTimeOfDay(j.get<std::string>());
    if (t) time = {t->hours, t->minutes, t->seconds, t->hundredths};
    return t.has_value();
}

// Stores a whole number from `low` to `high`; on failure `target` keeps its value, and a number
// with a fraction part or exponent is refused even if it is whole, as 3.0 is.
template <class T> bool wholeFrom(const Json& j, T& target, long long low, long long high) {
    if (!j.is_number_integer() && !j.is_number_unsigned()) return false;
    // A large unsigned number is replaced by high + 1 so that the range test refuses it. Read as
    // long long, 18446744073709551615 would become -1, which the range of years admits.
    const long long v = j.is_number_unsigned() && j.get<unsigned long long>() > 0xffffffffull
                            ? high + 1
                            : j.get<long long>();
    if (v < low || v > high) return false;
    target = static_cast<T>(v);
    return true;
}

bool realFrom(const Json& j, Real& target) {
    if (!j.is_number()) return false;
    // The number is read from its JSON text by the strict decimal grammar, not converted from a
    // double by a cast.
    const DecimalReal r = parseDecimalReal(j.dump(), RealGrammar::strict);
    if (r.status != DecimalStatus::ok) return false;
    target = r.value;
    return true;
}

std::optional<DecisionsFile> fromJson(const Json& j, std::string& error) {
    auto fail = [&](std::string message) -> std::optional<DecisionsFile> {
        error = std::move(message);
        return std::nullopt;
    };
    // The object test comes first because value() throws on anything else. A missing key yields
    // null, which equals neither the format nor the version, so both are required.
    if (!j.is_object() || j.value("format", Json()) != kFormat)
        return fail("not a decisions file of kesu");
    if (j.value("version", Json()) != kVersion) return fail("a decisions file of another version");
    DecisionsFile file;
    if (j.contains("clock")) {
        TimeOfDay t;
        if (!clockFrom(j["clock"], t)) return fail("\"clock\" must be a time HH:MM:SS.hh");
        file.clock = t;
    }
    if (j.contains("temperatureClock")) {
        TimeOfDay t;
        // Needs "clock" to have been read already: a second time without the first is refused, as
        // is a divisor without a clock below.
        if (!file.clock || !clockFrom(j["temperatureClock"], t))
            return fail("\"temperatureClock\" must be a time HH:MM:SS.hh beside \"clock\"");
        file.temperatureClock = t;
    }
    if (j.contains("fertilizerDivisor") &&
        (!file.clock || !realFrom(j["fertilizerDivisor"], file.fertilizerDivisor)))
        return fail("\"fertilizerDivisor\" must be a number beside \"clock\"");
    // The plan is required, since the null standing in for a missing one is no array; missing
    // resumes count as an empty list.
    const Json& plan = j.value("plan", Json());
    if (!plan.is_array()) return fail("\"plan\" must be a list of decisions");
    std::optional<Plan> entries = parsePlan(plan.dump(), error);
    if (!entries) return fail("plan: " + error);
    file.plan = std::move(*entries);
    for (PlanEntry& entry : file.plan)
        inDialogueOrder(entry);
    const Json& resumes = j.value("resumes", Json::array());
    if (!resumes.is_array()) return fail("\"resumes\" must be a list");
    for (const Json& r : resumes) {
        Resume resume;
        // Missing members become null and fail their type tests, so one message covers missing and
        // wrong ones alike.
        if (!r.is_object() || !wholeFrom(r.value("year", Json()), resume.year, -32768, 32767) ||
            !wholeFrom(r.value("random", Json()), resume.randomSeed, 0, 0xffffffffLL) ||
            !realFrom(r.value("fertilizerDivisor", Json()), resume.fertilizerDivisor) ||
            !r.value("savedGame", Json()).is_string())
            return fail("a resume needs its year, random, fertilizerDivisor and savedGame");
        resume.savedGame = r["savedGame"].get<std::string>();
        // A saved game from elsewhere may stand at any year, 0 or below too.
        if (resume.year > static_cast<int>(file.plan.size()) + 1)
            return fail("a resume beyond the plan's years");
        file.resumes.push_back(std::move(resume));
    }
    if (!file.clock && file.resumes.empty()) return fail("neither a new game nor a resume");
    if (j.contains("lastSave")) {
        const Json& s = j["lastSave"];
        LastSave save;
        if (!s.is_object() || !wholeFrom(s.value("year", Json()), save.year, -32768, 32767) ||
            !s.value("check", Json()).is_string())
            return fail("\"lastSave\" needs its year and check");
        save.check = s["check"].get<std::string>();
        // The upper bound is the number of resumes just read, so this has to follow their loop. A
        // missing count is taken as 0.
        if (!wholeFrom(s.value("resumesBefore", Json(0)), save.resumesBefore, 0,
                       static_cast<long long>(file.resumes.size())))
            return fail("\"lastSave\" names more resumes than the file holds");
        std::optional<PlanEntry> planned = entryFrom(s.value("planned", Json::object()), error);
        if (!planned) return fail("lastSave: " + error);
        save.planned = std::move(*planned);
        file.lastSave = std::move(save);
    }
    return file;
}

} // namespace

std::string decisionsFileName(std::string_view playerName) {
    return std::string(playerName) + ".plan.json";
}

std::string clockText(const TimeOfDay& t) {
    char text[16];
    const int parts[4] = {t.hours, t.minutes, t.seconds, t.hundredths};
    const char separators[4] = {':', ':', '.', '\0'};
    char* p = text;
    // Each part gives its last two digits, so the text is always 11 characters and fits the
    // buffer: 7, 5, 9 and 3 give "07:05:09.03". The zero separator after the hundredths adds
    // nothing.
    for (int i = 0; i < 4; ++i) {
        *p++ = static_cast<char>('0' + parts[i] / 10 % 10);
        *p++ = static_cast<char>('0' + parts[i] % 10);
        if (separators[i]) *p++ = separators[i];
    }
    return std::string(text, p);
}

std::string realText(Real value) {
    return shortestText(value);
}

std::string bytesCheck(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : bytes) {
        // Without the cast a char above 127 could be negative and flip the upper bits of the hash
        // too, giving another check for the same bytes.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text(16, '0');
    // Filled from the last digit backwards, so that leading zeros stay and the length is always
    // 16.
    for (int i = 15; i >= 0; --i, hash >>= 4)
        text[static_cast<std::size_t>(i)] = kHex[hash & 15];
    return text;
}

std::string decisionsFileText(const DecisionsFile& file) {
    std::string out = "{\n  \"format\": " + jsonString(kFormat) +
                      ",\n  \"version\": " + std::to_string(kVersion) + ",\n";
    if (file.clock) out += "  \"clock\": " + jsonString(clockText(*file.clock)) + ",\n";
    if (file.temperatureClock)
        out += "  \"temperatureClock\": " + jsonString(clockText(*file.temperatureClock)) + ",\n";
    // Written only beside a clock, because the parser refuses it otherwise. A divisor equal to
    // Real() can be left out, as the parser starts from that value.
    if (file.clock && file.fertilizerDivisor != Real())
        out += "  \"fertilizerDivisor\": " + realText(file.fertilizerDivisor) + ",\n";
    // One line a year, so that the file reads as a table of the years.
    out += "  \"plan\": [";
    for (std::size_t i = 0; i < file.plan.size(); ++i)
        out += std::string(i == 0 ? "\n" : ",\n") + "    " + entryText(file.plan[i]);
    out += file.plan.empty() ? "],\n" : "\n  ],\n";
    out += "  \"resumes\": [";
    for (std::size_t i = 0; i < file.resumes.size(); ++i) {
        const Resume& r = file.resumes[i];
        out += std::string(i == 0 ? "\n" : ",\n") + "    {\"year\": " + std::to_string(r.year) +
               ", \"random\": " + std::to_string(r.randomSeed) +
               ", \"fertilizerDivisor\": " + realText(r.fertilizerDivisor) +
               ",\n     \"savedGame\": " + jsonString(r.savedGame) + "}";
    }
    out += file.resumes.empty() ? "]" : "\n  ]";
    // The last save is optional, so its comma stands in front of it; JSON allows none before the
    // closing brace.
    if (file.lastSave)
        out += ",\n  \"lastSave\": {\"year\": " + std::to_string(file.lastSave->year) +
               ", \"resumesBefore\": " + std::to_string(file.lastSave->resumesBefore) +
               ", \"planned\": " + entryText(file.lastSave->planned) +
               ", \"check\": " + jsonString(file.lastSave->check) + "}";
    return out + "\n}\n";
}

std::optional<DecisionsFile> parseDecisionsFile(std::string_view text, std::string& error) {
    // With exceptions turned off, bad syntax comes back as a discarded value.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    return fromJson(j, error);
}

PlanEntry changedDecisions(const VillageState& before, const VillageState& after) {
    PlanEntry entry;
    // `made` is the state that the decisions found so far produce from `before`. The first pass
    // stores those whose typed number differs; the second builds on that result.
    VillageState made = before;
    // Indexed by the decision's own value, which therefore has to stay below the number of rules.
    std::array<bool, kDecisions.size()> taken{};
    for (const DecisionRule& rule : kDecisions) {
        const Real typed = rule.typed(after);
        if (rule.typed(before) == typed) continue;
        rule.store(made, typed);
        entry.push_back({rule.decision, typed});
        taken[static_cast<std::size_t>(rule.decision)] = true;
    }
    for (const DecisionRule& rule : kDecisions) {
        if (taken[static_cast<std::size_t>(rule.decision)]) continue;
        // The number is the same before and after, so only a trial on a copy shows whether storing
        // it still matters. If the copy equals `made`, the decision is left out of the entry.
        VillageState tried = made;
        rule.store(tried, rule.typed(after));
        if (tried == made) continue;
        made = std::move(tried);
        entry.push_back({rule.decision, rule.typed(after)});
    }
    // The dialogues' order, as a plan lists them.
    std::sort(entry.begin(), entry.end(),
              [](const PlannedValue& a, const PlannedValue& b) { return a.decision < b.decision; });
    return entry;
}

} // namespace kesu
