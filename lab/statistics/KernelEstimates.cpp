/*
 * Turns the replicas' tallies of events and trials into kernel values with jackknife standard
 * errors, and those into tables for a model. EstimateKernel drops empty tallies, pools the rest
 * and fills one KernelEstimate along a chain-growth or a step-growth path, then adds the stages
 * and the fitted forms. Ratios of two sums are jackknifed over single replicas, while the
 * initiation likelihood, the just-grown ratio and the fits leave out a group of replicas at a
 * time. ModelKernelOf works on the finished estimate and takes each bin's value from its
 * measurement or from the best fit.
 */
#include "lab/statistics/KernelEstimates.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "lab/statistics/InitiationChance.hpp"
#include "lab/well_mixed/SizeBins.hpp"
#include "sim/ElementaryFunctions.hpp"

namespace {

const double notANumber = std::numeric_limits<double>::quiet_NaN();

// Fits' standard errors come from at most this many groups of replicas
// (replica r in group r mod groups), each left out in turn.
constexpr int fitGroups = 20;

// Inverts p = 1 - exp(-k / area), the chance of an event in one trial, to k = -area ln(1 - p) with
// p = events / trials. One event in 4 trials on an area of 100 gives 28.8, against 25 from the
// plain ratio. The cap at 1 keeps the logarithm's argument from going negative; without trials
// there is no value.
double KernelOf(double events, double trials, double area) {
    if (!(trials > 0)) return notANumber;
    return -area * LogarithmOnePlus(-std::min(events / trials, 1.0));
}

// The jackknife standard error of `value` over parts: value(all) is
// value(total), value without part p is value(total - part p).
KernelValue Jackknife(const std::vector<std::pair<double, double>>& parts, const std::function<double(double, double)>& f) {
    KernelValue v;
    double events = 0, trials = 0;
    for (const auto& [e, t] : parts) {
        events += e;
        trials += t;
    }
    v.value = f(events, trials);
    const double n = static_cast<double>(parts.size());
    // Leaving out the only part would leave nothing to evaluate, so the value stands without an
    // error.
    if (parts.size() < 2) {
        v.standardError = notANumber;
        return v;
    }
    std::vector<double> without;
    // Subtracting a part from the totals gives the value without it. For a plain ratio and the
    // parts (1, 10) and (3, 10), the whole gives 0.2, the values without a part are 0.3 and 0.1,
    // and the error is sqrt(1/2 * 0.02) = 0.1. If one part holds all the trials, the value without
    // it is NaN for the functions used here, and so is the error.
    for (const auto& [e, t] : parts) without.push_back(f(events - e, trials - t));
    double mean = 0;
    for (double w : without) mean += w / n;
    double squares = 0;
    for (double w : without) squares += (w - mean) * (w - mean);
    v.standardError = std::sqrt((n - 1) / n * squares);
    return v;
}

// Every replica's (events, trials) of one cell of two tables.
std::vector<std::pair<double, double>> Parts(const std::vector<KernelTally>& tallies,
                                             std::vector<double> KernelTally::*events,
                                             std::vector<double> KernelTally::*trials, std::size_t cell,
                                             std::size_t mirror) {
    std::vector<std::pair<double, double>> parts;
    for (const KernelTally& t : tallies) {
        const std::vector<double>& e = t.*events;
        const std::vector<double>& n = t.*trials;
        // A table too short for the cell counts as 0, and a replica without trials still yields a
        // part, so the jackknife's n is the number of tallies passed in.
        double a = cell < e.size() ? e[cell] : 0, b = cell < n.size() ? n[cell] : 0;
        // On the diagonal the mirror is the cell itself and must not be added twice.
        if (mirror != cell) {
            a += mirror < e.size() ? e[mirror] : 0;
            b += mirror < n.size() ? n[mirror] : 0;
        }
        parts.emplace_back(a, b);
    }
    return parts;
}

double Sum(const std::vector<KernelTally>& tallies, std::vector<double> KernelTally::*table, std::size_t cell) {
    double sum = 0;
    for (const KernelTally& t : tallies) sum += cell < (t.*table).size() ? (t.*table)[cell] : 0;
    return sum;
}

}  // namespace

namespace {

// Row by row: with 4 bins, (1, 3) is cell 7 and its mirror (3, 1) is cell 13.
std::size_t Cell(int a, int b, int bins) {
    return static_cast<std::size_t>(a) * static_cast<std::size_t>(bins) + static_cast<std::size_t>(b);
}

PairBin PairBinOf(const std::vector<KernelTally>& tallies, int end, int start, int bins, double area, bool bothOrders) {
    PairBin bin;
    bin.end = end;
    bin.start = start;
    const std::size_t cell = Cell(end, start, bins);
    // A mirror equal to the cell tells Parts and the sums below that there is no second order to
    // pool, which covers both ordered bins and the diagonal.
    const std::size_t mirror = bothOrders ? Cell(start, end, bins) : cell;
    const auto parts = Parts(tallies, &KernelTally::contacts, &KernelTally::exposure, cell, mirror);
    for (const auto& [c, e] : parts) {
        bin.contacts += c;
        bin.exposure += e;
    }
    bin.bonds = Sum(tallies, &KernelTally::bonds, cell) + (mirror != cell ? Sum(tallies, &KernelTally::bonds, mirror) : 0);
    // The sizes of the two sides, the mirror's read the other way round.
    double endSizes = Sum(tallies, &KernelTally::endSizes, cell), startSizes = Sum(tallies, &KernelTally::startSizes, cell);
    if (mirror != cell) {
        endSizes += Sum(tallies, &KernelTally::startSizes, mirror);
        startSizes += Sum(tallies, &KernelTally::endSizes, mirror);
    }
    // The size tables are sums over the same exposure, so the quotient is the mean size in the bin
    // weighted by exposure. FormValue is later evaluated at these means rather than at the bin's
    // middle.
    bin.endSize = bin.exposure > 0 ? endSizes / bin.exposure : notANumber;
    bin.startSize = bin.exposure > 0 ? startSizes / bin.exposure : notANumber;
    bin.k = Jackknife(parts, [area](double c, double e) { return KernelOf(c, e, area); });
    return bin;
}

void EstimateStepGrowth(const std::vector<KernelTally>& tallies, double area, KernelEstimate& e) {
    // Unbonding is a plain ratio of broken to standing, without the area and the logarithm of
    // KernelOf.
    const auto ratio = [](double broken, double standing) { return standing > 0 ? broken / standing : notANumber; };
    for (int a = 0; a < e.bins; ++a)
        for (int b = 0; b < e.bins; ++b) {
            // The ordered bins keep (a, b) and (b, a) apart. The symmetric ones pool the two and
            // exist for a <= b alone, the order in which ModelKernelOf looks them up. Bins without
            // exposure are left out of both lists, so a position in a list is not a cell number.
            PairBin ordered = PairBinOf(tallies, a, b, e.bins, area, false);
            if (ordered.exposure > 0) e.pairs.push_back(ordered);
            if (b >= a) {
                PairBin both = PairBinOf(tallies, a, b, e.bins, area, true);
                if (both.exposure > 0) e.symmetric.push_back(both);
            }
            const std::size_t cell = Cell(a, b, e.bins);
            const auto parts = Parts(tallies, &KernelTally::broken, &KernelTally::standing, cell, cell);
            UnbondingBin u;
            u.before = a;
            u.after = b;
            for (const auto& [broken, standing] : parts) {
                u.broken += broken;
                u.standing += standing;
            }
            u.rate = Jackknife(parts, ratio);
            if (u.standing > 0) e.unbonding.push_back(u);
        }
}

void EstimateRejoin(const std::vector<KernelTally>& tallies, KernelEstimate& e) {
    const auto ratio = [](double contacts, double pairs) { return pairs > 0 ? contacts / pairs : notANumber; };
    for (int lag = 1; lag <= rejoinLags; ++lag) {
        // Lags count from 1 and cells from 0. A lag without pairs adds no bin, which is why each
        // bin carries its lag.
        const std::size_t cell = static_cast<std::size_t>(lag - 1);
        RejoinBin bin;
        bin.lag = lag;
        const auto parts = Parts(tallies, &KernelTally::rejoinContacts, &KernelTally::rejoinPairs, cell, cell);
        for (const auto& [c, n] : parts) {
            bin.contacts += c;
            bin.pairs += n;
        }
        if (!(bin.pairs > 0)) continue;
        bin.chance = Jackknife(parts, ratio);
        e.rejoin.push_back(bin);
    }
}

// A tally's contacts of the pairs of molecules that just grew, and those the
// other pairs' chance in each cell of size and stage would give them.
std::vector<double> JustGrownOf(const KernelTally& t) {
    double contacts = 0, expected = 0;
    for (std::size_t c = 0; c < t.grownExposure.size() && c < t.stageExposure.size(); ++c) {
        // The stage tables include the pairs that just grew, so these are subtracted to get the
        // others. With 10 grown pairs and 3 contacts in a cell of 110 pairs and 23 contacts, the
        // others have 20 contacts in 100 pairs, 2 contacts are expected of the grown ones, and the
        // ratio is 1.5. A cell lacking either kind is skipped for contacts and expectation alike,
        // since it allows no comparison.
        const double others = t.stageExposure[c] - t.grownExposure[c];
        if (!(others > 0) || !(t.grownExposure[c] > 0)) continue;
        contacts += t.grownContacts[c];
        expected += t.grownExposure[c] * (t.stageContacts[c] - t.grownContacts[c]) / others;
    }
    // Callers pick these by position: contacts, expected, ratio.
    return {contacts, expected, expected > 0 ? contacts / expected : notANumber};
}

void EstimateChainGrowth(const std::vector<KernelTally>& tallies, double area, KernelEstimate& e) {
    const auto perTurn = [](double captures, double turns) { return turns > 0 ? captures / turns : notANumber; };
    for (int b = 0; b < e.bins; ++b) {
        const std::size_t cell = static_cast<std::size_t>(b);
        CaptureBin bin;
        bin.length = b;
        const auto parts = Parts(tallies, &KernelTally::captures, &KernelTally::examined, cell, cell);
        for (const auto& [c, x] : parts) {
            bin.captures += c;
            bin.examined += x;
        }
        if (!(bin.examined > 0)) continue;
        bin.turns = Sum(tallies, &KernelTally::turns, cell);
        bin.meanLength = Sum(tallies, &KernelTally::lengths, cell) / bin.examined;
        // The same captures are set against two denominators: what was examined, which gives k,
        // and the turns, which give the captures per turn.
        bin.k = Jackknife(parts, [area](double c, double x) { return KernelOf(c, x, area); });
        bin.perTurn = Jackknife(Parts(tallies, &KernelTally::captures, &KernelTally::turns, cell, cell), perTurn);
        e.captures.push_back(bin);
    }
}

}  // namespace

namespace {

// The replicas pooled into at most fitGroups groups, replica r into r mod
// groups, for the standard errors of figures that need a search each time.
std::vector<KernelTally> GroupsOf(const std::vector<KernelTally>& tallies) {
    // With 45 replicas, groups 0 to 4 hold three each and the other fifteen two. With 20 replicas
    // or fewer each group is one replica, and the errors are those of leaving out single replicas.
    const std::size_t groups = std::min<std::size_t>(tallies.size(), fitGroups);
    std::vector<KernelTally> pooled(groups);
    for (std::size_t r = 0; r < tallies.size(); ++r) pooled[r % groups].Add(tallies[r]);
    return pooled;
}

KernelTally PoolExcept(const std::vector<KernelTally>& groups, std::size_t left) {
    KernelTally pooled;
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (g != left) pooled.Add(groups[g]);
    return pooled;
}

// The delete-a-group jackknife's standard error of each of f's values.
std::vector<double> GroupErrors(const std::vector<KernelTally>& groups,
                                const std::function<std::vector<double>(const KernelTally&)>& f, std::size_t count) {
    // Stays NaN for fewer than two groups, where nothing could be left out.
    std::vector<double> errors(count, notANumber);
    const double n = static_cast<double>(groups.size());
    if (groups.size() < 2) return errors;
    std::vector<std::vector<double>> without;
    // The whole of f, search or fit included, runs once per group on the pool of the others. Its
    // result must hold at least `count` values, because they are read by index below.
    for (std::size_t g = 0; g < groups.size(); ++g) without.push_back(f(PoolExcept(groups, g)));
    for (std::size_t v = 0; v < count; ++v) {
        double mean = 0;
        for (const auto& w : without) mean += w[v] / n;
        double squares = 0;
        for (const auto& w : without) squares += (w[v] - mean) * (w[v] - mean);
        errors[v] = std::sqrt((n - 1) / n * squares);
    }
    return errors;
}

double InitiationKOf(const KernelTally& t, double area) {
    // The likelihood gives a chance per free bead, which then goes through the same logarithm as
    // in KernelOf. A pool without turns has a NaN chance and stays NaN.
    const double c = InitiationChance(t.probBond, t.starts, t.startExamined, t.waitingFree);
    return std::isfinite(c) ? -area * LogarithmOnePlus(-std::min(c, 1.0)) : notANumber;
}

void EstimateInitiation(const std::vector<KernelTally>& tallies, const std::vector<KernelTally>& groups,
                        const KernelTally& pooled, double area, KernelEstimate& e) {
    InitiationBin& bin = e.initiation;
    bin.turns = pooled.initiatorTurns;
    bin.starts = pooled.starts;
    bin.probBond = pooled.probBond;
    // This k comes from the outcomes of the turns by a likelihood search, so its error is taken
    // over groups. The contactK below is a ratio of contacts to pairs, cheap enough to leave out
    // single replicas; ModelKernelOf prefers it when there are pairs.
    bin.k.value = InitiationKOf(pooled, area);
    bin.k.standardError =
        GroupErrors(groups, [area](const KernelTally& t) { return std::vector<double>{InitiationKOf(t, area)}; }, 1)[0];
    std::vector<std::pair<double, double>> parts;
    for (const KernelTally& t : tallies) parts.emplace_back(t.starts, t.initiatorTurns);
    bin.startsPerTurn = Jackknife(parts, [](double s, double n) { return n > 0 ? s / n : notANumber; });
    // From the positions: every replica's contacts and pairs over its stages.
    parts.clear();
    // The stages are summed within each replica first, so that a replica remains one part of the
    // jackknife.
    for (const KernelTally& t : tallies) {
        double contacts = 0, pairs = 0;
        for (std::size_t s = 0; s < t.initiatorPairs.size() && s < t.initiatorContacts.size(); ++s) {
            contacts += t.initiatorContacts[s];
            pairs += t.initiatorPairs[s];
        }
        parts.emplace_back(contacts, pairs);
        bin.contacts += contacts;
        bin.pairs += pairs;
    }
    bin.contactK = Jackknife(parts, [area](double c, double n) { return KernelOf(c, n, area); });
}

StageBin StageOf(int stage, int first, int second) {
    StageBin bin;
    bin.stage = stage;
    bin.first = first;
    bin.second = second;
    return bin;
}

// One stage's cell of two staged tables, both orders of a pair pooled when
// `mirror` differs from `cell`.
void AddStageBin(const std::vector<KernelTally>& tallies, std::vector<double> KernelTally::*events,
                 std::vector<double> KernelTally::*trials, std::size_t cell, std::size_t mirror, StageBin bin,
                 double area, KernelEstimate& e) {
    const auto parts = Parts(tallies, events, trials, cell, mirror);
    for (const auto& [c, x] : parts) {
        bin.events += c;
        bin.trials += x;
    }
    // A stage's cell without trials adds no bin, and StagesOfModel then leaves the pooled value in
    // its place.
    if (!(bin.trials > 0)) return;
    bin.k = Jackknife(parts, [area](double c, double x) { return KernelOf(c, x, area); });
    e.stageBins.push_back(bin);
}

void EstimateStages(const std::vector<KernelTally>& tallies, const KernelTally& pooled, double area, KernelEstimate& e) {
    e.stages = pooled.stages;
    const std::size_t bins = static_cast<std::size_t>(e.bins);
    for (int s = 0; s < e.stages; ++s) {
        const std::size_t stage = static_cast<std::size_t>(s);
        if (e.chainGrowth) {
            for (int b = 0; b < e.bins; ++b) {
                // Staged tables hold one block of cells after another, a block per stage.
                const std::size_t cell = stage * bins + static_cast<std::size_t>(b);
                AddStageBin(tallies, &KernelTally::stageCaptures, &KernelTally::stageExamined, cell, cell, StageOf(s, b, 0),
                            area, e);
            }
            // The initiator has a single cell per stage. The -1 in place of a length marks its
            // bin, and StagesOfModel tests for it.
            AddStageBin(tallies, &KernelTally::initiatorContacts, &KernelTally::initiatorPairs, stage, stage,
                        StageOf(s, -1, 0), area, e);
            continue;
        }
        // Only a <= b is visited, as both orders are pooled into one bin. With 4 bins, stage 2 and
        // the pair (1, 3), the cell is 32 + 7 = 39 and its mirror 32 + 13 = 45.
        for (int a = 0; a < e.bins; ++a)
            for (int b = a; b < e.bins; ++b)
                AddStageBin(tallies, &KernelTally::stageContacts, &KernelTally::stageExposure,
                            stage * bins * bins + Cell(a, b, e.bins), stage * bins * bins + Cell(b, a, e.bins),
                            StageOf(s, a, b), area, e);
    }
}

void EstimateJustGrown(const std::vector<KernelTally>& groups, const KernelTally& pooled, KernelEstimate& e) {
    // The ratio is formed from the pooled sums, not averaged over replicas, so replicas with
    // little or no expectation do not distort it.
    const std::vector<double> all = JustGrownOf(pooled);
    e.justGrown.contacts = all[0];
    e.justGrown.expected = all[1];
    e.justGrown.ratio.value = all[2];
    e.justGrown.ratio.standardError =
        GroupErrors(groups, [](const KernelTally& t) { return std::vector<double>{JustGrownOf(t)[2]}; }, 1)[0];
}

// Makes one observation per cell with trials: the two mean sizes, the trials and the events. Chain
// growth has one size only and passes 1 as the second. Step growth gives (a, b) and (b, a)
// separately, each at its own mean sizes.
std::vector<KernelObservation> ObservationsOf(const KernelTally& t, bool chainGrowth) {
    std::vector<KernelObservation> data;
    if (chainGrowth) {
        for (std::size_t b = 0; b < t.examined.size(); ++b)
            if (t.examined[b] > 0) data.push_back({t.lengths[b] / t.examined[b], 1, t.examined[b], t.captures[b]});
        return data;
    }
    for (std::size_t c = 0; c < t.exposure.size(); ++c)
        if (t.exposure[c] > 0)
            data.push_back({t.endSizes[c] / t.exposure[c], t.startSizes[c] / t.exposure[c], t.exposure[c], t.contacts[c]});
    return data;
}

void FitForms(const std::vector<KernelTally>& groups, const KernelTally& pooled, double area, KernelEstimate& e) {
    // Chain growth has one candidate form; step growth has three that compete by likelihood on the
    // same observations.
    const std::vector<KernelForm> forms =
        e.chainGrowth ? std::vector<KernelForm>{KernelForm::PowerOfLength}
                      : std::vector<KernelForm>{KernelForm::MeanOfPowers, KernelForm::PowerOfProduct,
                                                KernelForm::MeetingInSeries};
    const bool chainGrowth = e.chainGrowth;
    for (const KernelForm form : forms) {
        KernelFit fit = FitForm(form, ObservationsOf(pooled, chainGrowth), area);
        if (fit.fitted)
            fit.errors = GroupErrors(groups, [&](const KernelTally& t) {
                return FitForm(form, ObservationsOf(t, chainGrowth), area).values;
            }, 2);
        // A form that could not be fitted is still listed, but modelFit cannot point to it. The
        // comparison is strict, so on a tie the earlier form stays.
        e.fits.push_back(fit);
        const bool better = e.modelFit < 0 || fit.logLikelihood > e.fits[static_cast<std::size_t>(e.modelFit)].logLikelihood;
        if (fit.fitted && better) e.modelFit = static_cast<int>(e.fits.size()) - 1;
    }
}

}  // namespace

KernelEstimate EstimateKernel(const std::vector<KernelTally>& tallies, double area) {
    KernelEstimate e;
    e.area = area;
    KernelTally pooled;
    for (const KernelTally& t : tallies) {
        // An empty tally must not count as a replica: it would raise the jackknife's n without
        // bringing data.
        if (t.Empty()) continue;
        pooled.Add(t);
        ++e.replicas;
    }
    // Nothing was measured, so the estimate goes back with its lists unfilled.
    if (pooled.bins == 0) return e;
    e.bins = pooled.bins;
    e.passes = pooled.passes;
    // The presence of the `examined` table decides the path. This flag and e.bins must be set
    // before the functions below, which read them to size their loops and choose their tables.
    e.chainGrowth = !pooled.examined.empty();
    std::vector<KernelTally> measured;
    for (const KernelTally& t : tallies)
        if (!t.Empty()) measured.push_back(t);
    // Groups are formed after the empty tallies are gone, so none of them is made up of empty
    // replicas alone.
    const std::vector<KernelTally> groups = GroupsOf(measured);
    if (e.chainGrowth) {
        EstimateChainGrowth(measured, area, e);
        EstimateInitiation(measured, groups, pooled, area, e);
    } else {
        EstimateStepGrowth(measured, area, e);
        EstimateRejoin(measured, e);
        EstimateJustGrown(groups, pooled, e);
    }
    EstimateStages(measured, pooled, area, e);
    FitForms(groups, pooled, area, e);
    return e;
}

namespace {

// Stands in for the mean size of a bin that has no measurement to give one.
double MiddleSize(int bin) { return (static_cast<double>(SizeBinFirst(bin)) + static_cast<double>(SizeBinLast(bin))) / 2; }

// A bin's value for the model: measured when it holds enough events, the
// fit's otherwise (at the bin's mean sizes, or its middle ones), or what was
// measured when nothing was fitted.
double ModelValue(const KernelEstimate& e, double events, double measured, double i, double j, bool& fitted) {
    const KernelFit* fit = e.modelFit >= 0 ? &e.fits[static_cast<std::size_t>(e.modelFit)] : nullptr;
    // Too few events alone are not enough to leave the measurement: there must also be a fit. When
    // the fit is not used, a value that is not finite becomes 0, so NaN does not get into the
    // model's tables.
    fitted = events < modelBinMinimumEvents && fit;
    if (!fitted) return std::isfinite(measured) ? measured : 0;
    return FormValue(fit->form, fit->values, i, j);
}

}  // namespace

namespace {

// The stages' tables from the pooled kernel, each cell measured with enough
// contacts or captures taking its own value.
void StagesOfModel(const KernelEstimate& e, ContactKernel& kernel, std::vector<char>* fromPooled) {
    kernel.stages = e.stages;
    const std::size_t stages = static_cast<std::size_t>(e.stages), n = static_cast<std::size_t>(kernel.bins);
    const std::size_t cells = e.chainGrowth ? n : n * n;
    std::vector<double>& table = e.chainGrowth ? kernel.stageCapture : kernel.stagePair;
    table.resize(stages * cells);
    // Each stage starts as a copy of the pooled table, so the caller must have filled
    // kernel.capture or kernel.pair, and kernel.initiation, before this runs.
    for (std::size_t s = 0; s < stages; ++s)
        std::copy_n((e.chainGrowth ? kernel.capture : kernel.pair).begin(), cells, table.begin() + static_cast<std::ptrdiff_t>(s * cells));
    if (e.chainGrowth) kernel.stageInitiation.assign(stages, kernel.initiation);
    // A flag of 1 means that the pooled value was kept. The flags follow the table's layout, and
    // chain growth appends one per stage for the initiation.
    if (fromPooled) fromPooled->assign(stages * (cells + (e.chainGrowth ? 1 : 0)), 1);
    for (const StageBin& bin : e.stageBins) {
        if (bin.events < modelBinMinimumEvents || !std::isfinite(bin.k.value) || bin.second >= kernel.bins) continue;
        const std::size_t stage = static_cast<std::size_t>(bin.stage);
        if (bin.first < 0) {
            kernel.stageInitiation[stage] = bin.k.value;
            // The initiation flags lie behind all the stages' cells, hence the offset.
            if (fromPooled) (*fromPooled)[stages * cells + stage] = 0;
            continue;
        }
        const std::size_t a = static_cast<std::size_t>(bin.first), b = static_cast<std::size_t>(bin.second);
        // A bin of step growth stands for both orders of its pair, so it is written to the cell
        // and its mirror and the table stays symmetric. For chain growth the two indices are the
        // same.
        const std::size_t cell = e.chainGrowth ? a : a * n + b, mirror = e.chainGrowth ? a : b * n + a;
        table[stage * cells + cell] = table[stage * cells + mirror] = bin.k.value;
        if (fromPooled) (*fromPooled)[stage * cells + cell] = (*fromPooled)[stage * cells + mirror] = 0;
    }
}

}  // namespace

ContactKernel ModelKernelOf(const KernelEstimate& e, int bins, std::vector<char>* fromFit, std::vector<char>* fromPooled) {
    ContactKernel kernel;
    // The caller chooses the number of bins, which may exceed the measured one. Bins beyond the
    // measurement are not found in the lists and count as having no events.
    kernel.bins = std::max(bins, 1);
    const std::size_t n = static_cast<std::size_t>(kernel.bins);
    if (fromFit) fromFit->assign(e.chainGrowth ? n : n * n, 0);
    bool fitted = false;
    if (e.chainGrowth) {
        kernel.capture.assign(n, 0);
        for (int b = 0; b < kernel.bins; ++b) {
            // The search goes by length because bins without trials are missing from the list.
            const auto bin = std::find_if(e.captures.begin(), e.captures.end(), [b](const CaptureBin& c) { return c.length == b; });
            const bool seen = bin != e.captures.end();
            kernel.capture[static_cast<std::size_t>(b)] = ModelValue(e, seen ? bin->captures : 0, seen ? bin->k.value : notANumber,
                                                                     seen ? bin->meanLength : MiddleSize(b), 1, fitted);
            if (fromFit) (*fromFit)[static_cast<std::size_t>(b)] = fitted;
        }
        const InitiationBin& i = e.initiation;
        const bool seen = i.pairs > 0 && std::isfinite(i.contactK.value);
        const bool started = i.starts > 0 && std::isfinite(i.k.value);
        // Passing the minimum as the event count makes ModelValue keep a measured initiation
        // however few events it rests on, with contactK ahead of the likelihood's k. With neither,
        // the count is 0 and the fit at sizes 1 and 1 can step in. `fitted` is not recorded here,
        // as fromFit has entries for the lengths only.
        kernel.initiation = ModelValue(e, seen || started ? modelBinMinimumEvents : 0, seen ? i.contactK.value : i.k.value, 1, 1, fitted);
        if (e.stages > 0) StagesOfModel(e, kernel, fromPooled);
        return kernel;
    }
    kernel.pair.assign(n * n, 0);
    for (int a = 0; a < kernel.bins; ++a)
        for (int b = a; b < kernel.bins; ++b) {
            const auto bin = std::find_if(e.symmetric.begin(), e.symmetric.end(),
                                          [a, b](const PairBin& p) { return p.end == a && p.start == b; });
            const bool seen = bin != e.symmetric.end();
            const double value = ModelValue(e, seen ? bin->contacts : 0, seen ? bin->k.value : notANumber,
                                            seen ? bin->endSize : MiddleSize(a), seen ? bin->startSize : MiddleSize(b), fitted);
            // One value fills both orders, so the pair table is symmetric by construction.
            kernel.pair[Cell(a, b, kernel.bins)] = kernel.pair[Cell(b, a, kernel.bins)] = value;
            if (fromFit) (*fromFit)[Cell(a, b, kernel.bins)] = (*fromFit)[Cell(b, a, kernel.bins)] = fitted;
        }
    // Runs after the loop above, since the stages copy the finished pair table.
    if (e.stages > 0) StagesOfModel(e, kernel, fromPooled);
    if (!e.rejoin.empty()) {
        // Without any rejoin bins the table is not filled at all. Otherwise it covers every lag,
        // with 0 where a lag had no pairs.
        kernel.rejoin.assign(static_cast<std::size_t>(rejoinLags), 0);
        for (const RejoinBin& r : e.rejoin)
            if (std::isfinite(r.chance.value)) kernel.rejoin[static_cast<std::size_t>(r.lag - 1)] = r.chance.value;
    }
    return kernel;
}
