/*
 * Turns the decisions read for a game into page fragments: its weather as text, a sentence
 * comparing the weather of the class, and a table by year. gameWeather is the base of the first
 * two, and its empty string means "unknown" to weatherSummary and to the class page alike. The
 * table takes two passes over the plan, one to find the columns in use and one to write the rows.
 */
#include "kesu/overview/decisions_table.h"

#include "kesu/overview/line_chart.h"
#include "runtime/numtext.h"

#include <array>
#include <map>

namespace kesu {

namespace {

// Plain text, escaped when the heading is written. The labels are found by the decision's number,
// so their order must follow kDecisions.
struct DecisionLabel {
    const char* german;
    const char* english;
};
// In the order of the decisions table.
constexpr std::array<DecisionLabel, kDecisions.size()> kLabels = {{
    {"Tiere kaufen", "animals bought"},
    {"Tiere verkaufen", "animals sold"},
    {"Schlachtrate", "slaughter rate"},
    {"Jagd %", "hunting %"},
    {"Brunnen +/-", "wells +/-"},
    {"Korn kaufen", "grain bought"},
    {"Korn verkaufen", "grain sold"},
    {"Familienplanung", "family planning"},
    {"Medizin %", "health care %"},
    {"Traktor", "tractor"},
    {"Kornsilo", "grain store"},
    {"Fleischlager", "meat store"},
    {"Motorpumpe", "motor pump"},
    {"Silo-Umbau", "grain store conversion"},
    {"Lager-Umbau", "meat store conversion"},
    {"Dünger", "fertilizer"},
    {"Fleisch verkaufen", "meat sold"},
    {"Diesel (1000 l)", "diesel (1000 l)"},
}};

std::string valueText(Real v) {
    return escapeHtml(shortestText(v));
}

} // namespace

// Both the decisions and the clock inside them may be absent, and they are tested in that order
// before the clock is read.
std::string gameWeather(const ProtocolGame& game) {
    return game.decisions && game.decisions->clock ? kesu::clockText(*game.decisions->clock) : "";
}

const char* weatherHeading(bool english) {
    return english ? "Weather" : "Wetter";
}

std::string weatherSummary(const std::vector<ProtocolGame>& games, bool english) {
    // Keyed by the weather text, so the number of entries is the number of different times. The
    // counts themselves are not shown.
    std::map<std::string, int> times;
    int unknown = 0;
    for (const ProtocolGame& g : games) {
        const std::string w = gameWeather(g);
        if (w.empty())
            ++unknown;
        else
            ++times[w];
    }
    // With no known time there is nothing to compare, so the paragraph is dropped altogether,
    // whatever the number of unknown games.
    if (times.empty()) return "";
    std::string text;
    if (times.size() == 1)
        text = english ? "Weather: the same in every game with a decisions file (" +
                             times.begin()->first + ")."
                       : "Wetter: in allen Spielen mit Entscheidungsdatei gleich (" +
                             times.begin()->first + ").";
    else
        text = english ? "Weather: different (" + std::to_string(times.size()) +
                             " times of day): the games are not played in the same years."
                       : "Wetter: verschieden (" + std::to_string(times.size()) +
                             " Uhrzeiten): die Spiele haben nicht dieselben Jahre.";
    if (unknown > 0)
        text += english ? " Unknown for " + std::to_string(unknown) + " without one."
                        : " Unbekannt bei " + std::to_string(unknown) + " ohne.";
    return "<p class=\"weather\">" + escapeHtml(text) + "</p>\n";
}

std::string decisionsTable(const ProtocolGame& game, bool english) {
    if (!game.decisions) return "";
    const kesu::Plan& plan = game.decisions->plan;
    // Starts all false. A decision gets a column only if some year sets it, and the head and rows
    // both test this array, which keeps them aligned.
    std::array<bool, kDecisions.size()> used{};
    for (const kesu::PlanEntry& entry : plan)
        for (const kesu::PlannedValue& p : entry)
            used[static_cast<std::size_t>(p.decision)] = true;
    std::string html = "<table class=\"decisions\">\n<caption>" +
                       std::string(english ? "Decisions by year (changed ones marked \u25CF)"
                                           : "Entscheidungen je Jahr (geänderte mit \u25CF)") +
                       "</caption>\n<thead><tr><th>" + (english ? "Year" : "Jahr") + "</th>";
    for (std::size_t d = 0; d < kDecisions.size(); ++d)
        if (used[d])
            html += "<th>" + escapeHtml(english ? kLabels[d].english : kLabels[d].german) + "</th>";
    html += "</tr></thead>\n<tbody>\n";
    // The value in force for each decision, carried from row to row. It is empty until the first
    // change, and the cell stays blank until then.
    std::array<std::optional<Real>, kDecisions.size()> standing{};
    for (std::size_t year = 0; year < plan.size(); ++year) {
        // Made anew for each year. If a year lists a decision twice, the later entry wins.
        std::array<std::optional<Real>, kDecisions.size()> changed{};
        for (const kesu::PlannedValue& p : plan[year])
            changed[static_cast<std::size_t>(p.decision)] = p.value;
        // The decisions typed in year N are those for the step from N to N + 1.
        html += "<tr><td class=\"number\">" + std::to_string(year + 1) + "</td>";
        for (std::size_t d = 0; d < kDecisions.size(); ++d) {
            if (!used[d]) continue;
            if (changed[d]) {
                html += "<td class=\"number changed\"><strong>" + valueText(*changed[d]) +
                        "</strong> \u25CF</td>";
                // An ordinary decision set to 5 in year 1 and untouched in year 2 shows a marked
                // 5, then a plain 5. A one-off is not stored, so its cell in year 2 is blank.
                if (!kDecisions[d].oneOff) standing[d] = changed[d];
            } else {
                html += "<td class=\"number\">" + (standing[d] ? valueText(*standing[d]) : "") +
                        "</td>";
            }
        }
        html += "</tr>\n";
    }
    return html + "</tbody>\n</table>\n";
}

} // namespace kesu
