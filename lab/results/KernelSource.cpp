/*
 * Reads the kernel another run measured from its summary.json and spreads it over this run's size
 * bins. ReadKernelFrom checks that the folder fits this program and its sources, then hands the
 * "model_kernel" object to KernelOver. That builds the pooled kernel first and the one by
 * conversion stage after it, because stage cells past the source's bins copy pooled values. The
 * helpers report bad content by throwing, and ReadKernelFrom turns this into the one-line problem
 * it returns.
 */
#include "lab/results/KernelSource.hpp"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "lab/core/JsonNumbers.hpp"
#include "lab/core/LabVersion.hpp"
#include "lab/disk/JsonText.hpp"
#include "lab/disk/WholeFile.hpp"
#include "lab/statistics/KernelFits.hpp"
#include "lab/well_mixed/SizeBins.hpp"

namespace {

// The exact size is required because the callers index the flat arrays without further checks.
// isfinite is tested too, since NaN would pass the test for values below 0. A missing key makes
// at() throw, which ends in the same message as a wrong size.
std::vector<double> Values(const nlohmann::json& model, const char* key, std::size_t size) {
    std::vector<double> values = NumbersFromJson(model.at(key));
    if (values.size() != size) throw std::runtime_error(std::string(key) + " holds " + std::to_string(values.size()) + " values, not " + std::to_string(size));
    for (double v : values)
        if (!std::isfinite(v) || v < 0) throw std::runtime_error(std::string(key) + " holds a value that is not 0 or more");
    return values;
}

// The fitted law of the source, for bins past its own; none: the last bin's value.
bool FitOf(const nlohmann::json& model, KernelForm& form, std::vector<double>& values) {
    if (!model.contains("fit")) return false;
    const std::string name = model.at("fit").at("form").get<std::string>();
    // The name is compared with what FormName gives, the function that wrote it, so the spelling
    // lives in one place. A new form must also be added to this list, or its kernels are refused
    // as unknown.
    for (KernelForm f : {KernelForm::MeanOfPowers, KernelForm::PowerOfProduct, KernelForm::MeetingInSeries,
                         KernelForm::PowerOfLength})
        if (name == FormName(f)) {
            form = f;
            values = NumbersFromJson(model.at("fit").at("values"));
            // A known form without exactly two finite values counts as no fit and not as an error.
            // The outputs are already overwritten by then, so they may be used only when this
            // returns true.
            return values.size() == 2 && std::isfinite(values[0]) && std::isfinite(values[1]);
        }
    throw std::runtime_error("fit of an unknown form \"" + name + "\"");
}

// The ends are converted before the division, so a half is kept: a bin from 5 to 8 has the middle
// 6.5.
double Middle(int bin) { return (static_cast<double>(SizeBinFirst(bin)) + static_cast<double>(SizeBinLast(bin))) / 2; }

// The source's kernel by conversion stage, where it has one, over the bins
// of `kernel` (pooled already): a cell past the source's bins takes the
// pooled value.
void StagesOver(const nlohmann::json& model, int measured, ContactKernel& kernel) {
    if (!model.contains("stages")) return;
    const int stages = static_cast<int>(WholeNumberFromJson(model.at("stages"), "stages", 1, 64));
    const std::size_t s = static_cast<std::size_t>(stages), m = static_cast<std::size_t>(measured);
    const std::size_t n = static_cast<std::size_t>(kernel.bins);
    // From here kernel.stages promises filled stage arrays, so each path below fills those of its
    // kind or throws.
    kernel.stages = stages;
    if (model.contains("stage_capture")) {
        const std::vector<double> capture = Values(model, "stage_capture", s * m);
        kernel.stageInitiation = Values(model, "stage_initiation", s);
        // Reads with the source's width m and writes with this run's width n. With m = 3 and n =
        // 5, stage 1 and bin 2 are read at 1 * 3 + 2 = 5 and land at 1 * 5 + 2 = 7; bins 3 and 4
        // take the pooled value.
        for (std::size_t t = 0; t < s; ++t)
            for (std::size_t b = 0; b < n; ++b) kernel.stageCapture.push_back(b < m ? capture[t * m + b] : kernel.capture[b]);
        return;
    }
    const std::vector<double> pair = Values(model, "stage_pair", s * m * m);
    // The loop order gives the layout (t * n + a) * n + b. With m = 3 and n = 5, the cell t = 1, a
    // = 2, b = 0 moves from 15 in the source to 35 here. One size past the source's bins is enough
    // to take the pooled value.
    for (std::size_t t = 0; t < s; ++t)
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = 0; b < n; ++b)
                kernel.stagePair.push_back(a < m && b < m ? pair[(t * m + a) * m + b] : kernel.pair[a * n + b]);
}

// The source's kernel over `bins` bins of this run.
ContactKernel KernelOver(const nlohmann::json& model, int bins) {
    const int measured = static_cast<int>(WholeNumberFromJson(model.at("bins"), "bins", 1, 64));
    KernelForm form = KernelForm::MeanOfPowers;
    std::vector<double> fit;
    const bool fitted = FitOf(model, form, fit);
    ContactKernel source;
    source.bins = measured;
    ContactKernel kernel;
    // Never fewer bins than the source has: a run that needs 4 bins still keeps all 6 of a source
    // with 6.
    kernel.bins = std::max(bins, measured);
    const std::size_t n = static_cast<std::size_t>(kernel.bins);
    // Measured bins keep their value; the law is used only outside them, and only if there is one.
    // `here` is worked out before the call, so source.Capture and source.Pair are also asked for
    // bins past the source's own.
    auto value = [&](int a, int b, double here) {
        const bool inside = a < measured && b < measured;
        return inside || !fitted ? here : FormValue(form, fit, Middle(a), Middle(b));
    };
    // The key alone decides the kind of kernel: "capture" means chain growth, and such a kernel
    // returns before "pair" and "rejoin" are looked at.
    if (model.contains("capture")) {
        source.capture = Values(model, "capture", static_cast<std::size_t>(measured));
        kernel.initiation = NumberFromJson(model.at("initiation"));
        if (!std::isfinite(kernel.initiation) || kernel.initiation < 0) throw std::runtime_error("initiation is not 0 or more");
        // A capture depends on one length, so the second bin is fixed at 0, which is always among
        // the measured ones; the test for being inside then rests on b alone.
        for (int b = 0; b < kernel.bins; ++b) kernel.capture.push_back(value(b, 0, source.Capture(b)));
        StagesOver(model, measured, kernel);
        return kernel;
    }
    source.pair = Values(model, "pair", static_cast<std::size_t>(measured) * static_cast<std::size_t>(measured));
    kernel.pair.assign(n * n, 0);
    for (int a = 0; a < kernel.bins; ++a)
        for (int b = 0; b < kernel.bins; ++b)
            kernel.pair[static_cast<std::size_t>(a) * n + static_cast<std::size_t>(b)] = value(a, b, source.Pair(a, b));
    // Must follow the loop above, since StagesOver copies from kernel.pair.
    StagesOver(model, measured, kernel);
    if (model.contains("rejoin")) {
        kernel.rejoin = Values(model, "rejoin", static_cast<std::size_t>(rejoinLags));
        // Values has checked for 0 or more, which is enough for a K; these are probabilities and
        // need the upper limit too.
        for (double chance : kernel.rejoin)
            if (chance > 1) throw std::runtime_error("rejoin holds a chance above 1");
    }
    return kernel;
}

}  // namespace

// Returns before the try block leave settings as they were. The checks run from the folder to the
// details, so the message names the first thing that is wrong.
std::string ReadKernelFrom(const LabModel& model, LabSettings& settings) {
    const std::string& dir = settings.kernelFrom;
    const std::string path = (std::filesystem::path(dir) / "summary.json").string();
    std::string text;
    if (!ReadWholeFile(path, text)) return "--kernel-from: " + dir + " holds no summary.json (name a run's folder, or one setting's folder of a sweep)";
    const nlohmann::json summary = ParseJson(text);
    if (summary.is_discarded() || !summary.is_object()) return "--kernel-from: " + path + " is not a run's summary";
    // A summary without the key gives an empty name, which the message below words as "no lab
    // program".
    const std::string program = summary.value("program", std::string());
    if (program != model.programName)
        return "--kernel-from: " + dir + " is a run of " + (program.empty() ? "no lab program" : program) + ", not of " + model.programName;
    // A run is its sources (its identity's fingerprint), as for --resume and
    // merge: a kernel computed by other sources is another measurement.
    const std::string sources = summary.value("sources", std::string());
    if (sources != labSources) {
        const std::string version = summary.value("version", std::string("unknown"));
        return "--kernel-from: " + dir + " was computed by other sources (" +
               (sources.empty() ? std::string("not recorded") : sources) + " of version " + version + ", not " +
               labSources + "); measure the kernel again with this build";
    }
    // contains() is asked at each level before at(), which would throw on a missing key, and this
    // test stands outside the try block.
    if (!summary.contains("kernel") || !summary.at("kernel").is_object() || !summary.at("kernel").contains("model_kernel"))
        return "--kernel-from: " + dir + " holds no measured kernel (a run measures it beside the well-mixed model, with --well-mixed on)";
    try {
        // The bin count comes from this run's beads and not from the source's, so a kernel
        // measured in a smaller box can serve a larger one.
        settings.kernel = KernelOver(summary.at("kernel").at("model_kernel"), SizeBinsUpTo(settings.beads));
        settings.kernelFromRunId = summary.value("run_id", std::string());
    } catch (const std::exception& error) {
        return "--kernel-from: " + path + "'s kernel cannot be read: " + error.what();
    }
    return "";
}
