#include "lab/replica/WellMixedTask.hpp"

#include <cmath>

#include "lab/replica/ReplicaRunner.hpp"
#include "lab/replica/SnapshotTaker.hpp"
#include "sim/Simulation.hpp"

ReplicaResult RunWellMixedReplica(const LabModel& model, const LabSettings& settings, int replica,
                                  double equalConversion, RateTally& rates, std::vector<long>& equalCounts,
                                  long& equalPass, const ContactKernel* kernel) {
    ReplicaResult result;
    result.replica = replica;
    const std::unique_ptr<WellMixedRun> run =
        kernel ? model.StartKernelModel(settings, replica, *kernel) : model.StartWellMixed(settings, replica);
    SnapshotTaker snapshots(settings.snapshotAt);
    bool equalTaken = false;
    Observation last;
    // As the box's replica loop: a sample every sampleEvery passes and at the
    // end, the snapshots and the conversion target read at every pass.
    auto observe = [&](long pass, bool sample) {
        last = model.ObserveWellMixed(*run);
        const double conversion = last.figures.empty() ? std::nan("") : last.figures[0];
        if (sample) result.samples.push_back(Sample{pass, last.figures});
        snapshots.Observe(pass, conversion, last.lengthCounts);
        if (!equalTaken && conversion >= equalConversion) {
            equalTaken = true;
            equalCounts = last.lengthCounts;
            equalPass = pass;
        }
        return conversion;
    };
    equalCounts.clear();
    equalPass = -1;
    double conversion = observe(0, true);
    bool sampledLast = true;
    long pass = 0;
    const bool reachedAtStart = settings.untilConversion >= 0 && conversion >= settings.untilConversion;
    ReactionCount before = run->Reactions();
    // The well-mixed model may go on past the box's passes until it reaches
    // the box's final conversion, for the comparison at equal conversion;
    // its samples stop with the box's. It runs twice the box's passes at most.
    const long mostPasses = 2 * settings.passes;
    while (!reachedAtStart && pass < mostPasses && (pass < settings.passes || !equalTaken)) {
        run->Pass();
        ++pass;
        const ReactionCount after = run->Reactions();
        rates.Add(before, after);
        before = after;
        if (pass > settings.passes) {
            conversion = after.conversion;
            if (conversion >= equalConversion) {
                equalTaken = true;
                Observation seen = model.ObserveWellMixed(*run);
                equalCounts = seen.lengthCounts;
                equalPass = pass;
            }
            continue;
        }
        const bool sample = pass % settings.sampleEvery == 0;
        conversion = observe(pass, sample);
        sampledLast = sample;
        if (pass == settings.passes) {
            if (!sampledLast) observe(pass, true);
            sampledLast = true;
            result.passes = pass;
            result.finalCounts = last.lengthCounts;
        }
        if (settings.untilConversion >= 0 && conversion >= settings.untilConversion) break;
    }
    if (result.passes == 0) {
        if (!sampledLast) observe(pass, true);
        result.passes = pass;
        result.finalCounts = last.lengthCounts;
    }
    result.complete = true;
    result.snapshots = snapshots.InRequestedOrder();
    return result;
}

namespace {

// The companions of box replica `boxReplica` on the well-mixed rules (or the
// kernel model's, with `kernel`), each to the box's final conversion.
void RunCompanions(const LabModel& model, const LabSettings& settings, int boxReplica, double target,
                   const ContactKernel* kernel, const std::atomic<bool>* stop, WellMixedTaskResult& mixed) {
    mixed.boxReplica = boxReplica;
    mixed.equalConversionTarget = target;
    for (int w : WellMixedReplicasOf(settings, boxReplica)) {
        if (stop && stop->load()) break;
        RateTally rates;
        std::vector<long> counts;
        long equalPass = -1;
        mixed.replicas.push_back(RunWellMixedReplica(model, settings, w, target, rates, counts, equalPass, kernel));
        mixed.rates.push_back(rates);
        mixed.equalConversionCounts.push_back(counts);
        mixed.equalConversionPasses.push_back(equalPass);
    }
}

}  // namespace

BoxAndWellMixed RunBoxWithWellMixed(const LabModel& model, const LabSettings& settings, int boxReplica,
                                    const std::atomic<bool>* stop, const PassObserver& onPass) {
    BoxAndWellMixed out;
    const double side = settings.BoxSide();
    Simulation world(side, side);
    ReactionCount before;
    const std::unique_ptr<KernelProbe> probe = model.StartKernelProbe ? model.StartKernelProbe() : nullptr;
    out.box = RunReplicaIn(world, model, settings, boxReplica, stop, [&](long pass) {
        const ReactionCount now = model.BoxReactions(world);
        if (pass > 0) out.wellMixed.boxRates.Add(before, now);
        before = now;
        if (onPass) onPass(pass);
    }, probe.get());
    WellMixedTaskResult& mixed = out.wellMixed;
    mixed.boxReplica = boxReplica;
    if (probe) mixed.boxKernel = probe->tally;
    if (!out.box.complete) return out;
    const double target = out.box.samples.empty() || out.box.samples.back().figures.empty()
                              ? std::nan("")
                              : out.box.samples.back().figures[0];
    RunCompanions(model, settings, boxReplica, target, nullptr, stop, mixed);
    if (!settings.kernelFrom.empty() && model.StartKernelModel) {
        mixed.kernelModel.emplace_back();
        RunCompanions(model, settings, boxReplica, target, &settings.kernel, stop, mixed.kernelModel.front());
    }
    return out;
}
