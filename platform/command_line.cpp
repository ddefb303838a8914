#include "platform/command_line.h"

#include <CLI/CLI.hpp>

namespace platform {

namespace {

// Thrown through CLI11 when an option ends the line.
struct LineEnded {
    const CommandLineOption* option;
};

bool isFlag(const CommandLineOption& o) {
    return o.valueName.empty();
}

int valueCount(const CommandLineOption& o) {
    if (isFlag(o)) return 0;
    int words = 1;
    for (char c : o.valueName)
        words += c == ' ';
    return words;
}

// CLI11 finds which option each argument belongs to and how many values it
// takes; the values themselves are taken from the arguments as given. CLI11
// reads its arguments in place from the back of `pending_`, so how far it has
// come is the number gone, and the arguments it puts aside (unknown ones and
// operands) are counted by remaining().
class Reader {
  public:
    Reader(const std::vector<std::string>& arguments, const std::vector<CommandLineOption>& options,
           const CommandLineRules& rules)
        : given_(arguments), options_(options), rules_(rules) {}

    CommandLine read() {
        CLI::App app;
        app.set_help_flag(); // --help is the program's own option
        app.allow_extras();  // put aside here, worded by the rules
        app_ = &app;
        for (const CommandLineOption& option : options_) {
            CLI::Option* o = app.add_option(option.name, [this, &option](const CLI::results_t&) {
                take(option);
                return true;
            });
            // One value of `count` words, or none; in the order given, each time given.
            if (const int count = valueCount(option); count > 0)
                o->type_size(count)->expected(1);
            else
                o->expected(0);
            o->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)->trigger_on_parse();
        }
        for (auto it = given_.rbegin(); it != given_.rend(); ++it)
            pending_.push_back(asCli11Reads(*it));
        try {
            app.parse(pending_);
        } catch (const LineEnded& end) {
            line_.ended = end.option;
            return std::move(line_);
        } catch (const CLI::ArgumentMismatch&) {
            // The values ran out: the option is the first argument not yet read.
            takeAside();
            const std::string& argument = given_[done_];
            const CommandLineOption& option = named(argument);
            if (refusedForm(argument, option)) refuse(argument);
            throw CommandLineError(rules_.missingValue(option));
        }
        takeAside();
        return std::move(line_);
    }

  private:
    const std::vector<std::string>& given_;
    const std::vector<CommandLineOption>& options_;
    const CommandLineRules& rules_;
    CLI::App* app_ = nullptr;
    std::vector<std::string> pending_; // what CLI11 has yet to read, the last first
    std::size_t done_ = 0;             // arguments dealt with
    std::size_t asideSeen_ = 0;        // of those CLI11 put aside
    bool optionsEnded_ = false;        // after "--"
    CommandLine line_;

    bool endMarkEndsOptions() const {
        return rules_.takesOperands && !rules_.everythingElseIsAnOperand;
    }

    // CLI11 reads "--name=" as "--name" with the next argument for its value,
    // and "--" always as the end of the options; neither is so here.
    std::string asCli11Reads(const std::string& argument) const {
        if (argument == "--" && !endMarkEndsOptions()) return "-";
        if (argument.size() > 2 && argument.starts_with("--") && argument.back() == '=')
            return argument + "-";
        return argument;
    }

    const CommandLineOption& named(const std::string& argument) const {
        const std::string name = argument.substr(0, argument.find('='));
        for (const CommandLineOption& o : options_)
            if (o.name == name) return o;
        throw std::logic_error("CLI11 matched an argument to no option: " + name);
    }

    // "--name=value" where the program takes no such form.
    bool refusedForm(const std::string& argument, const CommandLineOption& option) const {
        if (argument.find('=') == std::string::npos) return false;
        return option.endsTheLine || !rules_.valueAfterEquals ||
               (isFlag(option) && !rules_.flagWithValue);
    }

    void refuse(const std::string& argument) {
        if (!rules_.everythingElseIsAnOperand)
            throw CommandLineError(rules_.unknownOption(argument));
        line_.operandsGiven.push_back(argument);
    }

    // The arguments put aside since the last option, each in its place.
    void takeAside() {
        // remaining_size() leaves out the "--" that ended the options.
        for (const std::size_t aside = app_->remaining().size(); asideSeen_ < aside; ++asideSeen_) {
            const std::string& argument = given_[done_++];
            if (optionsEnded_ || rules_.everythingElseIsAnOperand ||
                (rules_.takesOperands && (argument.empty() || argument[0] != '-')))
                line_.operandsGiven.push_back(argument);
            else if (argument == "--" && endMarkEndsOptions())
                optionsEnded_ = true;
            else
                throw CommandLineError(rules_.unknownOption(argument));
        }
    }

    // CLI11 has just read `option`: its arguments are those from done_ on.
    void take(const CommandLineOption& option) {
        takeAside();
        const std::size_t start = done_, end = given_.size() - pending_.size();
        done_ = end;
        const std::string& argument = given_[start];
        if (refusedForm(argument, option)) return refuse(argument);
        const std::size_t equals = argument.find('=');
        if (isFlag(option) && equals != std::string::npos)
            throw CommandLineError(rules_.flagWithValue(option));
        std::vector<std::string> values;
        if (equals != std::string::npos) values.push_back(argument.substr(equals + 1));
        values.insert(values.end(), given_.begin() + static_cast<std::ptrdiff_t>(start) + 1,
                      given_.begin() + static_cast<std::ptrdiff_t>(end));
        if (values.size() < static_cast<std::size_t>(valueCount(option)))
            throw CommandLineError(rules_.missingValue(option));
        try {
            if (option.applyValues)
                option.applyValues(values);
            else if (option.apply)
                option.apply(values.empty() ? std::string() : values.front());
        } catch (const std::invalid_argument& e) {
            throw CommandLineError(e.what());
        }
        if (option.endsTheLine) throw LineEnded{&option};
    }
};

} // namespace

CommandLine readCommandLine(const std::vector<std::string>& arguments,
                            const std::vector<CommandLineOption>& options,
                            const CommandLineRules& rules) {
    return Reader(arguments, options, rules).read();
}

CommandLine readCommandLine(int argc, const char* const* argv,
                            const std::vector<CommandLineOption>& options,
                            const CommandLineRules& rules) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return readCommandLine(arguments, options, rules);
}

} // namespace platform
