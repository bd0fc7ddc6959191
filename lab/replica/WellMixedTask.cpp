#include "lab/replica/WellMixedTask.hpp"

#include <cmath>
#include <memory>

#include "lab/replica/ReplicaRunner.hpp"
#include "lab/replica/SnapshotTaker.hpp"
#include "sim/Simulation.hpp"

namespace {

// One well-mixed replica on the box's schedule: a sample every sampleEvery
// passes and at the end, the snapshots and the conversion target read at
// every pass, as the box's replica loop keeps them; and the histogram when
// it first reaches the box's final conversion, for the comparison at equal
// conversion, even past the box's passes.
class WellMixedReplicaRun {
public:
    // On the well-mixed rules, or the kernel model's with `kernel`.
    WellMixedReplicaRun(const LabModel& model, const LabSettings& settings, int replica, double equalConversion,
                        std::vector<long>& equalCounts, long& equalPass, const ContactKernel* kernel)
        : model_(model),
          settings_(settings),
          equalConversion_(equalConversion),
          run_(kernel ? model.StartKernelModel(settings, replica, *kernel) : model.StartWellMixed(settings, replica)),
          snapshots_(settings.snapshotAt),
          equalCounts_(equalCounts),
          equalPass_(equalPass) {
        result_.replica = replica;
        equalCounts_.clear();
        equalPass_ = -1;
    }

    // The passes, their reactions counted into `rates`, and the result. The
    // model may go on past the box's passes until it reaches the box's final
    // conversion; its samples stop with the box's. It runs twice the box's
    // passes at most.
    ReplicaResult Run(RateTally& rates) {
        const double atStart = Observe(0, true);
        const bool reachedAtStart = settings_.untilConversion >= 0 && atStart >= settings_.untilConversion;
        ReactionCount before = run_->Reactions();
        const long mostPasses = 2 * settings_.passes;
        long pass = 0;
        while (!reachedAtStart && pass < mostPasses && (pass < settings_.passes || !equalTaken_)) {
            run_->Pass();
            ++pass;
            const ReactionCount after = run_->Reactions();
            rates.Add(before, after);
            before = after;
            if (pass > settings_.passes) {
                BeyondTheBox(pass, after.conversion);
                continue;
            }
            if (WithinTheBox(pass)) break;
        }
        if (result_.passes == 0) End(pass);
        result_.complete = true;
        result_.snapshots = snapshots_.InRequestedOrder();
        return result_;
    }

private:
    // The figures at `pass`, kept as a sample when `sample`; the snapshots
    // and the equal-conversion histogram read them. Returns the conversion.
    double Observe(long pass, bool sample) {
        last_ = model_.ObserveWellMixed(*run_);
        const double conversion = last_.figures.empty() ? std::nan("") : last_.figures[0];
        if (sample) result_.samples.push_back(Sample{pass, last_.figures});
        sampledLast_ = sample;
        snapshots_.Observe(pass, conversion, last_.lengthCounts);
        if (!equalTaken_ && conversion >= equalConversion_) TakeEqualCounts(pass, last_.lengthCounts);
        return conversion;
    }

    // A pass up to the box's last: observed, and the end at the box's last
    // pass. True when --until-conversion is reached.
    bool WithinTheBox(long pass) {
        const double conversion = Observe(pass, pass % settings_.sampleEvery == 0);
        if (pass == settings_.passes) End(pass);
        return settings_.untilConversion >= 0 && conversion >= settings_.untilConversion;
    }

    // A pass past the box's last, run only to reach its final conversion.
    void BeyondTheBox(long pass, double conversion) {
        if (conversion >= equalConversion_) TakeEqualCounts(pass, model_.ObserveWellMixed(*run_).lengthCounts);
    }

    void TakeEqualCounts(long pass, const std::vector<long>& counts) {
        equalTaken_ = true;
        equalCounts_ = counts;
        equalPass_ = pass;
    }

    // The result's end at `pass`: a last sample unless one was just taken.
    void End(long pass) {
        if (!sampledLast_) Observe(pass, true);
        result_.passes = pass;
        result_.finalCounts = last_.lengthCounts;
    }

    const LabModel& model_;
    const LabSettings& settings_;
    const double equalConversion_;
    const std::unique_ptr<WellMixedRun> run_;
    SnapshotTaker snapshots_;
    std::vector<long>& equalCounts_;
    long& equalPass_;
    ReplicaResult result_;
    Observation last_;
    bool equalTaken_ = false;
    bool sampledLast_ = true;
};

}  // namespace

ReplicaResult RunWellMixedReplica(const LabModel& model, const LabSettings& settings, int replica,
                                  double equalConversion, RateTally& rates, std::vector<long>& equalCounts,
                                  long& equalPass, const ContactKernel* kernel) {
    return WellMixedReplicaRun(model, settings, replica, equalConversion, equalCounts, equalPass, kernel).Run(rates);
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
