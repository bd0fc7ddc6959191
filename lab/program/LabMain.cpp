/*
 * Turns the command line into one command and an exit status. The first argument is matched
 * against a fixed table of entries, the chosen entry makes its command object, ParseCommandLine
 * fills that object, and Run is called on it only when parsing says to go on. The help is built
 * from the same table, so an entry added there is both recognised and listed. A standard exception
 * on the way becomes one line on stderr and statusFailed.
 */
#include "lab/program/LabMain.hpp"

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/ResourcePath.hpp"
#include "lab/core/ExitStatus.hpp"
#include "lab/plots/PlotFont.hpp"
#include "lab/program/LabCommand.hpp"
#include "lab/run/LabOptions.hpp"
#include "sim/KernelChoice.hpp"

namespace {

const std::vector<const LabCommandEntry*>& Commands() {
    static const std::vector<const LabCommandEntry*> commands = {&runCommand, &mergeCommand, &compareCommand};
    return commands;
}

// The end of the run's help: every command with its arguments and one line.
std::string CommandsHelp(const std::string& program) {
    std::string text = "\n\nCommands (each with --help of its own):\n";
    for (const LabCommandEntry* command : Commands()) {
        // The run's empty name drops out together with its space: "PROGRAM [OPTIONS]", against
        // "PROGRAM merge DIR... --out OUT".
        const std::string call = program + (*command->name ? " " + std::string(command->name) : "") + " " + command->usage;
        text += "  " + call + "\n      " + command->summary + "\n";
    }
    return text;
}

CommandTitle TitleOf(const LabModel& model, const LabCommandEntry& command) {
    CommandTitle title = RunTitle(model);
    title.usage = command.usage;
    // The run returns from this branch before the description is assigned: its entry holds a null
    // one, and the title keeps what RunTitle gave it.
    if (*command.name == '\0') {
        title.footer += CommandsHelp(model.programName);
        for (const LabCommandEntry* other : Commands())
            if (*other->name != '\0') title.commands.push_back(other->name);
        return title;
    }
    title.command = command.name;
    title.description = command.description;
    title.footer.clear();
    return title;
}

}  // namespace

int LabMain(const LabModel& model, const WatchModel& watch, int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // A kernel forced by TAVIR_KERNEL (KernelChoice.hpp) must run here,
    // before any worker draws.
    if (*KernelRequestProblem()) {
        std::cerr << model.programName << ": " << KernelRequestProblem() << "\n";
        return statusUsage;
    }
    // Every plot of the process is drawn in the font the lab installs, loaded
    // when the first plot is drawn.
    ChoosePlotFont(PlotFontIn(resourcePath()));
    try {
        const LabCommandEntry* chosen = &runCommand;
        // Only the first argument is tried, so `--quiet merge` goes to the run with both words
        // left in place.
        for (const LabCommandEntry* command : Commands())
            if (*command->name != '\0' && !args.empty() && args.front() == command->name) chosen = command;
        // The command's word goes before parsing, or it would be read as an argument: `merge a b
        // --out c` is parsed as `a b --out c`.
        if (chosen != &runCommand) args.erase(args.begin());
        std::unique_ptr<LabCommand> command = chosen->make(model, watch);
        const ParseOutcome parsed = ParseCommandLine(TitleOf(model, *chosen), *command, args);
        if (!parsed.run) {
            std::cout << parsed.output;
            if (!parsed.error.empty()) std::cerr << parsed.error << "\n";
            return parsed.exitCode;
        }
        return command->Run(args);
    } catch (const std::exception& e) {
        std::cerr << model.programName << ": " << e.what() << "\n";
        return statusFailed;
    }
}
