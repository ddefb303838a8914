// kesu-report: the class overview from the protocols of kesu and kesu-sim:
// one HTML page with a table and charts, and the figures as one spreadsheet.
#include "kesu/files/file_io.h"
#include "kesu/overview/class_page.h"
#include "kesu/overview/line_chart.h"
#include "platform/named_output.h"
#include "platform/quote.h"
#include "platform/safe_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: kesu-report [--out PAGE.html] [--csv FILE.csv] PROTOCOL|FOLDER...\n";

constexpr const char* kHelp =
    "kesu-report - the overview of a class: reads the protocols (NAME.pkl) that kesu\n"
    "and kesu-sim write and makes one HTML page: a table of the games (name, years\n"
    "played, how the game ended, the last year's inhabitants, herd, harvest and money;\n"
    "a click on a heading sorts it), and line charts over the years of inhabitants,\n"
    "herd, harvest, money and rain, for the class together and for each game. The page\n"
    "needs no network and no other file, and prints on A4.\n"
    "A folder stands for the .pkl files in it. A file that is no protocol is named in\n"
    "a warning (on standard error and on the page) and left out.\n"
    "\n"
    "  --out PAGE.html  where the page goes (default, or -: standard output)\n"
    "  --csv FILE.csv   also every year of every game in one spreadsheet (UTF-8,\n"
    "                   comma-separated, decimal point, one header line; - for\n"
    "                   standard output)\n"
    "An output may be a device or a FIFO (/dev/null, /dev/stdout), which is written\n"
    "to as it is. An output that is one of the protocols read, that is named like a\n"
    "protocol (.pkl), or that is the other output is refused, and nothing is written.\n"
    "  --help, --version\n";

int usageError(const std::string& message) {
    std::cerr << "kesu-report: " << message << "\n" << kUsage;
    return 2;
}

bool isProtocolName(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".pkl";
}

struct Reader {
    std::vector<fs::path> files; // every file read, for the outputs to keep clear of
    std::vector<kesu::ProtocolGame> games;
    std::vector<kesu::FileWarning> warnings;

    void warn(const fs::path& file, const std::string& english, const std::string& german) {
        const std::string name = kesu::utf8Name(file.string());
        std::cerr << "kesu-report: warning: " << name << ": " << english << "\n";
        warnings.push_back({name, german});
    }

    void leaveOut(const fs::path& file, const std::string& english, const std::string& german) {
        warn(file, english + "; left out", german + " \u2013 nicht aufgenommen");
    }

    void read(const fs::path& file) {
        files.push_back(file);
        // A link the teacher made to a protocol is read where it points; the
        // reader itself opens no link and only a regular file.
        std::error_code ec;
        const fs::path target = fs::is_symlink(file, ec) ? fs::canonical(file, ec) : file;
        if (ec) return leaveOut(file, "a link to nothing", "ein Verweis ins Leere");
        std::string bytes;
        const kesu::FileResult r = kesu::readWholeFile(target, bytes, kesu::kProtocolSizeLimit);
        if (r.error == kesu::kErrorFileNotFound)
            return leaveOut(file, "not found", "nicht gefunden");
        if (r.error == kesu::kErrorAccessDenied)
            return leaveOut(file, "not a regular file, or not readable",
                            "keine gewöhnliche Datei oder nicht lesbar");
        if (r.error == EFBIG) return leaveOut(file, "larger than 4 MB", "größer als 4 MB");
        if (!r.ok()) return leaveOut(file, "cannot be read: " + r.message, "nicht lesbar");
        kesu::ProtocolContents c = kesu::readProtocol(std::move(bytes));
        const std::string n = std::to_string(c.faultLine);
        switch (c.fault) {
        case kesu::ProtocolFault::shortHeader:
            return leaveOut(file, "only " + n + " of the 10 header lines, no protocol",
                            "nur " + n + " der 10 Kopfzeilen, keine Chronik");
        case kesu::ProtocolFault::noYear:
            return leaveOut(file, "no year line", "keine Jahreszeile");
        case kesu::ProtocolFault::badLine:
            return leaveOut(file, "line " + n + " is no year line of a protocol",
                            "Zeile " + n + " ist keine Jahreszeile einer Chronik");
        case kesu::ProtocolFault::none:
            break;
        }
        // Once per file: a protocol of many resumed games must not flood the page.
        if (const std::size_t again = c.replayedYears.size(); again == 1) {
            const std::string year = std::to_string(c.replayedYears[0]);
            warn(file,
                 "year " + year +
                     " comes again (a game resumed from an older save): the later lines count",
                 "Jahr " + year +
                     " kommt noch einmal (ein älterer Spielstand fortgesetzt): die späteren "
                     "Zeilen gelten");
        } else if (again > 1) {
            const std::string count = std::to_string(again);
            const std::string first = std::to_string(c.replayedYears[0]);
            warn(file,
                 count + " years come again, the first " + first +
                     " (games resumed from older saves): the later lines count",
                 count + " Jahre kommen noch einmal, zuerst " + first +
                     " (ältere Spielstände fortgesetzt): die späteren Zeilen gelten");
        }
        warnOffChart(file, c.years);
        games.push_back({kesu::utf8Name(file.stem().string()), std::move(c.years)});
    }

    // Figures no game reaches (a damaged or made-up protocol) are named once.
    void warnOffChart(const fs::path& file, const std::vector<kesu::ProtocolYear>& years) {
        std::size_t count = 0;
        std::string english, german;
        for (const kesu::ProtocolYear& y : years)
            for (std::size_t k = 0; k < kesu::kProtocolColumnCount; ++k)
                if (!kesu::onChart(y.values[k]) && count++ == 0) {
                    const std::string year = y.texts[kesu::index(kesu::ProtocolField::year)];
                    const std::string figure = std::string(kesu::kProtocolColumns[k].heading) +
                                               " " + platform::quoteForMessage(y.texts[k], 24);
                    english = "year " + year + ", " + figure;
                    german = "Jahr " + year + ", " + figure;
                }
        if (count == 0) return;
        const std::string n = std::to_string(count);
        warn(file,
             n + (count == 1 ? " figure" : " figures") + " too large for the charts (" + english +
                 "): drawn at the chart's edge",
             n + (count == 1 ? " Zahl" : " Zahlen") + " zu groß für die Grafiken (" + german +
                 "): am Rand gezeichnet");
    }

    void readArgument(const fs::path& arg) {
        std::error_code ec;
        if (!fs::is_directory(arg, ec)) return read(arg);
        std::vector<fs::path> found;
        for (const fs::directory_entry& e : fs::directory_iterator(arg, ec))
            if (isProtocolName(e.path())) found.push_back(e.path());
        if (ec) return leaveOut(arg, "folder cannot be read", "Ordner nicht lesbar");
        std::sort(found.begin(), found.end());
        if (found.empty()) warn(arg, "no .pkl file in this folder", "keine .pkl-Datei im Ordner");
        for (const fs::path& p : found)
            read(p);
    }
};

bool writeOut(const std::string& file, const std::string& text) {
    const int err = platform::writeOutput(file, text);
    if (err != 0)
        std::cerr << "kesu-report: cannot write " << platform::quoteForMessage(file) << ": "
                  << std::strerror(err) << "\n";
    return err == 0;
}

// Why `output` may not be written, or nothing: a slip such as `--out *.pkl`
// would otherwise replace a protocol with the page.
std::string refusedOutput(const std::string& option, const std::string& output,
                          const std::string& other, const std::vector<fs::path>& inputs) {
    const std::string named = option + " " + platform::quoteForMessage(output);
    if (output == "-") return other == "-" ? named + ": only one output can be standard output" : "";
    for (const fs::path& input : inputs)
        if (platform::sameFile(output, input.string()))
            return named + " is one of the protocols read";
    if (isProtocolName(output)) return named + " is named like a protocol (.pkl)";
    if (!other.empty() && platform::outputKind(output) == platform::OutputKind::file &&
        platform::sameFile(output, other))
        return named + " is also the other output";
    if (platform::outputKind(output) == platform::OutputKind::refused)
        return named + " is a folder or a special file";
    return "";
}

int run(int argc, char** argv) {
    std::string out, csv;
    std::vector<fs::path> inputs;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (optionsEnd || arg.empty() || arg[0] != '-') {
            inputs.emplace_back(arg);
        } else if (arg == "--") {
            optionsEnd = true;
        } else if (arg == "--help") {
            std::cout << kUsage << "\n" << kHelp;
            return 0;
        } else if (arg == "--version") {
            std::cout << "kesu-report " KESU_VERSION "\n";
            return 0;
        } else if (arg == "--out" || arg == "--csv") {
            if (i + 1 >= argc) return usageError(arg + " needs a file name");
            (arg == "--out" ? out : csv) = argv[++i];
        } else {
            return usageError("unknown option " + kesu::utf8Name(arg));
        }
    }
    if (inputs.empty()) return usageError("no protocol named");

    Reader reader;
    for (const fs::path& p : inputs)
        reader.readArgument(p);
    if (out.empty()) out = "-";
    for (const auto& [option, name, other] : {std::tuple{"--out", out, csv}, {"--csv", csv, out}})
        if (!name.empty())
            if (const std::string why = refusedOutput(option, name, other, reader.files);
                !why.empty()) {
                std::cerr << "kesu-report: " << why << ": refused, nothing written\n";
                return 2;
            }
    const std::string page = kesu::classPage(reader.games, reader.warnings);
    std::cout.flush();
    bool written = writeOut(out, page);
    if (!csv.empty()) written = writeOut(csv, kesu::classCsv(reader.games)) && written;
    return written ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    platform::prepareProcessFiles();
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "kesu-report: " << e.what() << "\n";
        return 1;
    }
}
