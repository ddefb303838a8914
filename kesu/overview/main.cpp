// kesu-report: the class overview from the protocols of kesu and kesu-sim:
// one HTML page with a table and charts, and the figures as one spreadsheet.
#include "kesu/files/file_io.h"
#include "kesu/overview/class_input.h"
#include "kesu/overview/report_command_line.h"
#include "platform/command_line.h"
#include "platform/named_output.h"
#include "platform/quote.h"
#include "platform/safe_file.h"
#include "platform/text_case.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// usageError prints this on standard error after its message, and --help prints it on standard
// output ahead of kHelp.
constexpr const char* kUsage =
    "usage: kesu-report [--out PAGE.html] [--csv FILE.csv] [--csv-format=plain|excel]\n"
    "                   [--lang de|en] [--title TEXT] [--class-only] FILE|FOLDER...\n";

// The defaults and refusals told here are carried out in run, refusedOutput and
// readReportArguments, so a change there needs the same change in this text.
constexpr const char* kHelp =
    "kesu-report - the overview of a class: reads the protocols (NAME.pkl) that kesu\n"
    "and kesu-sim write, and the students' exports (NAME-DATE.zip with NAME.pkl,\n"
    "NAME.spl and manifest.json, from the page's \"For the teacher\"), and makes one\n"
    "HTML page: a table of the games (name, years played, how the game ended, the last\n"
    "year's inhabitants, herd, harvest and money; a click on a heading sorts it), and\n"
    "line charts over the years of inhabitants, herd, harvest, money and rain, for the\n"
    "class together and for each game. The page needs no network and no other file,\n"
    "and prints on A4. Pointing at a game in the table or the legend (or reaching it\n"
    "with Tab and the arrow keys in the legend) brings its lines to the front of the\n"
    "class charts.\n"
    "A folder stands for the .pkl and .zip files in it; a zip may hold protocols and\n"
    "exports. Games of the same name are told apart by the student's name, the date of\n"
    "the export, then the file; the same game given twice counts once. A file that is\n"
    "no protocol is named in a warning (on standard error and on the page) and left out.\n"
    "\n"
    "  --out PAGE.html   where the page goes (default, or -: standard output)\n"
    "  --csv FILE.csv    also every year of every game in one spreadsheet (-:\n"
    "                    standard output)\n"
    "  --csv-format=plain|excel\n"
    "                    plain (the default): UTF-8, comma-separated, decimal point;\n"
    "                    excel: UTF-8 with a byte-order mark, semicolons and decimal\n"
    "                    commas, as German spreadsheet programs open it directly\n"
    "  --lang de|en      the language of the page and the spreadsheet's headings\n"
    "                    (default: English when every protocol's header is English)\n"
    "  --title TEXT      the page's heading (default: \"Klassenübersicht kesu\")\n"
    "  --class-only      printing the page prints only the class, not each game\n"
    "  --help, --version\n"
    "An output may be a device or a FIFO (/dev/null, /dev/stdout), which is written\n"
    "to as it is. An output that is one of the files read, that is named like one\n"
    "(.pkl, .zip), or that is the other output is refused, and nothing is written.\n";

// Returns the exit status for a wrong command, so that run can end with `return usageError(...)`.
// Status 1 is kept for a failed write or an exception.
int usageError(const std::string& message) {
    std::cerr << "kesu-report: " << message << "\n" << kUsage;
    return 2;
}

// writeOutput gives 0 or an error number that strerror can put into words. A failure is told and
// returned but does not end the program, so the caller can still try the other output.
bool writeOut(const std::string& file, const std::string& text) {
    const int err = platform::writeOutput(file, text);
    if (err != 0)
        std::cerr << "kesu-report: cannot write " << platform::quoteForMessage(file) << ": "
                  << std::strerror(err) << "\n";
    return err == 0;
}

// Compares the extension in lower case, so "MAX.PKL" counts as well.
bool isInputName(const std::string& name) {
    const std::string ext = platform::asciiLower(fs::path(name).extension().string());
    return ext == ".pkl" || ext == ".zip";
}

// Why `output` may not be written, or nothing: a slip such as `--out *.pkl`
// would otherwise replace a protocol with the page.
std::string refusedOutput(const std::string& option, const std::string& output,
                          const std::string& other, const std::vector<fs::path>& inputs) {
    // The option and the quoted name open each reason. An empty result means that the output may
    // be written.
    const std::string named = option + " " + platform::quoteForMessage(output);
    // Standard output has no path to compare, so it is settled before the file checks. Only a
    // second "-" is refused, because the page and the spreadsheet would run into one another.
    if (output == "-")
        return other == "-" ? named + ": only one output can be standard output" : "";
    for (const fs::path& input : inputs)
        if (platform::sameFile(output, input.string())) return named + " is one of the files read";
    // With a.pkl and b.pkl in the folder, the shell turns `--out *.pkl` into `--out a.pkl b.pkl`.
    // Then a.pkl is the option's value and not among the inputs, so the loop above lets it pass
    // and only its name gives it away.
    if (isInputName(output)) return named + " is named like a protocol or an export (.pkl, .zip)";
    // Two outputs may share a device such as /dev/null, so only ordinary files are compared. An
    // empty `other` means that there is no second output.
    if (!other.empty() && platform::outputKind(output) == platform::OutputKind::file &&
        platform::sameFile(output, other))
        return named + " is also the other output";
    if (platform::outputKind(output) == platform::OutputKind::refused)
        return named + " is a folder or a special file";
    return "";
}

// Reads everything, checks both outputs, then writes. Returns 0 when all is written, 1 when a
// write failed and 2 when the command or an output is refused.
int run(int argc, char** argv) {
    kesu::ReportArguments arguments;
    try {
        arguments = kesu::readReportArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const platform::CommandLineError& e) {
        return usageError(e.what());
    }
    // Answered before the check for inputs, so that `kesu-report --help` works without a file.
    if (arguments.shown == "--help") {
        std::cout << kUsage << "\n" << kHelp;
        return 0;
    }
    if (arguments.shown == "--version") {
        std::cout << "kesu-report " KESU_VERSION "\n";
        return 0;
    }
    // Not const like its neighbours, because the default "-" is filled in below.
    std::string& out = arguments.out;
    const std::string& csv = arguments.csv;
    kesu::ReportOptions& options = arguments.options;
    const std::vector<fs::path>& inputs = arguments.inputs;
    if (inputs.empty()) return usageError("no protocol named");

    kesu::ClassInput input;
    for (const fs::path& p : inputs)
        input.readPath(p);
    for (const kesu::InputWarning& w : input.warnings())
        std::cerr << "kesu-report: warning: " << w.file << ": " << w.english << "\n";
    // --lang wins. Without it the headers of the protocols decide, so this has to come after the
    // reading.
    options.language = arguments.language.value_or(input.language());
    const std::vector<kesu::ProtocolGame> games = input.games();
    if (out.empty()) out = "-";
    // Each output is checked against the other. `out` has its default by now, so `--csv -` without
    // --out is refused: both would be standard output. An empty name is a spreadsheet not asked
    // for.
    for (const auto& [option, name, other] : {std::tuple{"--out", out, csv}, {"--csv", csv, out}})
        if (!name.empty())
            if (const std::string why = refusedOutput(option, name, other, input.files());
                !why.empty()) {
                std::cerr << "kesu-report: " << why << ": refused, nothing written\n";
                return 2;
            }
    // Built in full before the first write, so an exception in classPage leaves both outputs
    // untouched.
    const std::string page = kesu::classPage(games, input.warnings(options.language), options);
    std::cout.flush();
    bool written = writeOut(out, page);
    // writeOut stands before `&& written`, so the spreadsheet is tried even when the page could
    // not be written, and a failure of either gives status 1.
    if (!csv.empty())
        written =
            writeOut(csv, kesu::classCsv(games, options.language, arguments.csvFormat)) && written;
    return written ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    platform::prepareProcessFiles();
    try {
        // An exception that run does not handle itself ends with one line and status 1 instead of
        // terminating the process. CommandLineError never gets here, since run turns it into
        // status 2.
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "kesu-report: " << e.what() << "\n";
        return 1;
    }
}
