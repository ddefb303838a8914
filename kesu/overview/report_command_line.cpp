/*
 * Turns kesu-report's arguments into a ReportArguments. Each option is a table entry with a
 * callback that stores its value in the result, and platform::readCommandLine walks the arguments
 * by that table. Options with fixed values go through a helper that checks them against the
 * option's own value name, so the list of values stands in one place. The operands are copied into
 * the result last.
 */
#include "kesu/overview/report_command_line.h"

#include "platform/command_line.h"

#include <stdexcept>

namespace kesu {

namespace {

// "--lang takes de or en", for a wrong value and a missing one alike.
std::string choiceMessage(const platform::CommandLineOption& o) {
    std::string choices = o.valueName;
    for (std::size_t bar; (bar = choices.find('|')) != std::string::npos;)
        choices.replace(bar, 1, " or ");
    return o.name + " takes " + choices;
}

// An option whose value is one of those in its value name ("de|en").
platform::CommandLineOption choice(const char* name, const char* choices,
                                   std::function<void(const std::string&)> set) {
    platform::CommandLineOption o{name, choices, "", {}};
    // Captures copies, because the callback outlives this call.
    o.apply = [message = choiceMessage(o), choices = "|" + o.valueName + "|",
               set](const std::string& v) {
        // The bars at both ends make whole words match: "|de|en|" holds "|de|" but not "|d|". The
        // value "de|en" would be found too, so a bar in it is refused first.
        if (v.empty() || v.find('|') != std::string::npos ||
            choices.find("|" + v + "|") == std::string::npos)
            throw std::invalid_argument(message);
        set(v);
    };
    return o;
}

} // namespace

// The callbacks refer to the local `a`, so they may only run inside this call.
ReportArguments readReportArguments(const std::vector<std::string>& arguments) {
    ReportArguments a;
    // kesu-report --help describes them (kHelp): the value names are for the layer.
    const std::vector<platform::CommandLineOption> options = {
        {"--out", "PAGE.html", "", [&a](const std::string& v) { a.out = v; }},
        {"--csv", "FILE.csv", "", [&a](const std::string& v) { a.csv = v; }},
        choice("--csv-format", "plain|excel",
               [&a](const std::string& v) {
                   a.csvFormat = v == "excel" ? CsvFormat::excel : CsvFormat::plain;
               }),
        choice("--lang", "de|en",
               [&a](const std::string& v) {
                   a.language = v == "en" ? ReportLanguage::english : ReportLanguage::german;
               }),
        {"--title", "TEXT", "", [&a](const std::string& v) { a.options.title = v; }},
        {"--class-only", "", "", [&a](const std::string&) { a.options.classOnly = true; }},
        {"--help", "", "", [&a](const std::string&) { a.shown = "--help"; }, {}, true},
        {"--version", "", "", [&a](const std::string&) { a.shown = "--version"; }, {}, true},
    };
    const platform::CommandLineRules rules{
        .valueAfterEquals = true,
        .takesOperands = true,
        .unknownOption =
            [](const std::string& argument) { return "unknown option " + utf8Name(argument); },
        .missingValue =
            [](const platform::CommandLineOption& o) {
                // Gives "--lang takes de or en" here, and below "--title needs a text" or "--csv
                // needs a file name".
                if (o.valueName.find('|') != std::string::npos) return choiceMessage(o);
                return o.name + " needs a " + (o.valueName == "TEXT" ? "text" : "file name");
            },
    };
    const platform::CommandLine line = platform::readCommandLine(arguments, options, rules);
    a.inputs.assign(line.operandsGiven.begin(), line.operandsGiven.end());
    return a;
}

} // namespace kesu
