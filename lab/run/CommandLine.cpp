#include "lab/run/CommandLine.hpp"

#include <algorithm>
#include <cctype>

#include <CLI/CLI.hpp>

#include "lab/core/ExitStatus.hpp"
#include "lab/run/OptionChecks.hpp"
#include "lab/run/OptionHints.hpp"

namespace {

std::string Who(const CommandTitle& title) {
    return title.command.empty() ? title.program : title.program + " " + title.command;
}

std::string Usage(const CommandTitle& title) { return Who(title) + " " + title.usage; }

// The one line of a usage error. Whatever the parts of the message echo,
// the line stays one line: a control character is written as an escape.
ParseOutcome Refused(const CommandTitle& title, const std::string& problem) {
    ParseOutcome outcome;
    outcome.exitCode = statusUsage;
    std::string shown = QuotedValue(Who(title) + ": " + problem);
    outcome.error = shown.substr(1, shown.size() - 2);
    return outcome;
}

// The long names of the options a command takes, with their dashes.
std::vector<std::string> OptionNames(const CLI::App& app) {
    std::vector<std::string> names;
    for (const CLI::Option* option : app.get_options())
        for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    return names;
}

// How many of `args` give the option `name` (as NAME VALUE or NAME=VALUE).
std::size_t TimesGiven(const std::vector<std::string>& args, const std::string& name) {
    return static_cast<std::size_t>(std::count_if(args.begin(), args.end(), [&name](const std::string& arg) {
        return arg == name || arg.rfind(name + "=", 0) == 0;
    }));
}

// A word that starts with a dash and is no negative number is meant as an
// option.
bool LooksLikeOption(const std::string& word) {
    double number = 0;
    return word.size() > 1 && word[0] == '-' && !ReadFiniteNumber(word, number);
}

std::string UnknownOptionText(const CommandTitle& title, const CLI::App& app, const std::string& word) {
    const std::string name = word.substr(0, word.find('='));
    const std::string shown = "unknown option " + name;
    const OtherProgram other = OtherProgramWith(title.program, name);
    if (!other.program.empty())
        return shown + ": an option of " + other.program + " (" + other.model + "), not of " + title.program;
    const std::string nearest = NearestName(name, OptionNames(app));
    if (!nearest.empty()) return shown + " (did you mean " + nearest + "?)";
    return shown + " (" + Who(title) + " --help lists the options)";
}

// A word where the run's command line starts, that is no option: a command
// mistyped, or a value without its option.
std::string StrayWordText(const CommandTitle& title, const std::string& word) {
    const std::string nearest = NearestName(word, title.commands);
    if (!nearest.empty()) return "unknown command " + QuotedValue(word) + " (did you mean " + nearest + "?)";
    std::string commands;
    for (std::size_t i = 0; i < title.commands.size(); ++i)
        commands += (i == 0 ? "" : i + 1 == title.commands.size() ? " and " : ", ") + title.commands[i];
    return "unexpected argument " + QuotedValue(word) + ": a run takes options only (" + Who(title) +
           " --help lists them), and the commands are " + commands;
}

// The arguments no option or positional took, as one problem; empty when
// there are none.
std::string ExtraArgumentsText(const CommandTitle& title, const CLI::App& app, const std::vector<std::string>& args,
                               const std::vector<std::string>& extras) {
    if (extras.empty()) return "";
    const bool run = title.command.empty() && !title.commands.empty();
    // The first word, when it is no option, was meant as a command.
    if (run && extras.front() == args.front() && !LooksLikeOption(args.front()))
        return StrayWordText(title, args.front());
    // An unknown option next: a word after it is most likely its value.
    for (const std::string& word : extras)
        if (LooksLikeOption(word)) return UnknownOptionText(title, app, word);
    if (run) return StrayWordText(title, extras.front());
    return "unexpected argument " + QuotedValue(extras.front()) + " (" + Who(title) + " --help says what it takes)";
}

// CLI11's error as one line that says what is allowed.
std::string ParseErrorText(const CommandTitle& title, const CLI::ParseError& error,
                           const std::vector<std::string>& args) {
    const std::string text = error.what();
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        const std::string name = text.substr(0, text.find(':'));
        const std::size_t times = TimesGiven(args, name);
        if (name.rfind("--", 0) == 0 && times > 1)
            return name + " is given " + (times == 2 ? "twice" : std::to_string(times) + " times") + "; give it once";
        if (name.rfind("--", 0) == 0) return name + " needs a value (" + Who(title) + " --help says what it takes)";
        // "DIR: At least 2 required but received 1", in lower case after the name.
        std::string detail = text.size() > name.size() + 2 ? text.substr(name.size() + 2) : "";
        for (char& c : detail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name + ": " + detail + " (usage: " + Usage(title) + ")";
    }
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) return text + " (usage: " + Usage(title) + ")";
    return text;
}

}  // namespace

ParseOutcome ParseCommandLine(const CommandTitle& title, CommandOptions& options, const std::vector<std::string>& args) {
    CLI::App app(title.description, Who(title));
    app.option_defaults()->always_capture_default();
    app.get_formatter()->column_width(34);
    app.set_version_flag("--version", title.version, "print the program's name and version, and end");
    // The words no option takes are said here, with the nearest name, rather
    // than in CLI11's own words.
    app.allow_extras();
    options.Add(app);
    app.footer(title.footer);
    ParseOutcome outcome;
    // CLI11 takes the arguments from the back of the vector.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        outcome.output = app.help();
        return outcome;
    } catch (const CLI::CallForVersion& version) {
        outcome.output = std::string(version.what()) + "\n";
        return outcome;
    } catch (const CLI::ParseError& error) {
        // A mistyped option leaves what it named missing: the option the
        // user typed is the error to name ("--outt", not "--out is required").
        for (const std::string& word : app.remaining())
            if (LooksLikeOption(word)) return Refused(title, UnknownOptionText(title, app, word));
        return Refused(title, ParseErrorText(title, error, args));
    }
    const std::string extra = ExtraArgumentsText(title, app, args, app.remaining());
    if (!extra.empty()) return Refused(title, extra);
    const std::string problem = options.Check();
    if (!problem.empty()) return Refused(title, problem);
    outcome.run = true;
    return outcome;
}
