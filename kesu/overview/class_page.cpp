/*
 * Builds the report by appending to one string from top to bottom: head and style, warnings, table
 * of last-year values, class charts, one section for each game, then the script. A game is known
 * throughout by its position in the games vector. That number picks its colour and dashes and is
 * written as data-game on table rows, legend items and chart lines, which is how the script finds
 * what belongs together. The language is chosen once as a PageTexts and handed down by reference.
 * Nothing is kept between calls.
 */
#include "kesu/overview/class_page.h"

#include "kesu/overview/decisions_table.h"
#include "kesu/overview/ending.h"
#include "kesu/overview/line_chart.h"

#include <algorithm>
#include <array>

namespace kesu {

namespace {

// The order here is the order of the charts in every section. Rain is charted but has no column in
// the table, so the two lists are kept apart. The array size must match the list: with too few
// entries the rest would silently become the enumerator of value 0.
constexpr std::array<ProtocolField, 5> kCharted = {ProtocolField::inhabitants, ProtocolField::herd,
                                                   ProtocolField::harvest, ProtocolField::money,
                                                   ProtocolField::rain};
// Both the head and the rows of the table loop over this list, which keeps cells under their
// headings. They are columns 3 to 6 for the script, after name, years and ending, so a change here
// also changes what "#sort=N" means for the columns behind it.
constexpr std::array<ProtocolField, 4> kFinal = {ProtocolField::inhabitants, ProtocolField::herd,
                                                 ProtocolField::harvest, ProtocolField::money};

// The page's words in the two languages of the games' data.
struct PageTexts {
    // Goes into the html element's lang attribute, which the script reads back as the locale for
    // comparing text cells when it sorts.
    const char* lang;
    const char* title;
    // The leading space matters: the count is put directly in front, as in "1 game" or "12 games".
    const char* oneGame;
    const char* manyGames;
    const char* fromProtocols;
    const char* warnings;
    const char* gameHeading;
    const char* years;
    const char* endingHeading;
    const char* wholeClass;
    // Joins the number of years to the ending in a game's heading, as in "12 years, still
    // running", so it carries its own spaces and comma.
    const char* yearsOf;
    // The label under the year axis of the charts. lineChart escapes it, whereas most of the other
    // texts here go into the page as they stand and must already be valid HTML.
    const char* year;
    const char* pick;
};
// Filled by position: every member is a const char*, so two swapped lines would still compile and
// only show up as wrong words on the page. A new member needs its text at the same place in both
// languages.
constexpr PageTexts kGerman = {
    "de",
    "Klassenübersicht kesu",
    " Spiel",
    " Spiele",
    " aus ihren Chroniken.",
    "Warnungen",
    "Spiel",
    "Jahre",
    "Ende",
    "Die ganze Klasse",
    " Jahre, ",
    "Jahr",
    "Auf ein Spiel in der Tabelle oder der Legende zeigen oder klicken (oder die Legende mit "
    "Tab und den Pfeiltasten durchgehen, Eingabe hält ein Spiel fest): seine Linien stehen "
    "vorn, die anderen grau."};
// The address of this object is also the test for English (&t == &kEnglish). A PageTexts must
// therefore be passed on by reference, since a copy would be taken for German.
constexpr PageTexts kEnglish = {
    "en",
    "Class overview kesu",
    " game",
    " games",
    " from their records.",
    "Warnings",
    "Game",
    "Years",
    "Ending",
    "The whole class",
    " years, ",
    "Year",
    "Point at or click a game in the table or the legend (or go through the legend with Tab "
    "and the arrow keys, Enter keeps a game): its lines come to the front, the others turn "
    "grey."};

// The raw string leaves the CSS escapes such as \25B2 for the browser to decode. The class names
// are shared with the markup written below, with lineChart and with the script, so a renamed class
// has to change in all of them. The picked rules grey only lines inside the section that the
// script marks, and --lit is the colour it copies from a line's stroke attribute.
constexpr const char* kStyle = R"(
body { font-family: "DejaVu Sans", Arial, sans-serif; color: #111; margin: 1.5em; }
h1 { font-size: 1.6em; margin: 0 0 .4em; }
h2 { font-size: 1.25em; margin: 1.4em 0 .5em; border-bottom: 1px solid #999; }
table { border-collapse: collapse; margin: .5em 0; }
th, td { border: 1px solid #999; padding: .25em .7em; }
th { background: #dde6f0; text-align: left; }
td.number { text-align: right; font-variant-numeric: tabular-nums; }
th.sortable { cursor: pointer; }
table.decisions { margin-top: 1em; font-size: .85em; }
table.decisions td.changed { background: #fff2c2; }
th[aria-sort="ascending"]::after { content: " \25B2"; }
th[aria-sort="descending"]::after { content: " \25BC"; }
.swatch { display: inline-block; width: 1.6em; height: .35em; margin-right: .4em;
          vertical-align: middle; }
.charts { display: grid; grid-template-columns: repeat(auto-fill, minmax(24em, 1fr)); gap: .8em; }
figure { margin: 0; break-inside: avoid; }
svg.chart { width: 100%; height: auto; }
svg .title { font-size: 16px; font-weight: bold; fill: #111; }
svg .scale, svg .axis { font-size: 12px; fill: #333; }
svg .grid { stroke: #ddd; }
svg .zero { stroke: #777; }
svg .tick, svg .frame { stroke: #666; fill: none; }
svg .series { fill: none; stroke-width: 2.2; }
.legend { list-style: none; padding: 0; display: flex; flex-wrap: wrap; gap: .3em 1.4em; }
.warnings { border: 2px solid #c0392b; background: #fdecea; padding: .4em 1em; }
.pick { color: #444; font-size: .9em; }
tr[data-game], .legend li { cursor: pointer; }
.legend li:focus-visible { outline: 3px solid #1f5fa8; outline-offset: 2px; }
tr.lit td, .legend li.lit { background: #fff3c4; }
.picked .series { stroke: #c8c8c8 !important; stroke-width: 1.2; }
.picked .series.lit { stroke-width: 3.5; }
.picked .series.lit { stroke: var(--lit) !important; }
@page { size: A4; margin: 12mm; }
@media print {
  body { margin: 0; font-size: 10pt; }
  .charts { grid-template-columns: 1fr 1fr; }
  th::after { content: none !important; }
  section.game { break-before: page; }
  body.class-only section.game, .pick { display: none; }
  th { background: #dde6f0; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  .swatch, .warnings { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
)";

// Sorting by a click on a heading (or Enter on it); "#sort=N" or "#sort=-N" in
// the address sorts by column N on opening. Without scripts the table stands
// in the order of the files.
constexpr const char* kScript = R"(
(function () {
  var table = document.getElementById("spiele");
  if (!table) return;
  var heads = table.tHead.rows[0].cells;
  function key(row, column) { return row.cells[column].getAttribute("data-value"); }
  function sortBy(column, descending) {
    var body = table.tBodies[0];
    var rows = Array.prototype.slice.call(body.rows);
    rows.sort(function (a, b) {
      var x = key(a, column), y = key(b, column);
      var order = x !== null && y !== null ? parseFloat(x) - parseFloat(y)
        : a.cells[column].textContent.localeCompare(b.cells[column].textContent,
                                                    document.documentElement.lang);
      return descending ? -order : order;
    });
    rows.forEach(function (row) { body.appendChild(row); });
    for (var i = 0; i < heads.length; i++)
      heads[i].setAttribute("aria-sort",
        i === column ? (descending ? "descending" : "ascending") : "none");
  }
  Array.prototype.forEach.call(heads, function (head, column) {
    head.classList.add("sortable");
    head.tabIndex = 0;
    head.setAttribute("aria-sort", "none");
    head.addEventListener("click", function () {
      sortBy(column, head.getAttribute("aria-sort") === "ascending");
    });
    head.addEventListener("keydown", function (e) {
      if (e.key === "Enter" || e.key === " ") { e.preventDefault(); head.click(); }
    });
  });
  // One game at a time stands out in the class charts: pointed at, or clicked to keep it.
  var kept = null, section = document.querySelector("section.class");
  function light(game) {
    Array.prototype.forEach.call(document.querySelectorAll(".lit"), function (e) {
      e.classList.remove("lit");
    });
    if (section) section.classList.toggle("picked", game !== null);
    if (game === null) return;
    Array.prototype.forEach.call(document.querySelectorAll('[data-game="' + game + '"]'),
      function (e) {
        e.classList.add("lit");
        if (e.tagName.toLowerCase() === "polyline") {
          e.style.setProperty("--lit", e.getAttribute("stroke"));
          e.parentNode.appendChild(e);
        }
      });
  }
  Array.prototype.forEach.call(document.querySelectorAll("tr[data-game], .legend li"),
    function (e) {
      var game = e.getAttribute("data-game");
      e.addEventListener("mouseenter", function () { light(game); });
      e.addEventListener("mouseleave", function () { light(kept); });
      e.addEventListener("click", function () {
        kept = kept === game ? null : game;
        light(kept);
        Array.prototype.forEach.call(document.querySelectorAll(".legend li"), function (li) {
          li.setAttribute("aria-pressed", String(li.getAttribute("data-game") === kept));
        });
      });
    });
  // The legend by keyboard, one Tab stop however large the class: the arrows
  // go from game to game, lighting each; Enter or Space keeps it.
  var items = Array.prototype.slice.call(document.querySelectorAll(".legend li"));
  Array.prototype.forEach.call(document.querySelectorAll(".legend"), function (ul) {
    ul.setAttribute("role", "toolbar");
    var heading = section && section.querySelector("h2");
    if (heading) ul.setAttribute("aria-label", heading.textContent);
  });
  items.forEach(function (li, k) {
    li.tabIndex = k === 0 ? 0 : -1;
    li.setAttribute("role", "button");
    li.setAttribute("aria-pressed", "false");
    li.addEventListener("focus", function () { light(li.getAttribute("data-game")); });
    li.addEventListener("blur", function () { light(kept); });
    li.addEventListener("keydown", function (e) {
      var to = { ArrowRight: k + 1, ArrowDown: k + 1, ArrowLeft: k - 1, ArrowUp: k - 1,
                 Home: 0, End: items.length - 1 }[e.key];
      if (e.key === "Enter" || e.key === " ") { e.preventDefault(); li.click(); return; }
      if (to === undefined) return;
      e.preventDefault();
      to = Math.max(0, Math.min(items.length - 1, to));
      li.tabIndex = -1;
      items[to].tabIndex = 0;
      items[to].focus();
    });
  });
  var wanted = /^#sort=(-?)(\d+)$/.exec(location.hash);
  if (wanted && Number(wanted[2]) < heads.length) sortBy(Number(wanted[2]), wanted[1] === "-");
})();
)";

// Returns plain text such as "heading (unit)", or the bare heading when the column has no unit.
// Escaping is left to the users, classPage for the table head and lineChart for its title; doing
// it here as well would show "&amp;" to the reader.
std::string chartTitle(ProtocolField f, bool english) {
    const ProtocolColumn& c = kProtocolColumns[index(f)];
    const std::string_view heading = english ? c.headingEnglish : c.heading;
    const std::string_view unit = english ? c.unitEnglish : c.unit;
    return unit.empty() ? std::string(heading)
                        : std::string(heading) + " (" + std::string(unit) + ")";
}

// Judges the ending from the year lines alone, so the table and the heading of a game's own
// section agree.
std::string_view endingText(const std::vector<ProtocolYear>& years, bool english) {
    return english ? endingName(endingOf(years)) : endingNameGerman(endingOf(years));
}

// Each game keeps its colour in every chart.
ChartSeries seriesOf(const ProtocolGame& game, std::size_t colour, ProtocolField f) {
    // The colour is the game's index, not its place within one chart; lineChart also writes it out
    // as data-game.
    ChartSeries s{game.name, colour, {}};
    // One point for each year line, in file order. Values that cannot be drawn are passed on too,
    // because lineChart decides what to skip and what to hold at the edge.
    for (const ProtocolYear& y : game.years)
        s.points.push_back({y.value(ProtocolField::year), y.value(f)});
    return s;
}

// The entries of shown are indices into games, and each serves both to fetch the game and to
// colour it. With shown = {2}, each chart has a single line, in the same colour as game 2 has in
// the class charts. The indices are not checked here.
std::string charts(const std::vector<std::size_t>& shown, const std::vector<ProtocolGame>& games,
                   const PageTexts& t) {
    const bool english = &t == &kEnglish;
    std::string html = "<div class=\"charts\">\n";
    for (ProtocolField f : kCharted) {
        std::vector<ChartSeries> series;
        for (std::size_t k : shown)
            series.push_back(seriesOf(games[k], k, f));
        // The title is handed over unescaped because lineChart escapes it, both for the visible
        // text and for the aria-label.
        html += "<figure>" + lineChart(chartTitle(f, english), series, t.year) + "</figure>\n";
    }
    return html + "</div>\n";
}

// The protocol's own digits, exact however long; the script sorts by them too.
std::string numberCell(const std::string& text) {
    // The value is written twice: plain in data-value for parseFloat, and grouped for the reader.
    // For "1234567" the cell shows thin spaces between the groups, at which parseFloat would stop
    // and read just 1.
    return "<td class=\"number\" data-value=\"" + escapeHtml(text) + "\">" + groupedDigits(text) +
           "</td>";
}

// The line's colour, and its dashes where it has them.
std::string swatch(std::size_t k) {
    // A CSS box cannot take an SVG dash pattern, so dashes are imitated by a repeating gradient:
    // colour for the length of the dash, then transparent up to the end of the period.
    const std::string colour = seriesColour(k);
    const std::string_view dashes = seriesDashes(k);
    std::string background = colour;
    if (!dashes.empty()) {
        // The first dash and gap of the pattern.
        const std::string dash(dashes.substr(0, dashes.find(' ')));
        // For "10 3 2 3" the dash is "10", the rest "3 2 3" and the gap "3", giving colour up to
        // 10px and transparent up to 13px. For "8 4" no space is left in the rest, so substr takes
        // all of it, "4". Every pattern needs at least two whole numbers separated by one space,
        // or std::stoi would throw or read the wrong part.
        std::string_view rest = dashes.substr(dashes.find(' ') + 1);
        const std::string gap(rest.substr(0, rest.find(' ')));
        const int on = std::stoi(dash), period = on + std::stoi(gap);
        background = "repeating-linear-gradient(90deg," + colour + " 0 " + std::to_string(on) +
                     "px,transparent " + std::to_string(on) + "px " + std::to_string(period) +
                     "px)";
    }
    return "<span class=\"swatch\" style=\"background:" + background + "\"></span>";
}

} // namespace

// Each game needs at least one year line, because its last one is read with back(). An empty games
// vector is fine: the table then has a head without rows, and the class section is left out.
std::string classPage(const std::vector<ProtocolGame>& games,
                      const std::vector<FileWarning>& warnings, const ReportOptions& options) {
    const PageTexts& t = options.language == ReportLanguage::english ? kEnglish : kGerman;
    const bool english = &t == &kEnglish;
    // Escaped once here, then used as it is for both the title element and the h1.
    const std::string title = escapeHtml(options.title.empty() ? t.title : options.title);
    // classOnly merely sets a class on the body. The sections of the single games are still
    // written and visible on screen; the print rules of the style sheet hide them.
    std::string html = "<!DOCTYPE html>\n<html lang=\"" + std::string(t.lang) +
                       "\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title>" +
                       title + "</title>\n<style>" + std::string(kStyle) + "</style>\n</head>\n" +
                       (options.classOnly ? "<body class=\"class-only\">\n" : "<body>\n");
    html += "<h1>" + title + "</h1>\n";
    // The singular is for exactly one game, so an empty class reads "0 games".
    html += "<p>" + std::to_string(games.size()) + (games.size() == 1 ? t.oneGame : t.manyGames) +
            t.fromProtocols + "</p>\n";
    if (!warnings.empty()) {
        html += "<section class=\"warnings\" id=\"warnungen\">\n<h2>" + std::string(t.warnings) +
                "</h2>\n<ul>\n";
        for (const FileWarning& w : warnings)
            html +=
                "<li><code>" + escapeHtml(w.file) + "</code>: " + escapeHtml(w.text) + "</li>\n";
        html += "</ul>\n</section>\n";
    }

    // The script finds the table by this id. It sorts by cell position, so the headings must stand
    // in the same order as the cells written for each row below.
    html += "<table id=\"spiele\">\n<thead><tr><th>" + std::string(t.gameHeading) + "</th><th>" + t.years +
            "</th><th>" + t.endingHeading + "</th>";
    for (ProtocolField f : kFinal)
        html += "<th>" + escapeHtml(chartTitle(f, english)) + "</th>";
    // The weather is known only from decisions files: a class without any
    // gets no column of empty cells.
    const bool anyWeather = std::any_of(games.begin(), games.end(), [](const ProtocolGame& g) {
        return !gameWeather(g).empty();
    });
    // The optional column comes last, so that the numbers of the others in "#sort=N" are the same
    // with and without it.
    if (anyWeather) html += "<th>" + std::string(weatherHeading(english)) + "</th>";
    html += "</tr></thead>\n<tbody>\n";
    for (std::size_t k = 0; k < games.size(); ++k) {
        const ProtocolGame& g = games[k];
        // The last year line supplies the final figures of the row, and its year is shown as the
        // length of the game.
        const ProtocolYear& last = g.years.back();
        // The name and ending cells have no data-value, which makes the script compare them as
        // text; cells from numberCell are compared as numbers.
        html += "<tr data-game=\"" + std::to_string(k) + "\"><td>" + swatch(k) +
                escapeHtml(g.name) + "</td>" + numberCell(last.textOf(ProtocolField::year)) + "<td>" +
                std::string(endingText(g.years, english)) + "</td>";
        for (ProtocolField f : kFinal)
            html += numberCell(last.textOf(f));
        // A game of unknown weather still gets its cell, though an empty one, since the script
        // reads a cell of every row in the column it sorts by.
        if (anyWeather) html += "<td>" + escapeHtml(gameWeather(g)) + "</td>";
        html += "</tr>\n";
    }
    html += "</tbody>\n</table>\n" + weatherSummary(games, english);

    // Without games there would be nothing to draw but empty axes.
    if (!games.empty()) {
        std::vector<std::size_t> all;
        for (std::size_t k = 0; k < games.size(); ++k)
            all.push_back(k);
        // The script looks for section.class and sets "picked" on it while a game stands out. The
        // charts of the single games lie outside this section, so their lines are not greyed.
        html += "<section class=\"class\">\n<h2>" + std::string(t.wholeClass) +
                "</h2>\n<p class=\"pick\">" + t.pick + "</p>\n<ul class=\"legend\">\n";
        // The legend follows the order of the games, and the script's arrow keys move through it
        // in that order.
        for (std::size_t k = 0; k < games.size(); ++k)
            html += "<li data-game=\"" + std::to_string(k) + "\">" + swatch(k) +
                    escapeHtml(games[k].name) + "</li>\n";
        html += "</ul>\n" + charts(all, games, t) + "</section>\n";
    }
    for (std::size_t k = 0; k < games.size(); ++k) {
        const ProtocolGame& g = games[k];
        // Each game keeps its colour of the class charts.
        html += "<section class=\"game\">\n<h2>" + swatch(k) + escapeHtml(g.name) + ": " +
                groupedDigits(g.years.back().textOf(ProtocolField::year)) + t.yearsOf +
                std::string(endingText(g.years, english)) + "</h2>\n";
        // The braces make a vector holding the one index k, not a vector of k elements.
        // decisionsTable returns an empty string for a game without a decisions file, so the
        // section then ends with the charts.
        html += charts({k}, games, t) + decisionsTable(g, english) + "</section>\n";
    }
    // The script comes after all the elements it looks up, so it can run at once without waiting
    // for a load event. Its text must not contain a closing script tag, which would end it early.
    html += "<script>" + std::string(kScript) + "</script>\n</body>\n</html>\n";
    return html;
}

} // namespace kesu
