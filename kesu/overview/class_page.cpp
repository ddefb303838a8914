#include "kesu/overview/class_page.h"

#include "kesu/overview/ending.h"
#include "kesu/overview/line_chart.h"

#include <array>

namespace kesu {

namespace {

constexpr std::array<ProtocolField, 5> kCharted = {ProtocolField::inhabitants, ProtocolField::herd,
                                                   ProtocolField::harvest, ProtocolField::money,
                                                   ProtocolField::rain};
constexpr std::array<ProtocolField, 4> kFinal = {ProtocolField::inhabitants, ProtocolField::herd,
                                                 ProtocolField::harvest, ProtocolField::money};

constexpr const char* kStyle = R"(
body { font-family: "DejaVu Sans", Arial, sans-serif; color: #111; margin: 1.5em; }
h1 { font-size: 1.6em; margin: 0 0 .4em; }
h2 { font-size: 1.25em; margin: 1.4em 0 .5em; border-bottom: 1px solid #999; }
table { border-collapse: collapse; margin: .5em 0; }
th, td { border: 1px solid #999; padding: .25em .7em; }
th { background: #dde6f0; text-align: left; }
td.number { text-align: right; font-variant-numeric: tabular-nums; }
th.sortable { cursor: pointer; }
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
@page { size: A4; margin: 12mm; }
@media print {
  body { margin: 0; font-size: 10pt; }
  .charts { grid-template-columns: 1fr 1fr; }
  th::after { content: none !important; }
  section.game { break-before: page; }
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
        : a.cells[column].textContent.localeCompare(b.cells[column].textContent, "de");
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
  var wanted = /^#sort=(-?)(\d+)$/.exec(location.hash);
  if (wanted && Number(wanted[2]) < heads.length) sortBy(Number(wanted[2]), wanted[1] === "-");
})();
)";

std::string chartTitle(ProtocolField f) {
    const ProtocolColumn& c = kProtocolColumns[index(f)];
    return c.unit.empty() ? std::string(c.heading)
                          : std::string(c.heading) + " (" + std::string(c.unit) + ")";
}

// Each game keeps its colour in every chart.
ChartSeries seriesOf(const ProtocolGame& game, std::size_t colour, ProtocolField f) {
    ChartSeries s{game.name, colour, {}};
    for (const ProtocolYear& y : game.years)
        s.points.push_back({y.value(ProtocolField::year), y.value(f)});
    return s;
}

std::string charts(const std::vector<std::size_t>& shown, const std::vector<ProtocolGame>& games) {
    std::string html = "<div class=\"charts\">\n";
    for (ProtocolField f : kCharted) {
        std::vector<ChartSeries> series;
        for (std::size_t k : shown)
            series.push_back(seriesOf(games[k], k, f));
        html += "<figure>" + lineChart(chartTitle(f), series) + "</figure>\n";
    }
    return html + "</div>\n";
}

// The protocol's own digits, exact however long; the script sorts by them too.
std::string numberCell(const std::string& text) {
    return "<td class=\"number\" data-value=\"" + escapeHtml(text) + "\">" + groupedDigits(text) +
           "</td>";
}

std::string swatch(std::size_t k) {
    return "<span class=\"swatch\" style=\"background:" + std::string(seriesColour(k)) +
           "\"></span>";
}

} // namespace

std::string classPage(const std::vector<ProtocolGame>& games,
                      const std::vector<FileWarning>& warnings) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title>Klassenübersicht kesu</title>\n<style>" +
                       std::string(kStyle) + "</style>\n</head>\n<body>\n";
    html += "<h1>Klassenübersicht kesu</h1>\n";
    html += "<p>" + std::to_string(games.size()) + (games.size() == 1 ? " Spiel" : " Spiele") +
            " aus ihren Chroniken.</p>\n";
    if (!warnings.empty()) {
        html += "<section class=\"warnings\" id=\"warnungen\">\n<h2>Warnungen</h2>\n<ul>\n";
        for (const FileWarning& w : warnings)
            html +=
                "<li><code>" + escapeHtml(w.file) + "</code>: " + escapeHtml(w.text) + "</li>\n";
        html += "</ul>\n</section>\n";
    }

    html += "<table id=\"spiele\">\n<thead><tr><th>Spiel</th><th>Jahre</th><th>Ende</th>";
    for (ProtocolField f : kFinal)
        html += "<th>" + escapeHtml(chartTitle(f)) + "</th>";
    html += "</tr></thead>\n<tbody>\n";
    for (std::size_t k = 0; k < games.size(); ++k) {
        const ProtocolGame& g = games[k];
        const ProtocolYear& last = g.years.back();
        html += "<tr><td>" + swatch(k) + escapeHtml(g.name) + "</td>" +
                numberCell(last.text(ProtocolField::year)) + "<td>" +
                std::string(endingNameGerman(endingOf(g.years))) + "</td>";
        for (ProtocolField f : kFinal)
            html += numberCell(last.text(f));
        html += "</tr>\n";
    }
    html += "</tbody>\n</table>\n";

    if (!games.empty()) {
        std::vector<std::size_t> all;
        for (std::size_t k = 0; k < games.size(); ++k)
            all.push_back(k);
        html += "<section class=\"class\">\n<h2>Die ganze Klasse</h2>\n<ul class=\"legend\">\n";
        for (std::size_t k = 0; k < games.size(); ++k)
            html += "<li>" + swatch(k) + escapeHtml(games[k].name) + "</li>\n";
        html += "</ul>\n" + charts(all, games) + "</section>\n";
    }
    for (std::size_t k = 0; k < games.size(); ++k) {
        const ProtocolGame& g = games[k];
        html += "<section class=\"game\">\n<h2>" + swatch(k) + escapeHtml(g.name) + ": " +
                groupedDigits(g.years.back().text(ProtocolField::year)) + " Jahre, " +
                std::string(endingNameGerman(endingOf(g.years))) + "</h2>\n";
        // Each game keeps its colour of the class charts.
        ProtocolGame alone = g;
        std::vector<ChartSeries> unused;
        html += charts({k}, games) + "</section>\n";
    }
    html += "<script>" + std::string(kScript) + "</script>\n</body>\n</html>\n";
    return html;
}

} // namespace kesu
