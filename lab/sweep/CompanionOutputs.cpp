/*
 * Turns the task results that accompany the box replicas into comparisons, files, summary sections
 * and printed lines for one setting. The well-mixed comparison comes first, because its final
 * figures go into the caller's aggregate and the kernel model's files are written with it at hand.
 * The measured kernel and the kernel model follow, and each leaves its section out when it has
 * nothing to give.
 */
#include "lab/sweep/CompanionOutputs.hpp"

#include <sstream>

#include "lab/results/KernelFiles.hpp"
#include "lab/results/KernelModelFiles.hpp"
#include "lab/results/WellMixedComparisonFiles.hpp"

namespace {

// Expects an array of strings; an element of another type makes get throw.
void AddLines(CompanionOutputs& out, const std::string& heading, const nlohmann::json& lines) {
    out.lines.push_back(heading);
    for (const auto& line : lines) out.lines.push_back("  " + line.get<std::string>());
}

std::string Where(const std::string& folder) { return folder.empty() ? "" : ", " + folder; }

void WriteKernelModel(const std::string& dir, const std::string& folder, const LabModel& model,
                      const LabSettings& settings, const std::vector<ReplicaResult>& results,
                      const std::vector<WellMixedTaskResult>& tasks, const Aggregate& aggregate, CompanionOutputs& out) {
    // Takes the first kernel model run of each task and passes over tasks without one, so the
    // comparison may rest on fewer replicas than there are tasks.
    std::vector<WellMixedTaskResult> predicted;
    for (const WellMixedTaskResult& task : tasks)
        if (!task.kernelModel.empty()) predicted.push_back(task.kernelModel.front());
    // Returning here leaves kernelModelRan false and the section absent, which is how a reader of
    // the outputs tells that no comparison was made.
    if (settings.kernelFrom.empty() || predicted.empty()) return;
    out.kernelModelRan = true;
    // The same comparison as for the well-mixed model, with the kernel model's runs in the place
    // of the tasks.
    out.kernelModel = CompareWithWellMixed(model, settings, results, aggregate, predicted);
    WriteKernelModelFiles(dir, model, settings, out.kernelModel, out.wellMixed);
    out.sections["kernel_model"] = KernelModelJson(model, settings, out.kernelModel, out.wellMixed);
    std::ostringstream heading;
    heading << model.programName << ": against the kernel model (" << out.kernelModel.wellMixedReplicas
            << " replicas, the kernel of " << settings.kernelFrom << ")" << Where(folder) << ":";
    AddLines(out, heading.str(), out.sections["kernel_model"].at("verdicts"));
}

}  // namespace

CompanionOutputs WriteCompanionOutputs(const std::string& dir, const std::string& folder, const LabModel& model,
                                       const LabSettings& settings, const std::vector<ReplicaResult>& results,
                                       const std::vector<WellMixedTaskResult>& tasks, Aggregate& aggregate) {
    CompanionOutputs out;
    out.wellMixed = CompareWithWellMixed(model, settings, results, aggregate, tasks);
    // The laws that take a parameter from the well-mixed model read it here.
    aggregate.wellMixedFinal = out.wellMixed.wellMixed.finalFigures;
    WriteWellMixedComparisonFiles(dir, model, settings, out.wellMixed);
    out.sections["well_mixed"] = WellMixedJson(model, settings, out.wellMixed);
    std::ostringstream heading;
    heading << model.programName << ": against the well-mixed model (" << out.wellMixed.wellMixedReplicas
            << " replicas, k " << out.wellMixed.k << ")" << Where(folder) << ":";
    AddLines(out, heading.str(), out.sections["well_mixed"].at("verdicts"));

    // The tallies of all tasks go into one estimate, together with the area of the square box.
    std::vector<KernelTally> tallies;
    for (const WellMixedTaskResult& task : tasks) tallies.push_back(task.boxKernel);
    out.kernel = EstimateKernel(tallies, settings.BoxSide() * settings.BoxSide());
    // An estimate without bins gets neither files nor a section.
    if (out.kernel.bins > 0) {
        WriteKernelFiles(dir, model, settings, out.kernel);
        out.sections["kernel"] = KernelJson(settings, out.kernel);
    }
    // Must stay after the well-mixed comparison, since it reads out.wellMixed.
    WriteKernelModel(dir, folder, model, settings, results, tasks, aggregate, out);
    return out;
}
