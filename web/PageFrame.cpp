/*
 * Runs one frame by moving the pan and then stepping the world, and turns bead positions into
 * window pixels. The pan offsets that PageFrame updates are the ones FillSprites later reads.
 */
#include "web/PageFrame.hpp"

#include <cmath>

#include "sim/Bead.hpp"
#include "sim/StepSchedule.hpp"
#include "web/PageProgram.hpp"
#include "web/PageState.hpp"

void PageFrame(bool rightHeld, int mouseX, int mouseY) {
    // This comes before the run check, so the pan is also updated while the run is paused.
    UpdatePan(page.pan, rightHeld, mouseX, mouseY, pageWindowX, pageWindowY, page.shiftX, page.shiftY);
    if (!page.runSimulation) return;
    AdvanceSimulation(
        page.stepsPerFrame, BondingSteps, page.stepCount,
        [] {
            pageWorld.Step();
            ++page.stepsSinceStart;
        },
        [] { pageWorld.TryBonding(); }, [] { pageProgram.RefreshStatistics(); });
}

double WrapInto(double a, double b) {
    while (a < 0) a += b;
    return std::fmod(a, b);
}

void BeadCentre(double x, double y, int shiftX, int shiftY, float& windowX, float& windowY) {
    const double panel = pageWindowX - pageWindowY;
    // Unpanned, x = 50 gives 500 + 200 = 700, which wraps at 600 to 100 and lands at window x 300.
    const double xv = WrapInto(shiftX + 10 * x + panel, pageWindowX - panel);
    const double yv = WrapInto(10 * y + shiftY, pageWindowY);
    windowX = static_cast<float>(panel + xv);
    windowY = static_cast<float>(yv);
}

void FillSprites(PageSprites& sprites) {
    const std::size_t n = pageWorld.beads.size();
    sprites.centres.resize(2 * n);
    sprites.fills.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Bead& bead = *pageWorld.beads[i];
        BeadCentre(bead.x, bead.y, page.shiftX, page.shiftY, sprites.centres[2 * i], sprites.centres[2 * i + 1]);
        sprites.fills[i] = pageProgram.BeadFill(bead);
    }
}
