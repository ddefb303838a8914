/*
 * Turns files, folders and zips into a list of games and a list of warnings, each warning worded
 * in English and German. A path given to readPath goes through readFile to readBytes, which hands
 * zip archives to readZip and everything else to readProtocol; readZip calls itself for a zip
 * inside a zip. The steps share games_, warnings_, seen_ and the one unpackedBudget_, so the order
 * of reading matters: a repeated game is dropped in favour of the first, and decisions go to the
 * game added last. A fault leaves out one file or entry and the reading goes on. games(),
 * warnings() and language() work out their answers from what has been read so far.
 */
#include "kesu/overview/class_input.h"

#include "kesu/files/file_io.h"
#include "kesu/overview/line_chart.h"
#include "kesu/overview/zip_archive.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/quote.h"
#include "platform/text_case.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <map>

namespace kesu {

namespace fs = std::filesystem;

namespace {

// A class's zip of 1000 exports is a few megabytes.
constexpr std::size_t kZipSizeLimit = 64 * 1024 * 1024;
// A manifest above this size is not parsed and is handled like an unreadable one: the games stay,
// named without student or date.
constexpr std::size_t kManifestSizeLimit = 64 * 1024;
// A zip of exports holds zips; deeper nesting is no export.
constexpr int kZipDepth = 2;
// The limit handed to utf8Prefix for a student's name or a date.
constexpr std::size_t kManifestTextLimit = 80;

// Used for comparing only; the names shown to the user keep their own case.
std::string lower(std::string_view text) {
    return platform::asciiLower(text);
}

// Only `text` is lowered, so `end` must be given in lower case: "A.PKL" ends with ".pkl", but
// nothing ends with ".PKL".
bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && lower(text.substr(text.size() - end.size())) == end;
}

// The last part of a path inside a zip, without the extension.
std::string stemOf(std::string_view name) {
    // Both kinds of slash count as separators, whatever platform this runs on.
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    // Only the last extension goes: "a/b.c.pkl" gives "b.c". A name such as ".pkl" gives an empty
    // stem, for which readProtocol has a fallback.
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

// The name or the first four bytes suffice. An archive under another name is thus still opened,
// and a file named .zip that is none is reported as a faulty zip rather than as a faulty protocol.
bool isZip(const std::string& shown, const std::string& bytes) {
    return endsWith(shown, ".zip") || bytes.compare(0, 4, "PK\x03\x04") == 0;
}

// A manifest's text, as a name for the table: no control characters, not too long.
std::string manifestText(const nlohmann::json& manifest, const char* key) {
    // The caller has made sure that `manifest` is an object. A missing key or a value that is no
    // string gives "", which games() takes as nothing to add to the name.
    const auto it = manifest.find(key);
    if (it == manifest.end() || !it->is_string()) return "";
    return std::string(platform::utf8Prefix(utf8Name(it->get<std::string>()), kManifestTextLimit));
}

// Points at string literals, so it can be copied and returned freely and owns nothing.
struct FaultTexts {
    const char* english;
    const char* german;
};

// Words a fault for a whole zip or for one entry of it; readZip appends the file or entry name
// itself. The switch has no default, and noFault falls through to the empty pair at the end.
FaultTexts zipFaultTexts(ZipFault f) {
    switch (f) {
    case ZipFault::notZip:
        return {"no zip archive, or cut short", "kein Zip-Archiv oder unvollständig"};
    case ZipFault::damaged:
        return {"damaged", "beschädigt"};
    case ZipFault::unsupported:
        return {"encrypted or in a zip format that is not read here",
                "verschlüsselt oder in einem Zip-Format, das hier nicht gelesen wird"};
    case ZipFault::tooLarge:
        return {"larger than 4 MB", "größer als 4 MB"};
    case ZipFault::overBudget:
        return {"the zips read hold more than 64 MB of protocols",
                "die gelesenen Zips enthalten mehr als 64 MB Chroniken"};
    case ZipFault::badChecksum:
        return {"damaged (its checksum does not match)", "beschädigt (die Prüfsumme stimmt nicht)"};
    case ZipFault::noFault:
        break;
    }
    return {"", ""};
}

} // namespace

// Looks at no more than the first ten lines. "Year" must be a whole word after leading spaces: it
// is followed by a space, a carriage return or the end of the line, so "Yearly" does not match.
bool englishProtocolHeader(std::string_view protocol) {
    for (int line = 0; line < 10 && !protocol.empty(); ++line) {
        const std::size_t end = protocol.find('\n');
        std::string_view text = protocol.substr(0, end);
        const std::size_t word = text.find_first_not_of(' ');
        if (word != std::string_view::npos && text.substr(word, 4) == "Year" &&
            (text.size() == word + 4 || text[word + 4] == ' ' || text[word + 4] == '\r'))
            return true;
        // The last line has no line end; without this stop, end + 1 would wrap round to 0 and the
        // same line would be looked at again.
        if (end == std::string_view::npos) break;
        protocol.remove_prefix(end + 1);
    }
    return false;
}

// Both wordings are kept because language() may still change with the next protocol read;
// warnings(language) picks one at the end.
void ClassInput::warn(const std::string& file, std::string english, std::string german) {
    warnings_.push_back({file, std::move(english), std::move(german)});
}

void ClassInput::leaveOut(const std::string& file, const std::string& english,
                          const std::string& german) {
    // This only records the warning. Leaving the file out is up to the caller, which returns or
    // moves on without adding a game.
    warn(file, english + "; left out", german + " \u2013 nicht aufgenommen");
}

// Figures no game reaches (a damaged or made-up protocol) are named once.
void ClassInput::warnOffChart(const std::string& shown, const std::vector<ProtocolYear>& years) {
    // `count` goes up for each value off the chart, but only the first one sets `where` and
    // `figure`: the && reaches count++ only when onChart fails. Three such values give "3 figures"
    // and the year of the first.
    std::size_t count = 0;
    std::string where, figure;
    for (const ProtocolYear& y : years)
        for (std::size_t k = 0; k < kProtocolColumnCount; ++k)
            if (!onChart(y.values[k]) && count++ == 0) {
                where = y.texts[index(ProtocolField::year)];
                figure = std::string(kProtocolColumns[k].heading) + " " +
                         platform::quoteForMessage(y.texts[k], 24);
            }
    if (count == 0) return;
    const std::string n = std::to_string(count);
    warn(shown,
         n + (count == 1 ? " figure" : " figures") + " too large for the charts (year " + where +
             ", " + figure + "): drawn at the chart's edge",
         n + (count == 1 ? " Zahl" : " Zahlen") + " zu groß für die Grafiken (Jahr " + where +
             ", " + figure + "): am Rand gezeichnet");
}

void ClassInput::readPath(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        const std::string shown = utf8Name(path.string());
        std::vector<fs::path> found;
        for (const fs::directory_entry& e : fs::directory_iterator(path, ec)) {
            const std::string name = e.path().filename().string();
            if (endsWith(name, ".pkl") || endsWith(name, ".zip")) found.push_back(e.path());
        }
        if (ec) return leaveOut(shown, "folder cannot be read", "Ordner nicht lesbar");
        // A directory iterator gives entries in no set order. Sorting makes the order of the
        // games, and which of two equal games counts as the first, the same on each run.
        std::sort(found.begin(), found.end());
        if (found.empty())
            warn(shown, "no .pkl or .zip file in this folder",
                 "keine .pkl- oder .zip-Datei im Ordner");
        // Only the folder's own files: a folder in it is refused as no file.
        for (const fs::path& p : found)
            readFile(p);
        return;
    }
    readFile(path);
}

void ClassInput::readFile(const fs::path& path) {
    // Noted before anything can fail, so files() also names the files that were left out.
    files_.push_back(path);
    const std::string shown = utf8Name(path.string());
    std::error_code ec;
    // A link the teacher made to a protocol is read where it points; the
    // reader itself opens no link and only a regular file.
    const fs::path target = fs::is_symlink(path, ec) ? fs::canonical(path, ec) : path;
    if (ec) return leaveOut(shown, "a link to nothing", "ein Verweis ins Leere");
    const bool zip = endsWith(shown, ".zip");
    std::string bytes;
    // The size limit must be chosen before the contents are known, so it goes by the name alone: a
    // zip under another name has to fit the protocol limit.
    const FileResult r = readWholeFile(target, bytes, zip ? kZipSizeLimit : kProtocolSizeLimit);
    if (r.error == kErrorFileNotFound) return leaveOut(shown, "not found", "nicht gefunden");
    if (r.error == kErrorAccessDenied)
        return leaveOut(shown, "not a regular file, or not readable",
                        "keine gewöhnliche Datei oder nicht lesbar");
    if (r.error == EFBIG)
        return zip ? leaveOut(shown, "larger than 64 MB", "größer als 64 MB")
                   : leaveOut(shown, "larger than 4 MB", "größer als 4 MB");
    // Comes after the particular errors, which have wordings of their own; only the English text
    // carries the system's message.
    if (!r.ok()) return leaveOut(shown, "cannot be read: " + r.message, "nicht lesbar");
    // Comparing the count afterwards tells whether this file added a game. If it was left out or
    // was a repeat, games_.back() is an earlier file's game and must not be given these decisions.
    const std::size_t before = games_.size();
    readBytes(shown, std::move(bytes));
    if (zip || games_.size() == before) return;
    // The game's decisions, where kesu keeps them beside its protocol.
    const fs::path beside = platform::resolveFileName(
        (path.parent_path() / (path.stem().string() + ".plan.json")).string());
    // A missing decisions file is normal and passes silently; one that exists but cannot be read
    // is warned about, and the game stays.
    std::string decisions;
    if (fs::exists(beside, ec) && readWholeFile(beside, decisions, kesu::kDecisionsFileLimit).ok())
        readDecisions(utf8Name(beside.string()), decisions);
    else if (fs::exists(beside, ec))
        warn(utf8Name(beside.string()), "cannot be read; the game is shown without its decisions",
             "nicht lesbar; das Spiel steht ohne seine Entscheidungen da");
}

// Needs a game just added, since it writes to games_.back(); both callers check that games_ has
// grown first. On a parse error the game keeps whatever decisions it had.
void ClassInput::readDecisions(const std::string& shown, const std::string& bytes) {
    std::string error;
    std::optional<kesu::DecisionsFile> file = kesu::parseDecisionsFile(bytes, error);
    if (!file)
        return warn(shown,
                    "no decisions file of kesu (" + error + "); the game is shown without it",
                    "keine Entscheidungsdatei von kesu; das Spiel steht ohne sie da");
    games_.back().decisions = std::move(file);
}

void ClassInput::readBytes(const std::string& shown, std::string bytes) {
    if (isZip(shown, bytes)) {
        // readFile has checked sizes already, but contents can also be given to readBytes
        // directly, so the limits are applied here too.
        if (bytes.size() > kZipSizeLimit)
            return leaveOut(shown, "larger than 64 MB", "größer als 64 MB");
        return readZip(shown, bytes, 1);
    }
    if (bytes.size() > kProtocolSizeLimit)
        return leaveOut(shown, "larger than 4 MB", "größer als 4 MB");
    readProtocol(shown, stemOf(shown), std::move(bytes), {});
}

void ClassInput::readZip(const std::string& shown, const std::string& bytes, int depth) {
    // The filter picks the entries to unpack. The outermost zip has depth 1 and may hold zips;
    // those are read at depth 2, where .zip entries are no longer picked, which ends the
    // recursion. The limit for one entry is the larger of the protocol limit and, at depth 1, 64
    // MB / 16 = 4 MB for an inner zip.
    const ZipContents zip = kesu::readZip(
        bytes,
        [&](std::string_view name) {
            return endsWith(name, ".pkl") || endsWith(name, ".plan.json") ||
                   lower(stemOf(name)) == "manifest" ||
                   (depth < kZipDepth && endsWith(name, ".zip"));
        },
        std::max(kProtocolSizeLimit, depth < kZipDepth ? kZipSizeLimit / 16 : 0), unpackedBudget_);
    // A fault of the zip as a whole ends its reading; faults of single entries, below, cost only
    // those entries.
    if (zip.fault != ZipFault::noFault) {
        const FaultTexts t = zipFaultTexts(zip.fault);
        return zip.fault == ZipFault::damaged
                   ? leaveOut(shown, "a damaged zip archive", "ein beschädigtes Zip-Archiv")
                   : leaveOut(shown, t.english, t.german);
    }
    for (const ZipEntryFault& f : zip.entryFaults) {
        const FaultTexts t = zipFaultTexts(f.fault);
        leaveOut(shown + "/" + utf8Name(f.name), t.english, t.german);
    }
    // An export's manifest says whose game it is and when it was exported.
    Export from;
    // A pass of its own, before any protocol is read, because the manifest may come after the
    // protocols in the archive. `from` then holds for the protocols directly in this zip; an inner
    // zip starts with an empty one.
    for (const ZipEntry& e : zip.entries) {
        if (lower(e.name) != "manifest.json") continue;
        // With these arguments parse does not throw but returns a discarded value. That and the
        // null value for an oversized manifest both fail is_object below.
        const nlohmann::json manifest = e.bytes.size() <= kManifestSizeLimit
                                            ? nlohmann::json::parse(e.bytes, nullptr, false)
                                            : nlohmann::json();
        if (!manifest.is_object()) {
            warn(shown + "/manifest.json", "cannot be read; the game is named by its file only",
                 "nicht lesbar; das Spiel heißt nur nach seiner Datei");
            continue;
        }
        from.student = manifestText(manifest, "student");
        from.date = manifestText(manifest, "date");
    }
    // Taken after the warnings on entries and manifest. The closing warning about a zip without
    // protocol is given only if nothing since then added a game or a warning, and no entry was
    // faulty, so that one cause is not reported twice.
    const std::size_t before = games_.size(), warned = warnings_.size();
    for (const ZipEntry& e : zip.entries) {
        const std::string inside = shown + "/" + utf8Name(e.name);
        if (endsWith(e.name, ".zip"))
            readZip(inside, e.bytes, depth + 1);
        else if (endsWith(e.name, ".pkl")) {
            const std::size_t read = games_.size();
            readProtocol(inside, stemOf(e.name), e.bytes, from);
            if (games_.size() == read) continue;
            // The 4 is the length of ".pkl". The folder stays in the name and case is ignored:
            // "x/Dorf.PKL" looks for "x/dorf.plan.json".
            const std::string wanted = lower(e.name.substr(0, e.name.size() - 4) + ".plan.json");
            for (const ZipEntry& d : zip.entries)
                if (lower(d.name) == wanted) readDecisions(shown + "/" + utf8Name(d.name), d.bytes);
        }
    }
    if (games_.size() == before && warnings_.size() == warned && zip.entryFaults.empty())
        warn(shown, "no protocol (.pkl) in this zip", "keine Chronik (.pkl) in diesem Zip");
}

void ClassInput::readProtocol(const std::string& shown, const std::string& stem, std::string bytes,
                              const Export& from) {
    // A protocol named ".pkl" (or only characters a name cannot show) is
    // still a game: it is named by its file rather than shown without a name.
    std::string name = utf8Name(stem);
    // The name is settled before the check for repeats, as it is part of the key: equal bytes
    // under two different names are two games.
    if (name.empty()) name = utf8Name(shown);
    // The same game from two files (an export and its protocol, a zip dropped twice).
    const auto [first, isNew] = seen_.try_emplace(name + '\0' + bytes, shown);
    if (!isNew)
        return warn(shown, "the same game as " + first->second + "; counted once",
                    "dasselbe Spiel wie " + first->second + " \u2013 nur einmal gezählt");
    // Must come before the next line, which moves `bytes` away; the same holds for the key put
    // into seen_ above.
    const bool english = englishProtocolHeader(bytes);
    ProtocolContents c = kesu::readProtocol(std::move(bytes));
    const std::string n = std::to_string(c.faultLine);
    switch (c.fault) {
    case ProtocolFault::shortHeader:
        return leaveOut(shown, "only " + n + " of the 10 header lines, no protocol",
                        "nur " + n + " der 10 Kopfzeilen, keine Chronik");
    case ProtocolFault::noYear:
        return leaveOut(shown, "no year line", "keine Jahreszeile");
    case ProtocolFault::badLine:
        return leaveOut(shown, "line " + n + " is no year line of a protocol",
                        "Zeile " + n + " ist keine Jahreszeile einer Chronik");
    case ProtocolFault::noFault:
        break;
    }
    // Once per file: a protocol of many resumed games must not flood the page.
    if (const std::size_t again = c.replayedYears.size(); again == 1) {
        const std::string year = std::to_string(c.replayedYears[0]);
        warn(shown,
             "year " + year +
                 " comes again (a game resumed from an older save): the later lines count",
             "Jahr " + year +
                 " kommt noch einmal (ein älterer Spielstand fortgesetzt): die späteren "
                 "Zeilen gelten");
    } else if (again > 1) {
        const std::string count = std::to_string(again);
        const std::string first = std::to_string(c.replayedYears[0]);
        warn(shown,
             count + " years come again, the first " + first +
                 " (games resumed from older saves): the later lines count",
             count + " Jahre kommen noch einmal, zuerst " + first +
                 " (ältere Spielstände fortgesetzt): die späteren Zeilen gelten");
    }
    warnOffChart(shown, c.years);
    // `decisions` stays empty here; readDecisions fills it in afterwards if a file for it turns
    // up.
    games_.push_back({name, from.student, from.date, shown, std::move(c.years), english});
}

std::vector<ProtocolGame> ClassInput::games() const {
    // Each game is named by its file, with the student's name where an export
    // gives one; games that still share a name get the date, then the file.
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> details(games_.size());
    for (std::size_t k = 0; k < games_.size(); ++k) {
        names.push_back(games_[k].name);
        if (!games_[k].student.empty()) details[k].push_back(games_[k].student);
    }
    // Builds the name from the details as they stand at the call: "Dorf" with the student Kim
    // gives "Dorf (Kim)", and once a date is added "Dorf (Kim, date)".
    auto label = [&](std::size_t k) {
        std::string text = names[k];
        for (std::size_t d = 0; d < details[k].size(); ++d)
            text += (d == 0 ? " (" : ", ") + details[k][d];
        return details[k].empty() ? text : text + ")";
    };
    // Level 0 adds the date, level 1 the file. The names are counted anew on each level, so two
    // games told apart by their dates do not get the file as well.
    for (int level = 0; level < 2; ++level) {
        std::map<std::string, int> count;
        for (std::size_t k = 0; k < games_.size(); ++k)
            ++count[lower(label(k))];
        // Changing details[k] alters only the label of game k, which is not looked up again on
        // this level, so the counts stay right during the loop.
        for (std::size_t k = 0; k < games_.size(); ++k)
            if (count[lower(label(k))] > 1) {
                const std::string& more = level == 0 ? games_[k].date : games_[k].shownAs;
                if (!more.empty()) details[k].push_back(more);
            }
    }
    // The years and decisions are copied, so this can be called at any time and reading can go on
    // afterwards.
    std::vector<ProtocolGame> games;
    for (std::size_t k = 0; k < games_.size(); ++k)
        games.push_back({label(k), games_[k].years, games_[k].decisions});
    return games;
}

std::vector<FileWarning> ClassInput::warnings(ReportLanguage language) const {
    std::vector<FileWarning> shown;
    for (const InputWarning& w : warnings_)
        shown.push_back({w.file, language == ReportLanguage::english ? w.english : w.german});
    return shown;
}

// A single German protocol makes the whole report German. The test for an empty list is needed
// because all_of is true for no games, which would otherwise give English.
ReportLanguage ClassInput::language() const {
    const bool english =
        !games_.empty() &&
        std::all_of(games_.begin(), games_.end(), [](const StudentGame& g) { return g.english; });
    return english ? ReportLanguage::english : ReportLanguage::german;
}

} // namespace kesu
