// Measures the highest steps per frame at which chain_growth still makes 30
// frames per second with 300 beads: whole frames - the steps with their
// reaction passes and statistics refresh, then drawing the scene and the
// panel into an off-screen target, waiting for the GL work - timed on the
// wall clock, with the steps per frame found by bisection. Needs an X display.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>

#include "apps/chain_growth/ChainGrowthGlobals.hpp"
#include "apps/chain_growth/ChainGrowthProgram.hpp"
#include "drawing/ResourcePath.hpp"
#include "drawing/SceneDrawing.hpp"
#include "frame/ApplicationGlobals.hpp"
#include "sim/RandomHelper.hpp"
#include "sim/StepSchedule.hpp"

namespace {

constexpr double frameBudgetMs = 1000.0 / 30;

// Median wall time of `frames` frames at `steps` steps per frame, in ms.
double MedianFrameMs(sf::RenderTexture& target, int steps, int frames, int& stepCount) {
    const SceneLayout layout{WindowX, WindowY, 0, 0};
    std::vector<double> times;
    for (int f = 0; f < frames; ++f) {
        const auto start = std::chrono::steady_clock::now();
        AdvanceSimulation(
            steps, BondingSteps, stepCount, [] { World.Step(); }, [] { World.TryBonding(); },
            [] { program.RefreshStatistics(); });
        DrawScene(target, World.beads, layout, program.BeadColor, controls);
        target.display();
        glFinish();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main() {
    program = chainGrowthProgram;
    if (!font.loadFromFile(resourcePath() + "sansation.ttf")) return 1;
    sf::RenderTexture target;
    if (!target.create(static_cast<unsigned>(WindowX), static_cast<unsigned>(WindowY))) return 1;
    program.BuildPanel();
    twister.seed(9);
    normal.reset();
    World.Initialize(N_Beads, N_Initiators);
    program.ApplyReactionSettings();
    int stepCount = 0;

    const double atDefault = MedianFrameMs(target, stepsPerFrame, 30, stepCount);
    int low = 0;         // fits the budget
    int high = 1 << 16;  // does not
    while (high - low > std::max(10, low / 100)) {
        const int mid = (low + high) / 2;
        if (MedianFrameMs(target, mid, 9, stepCount) <= frameBudgetMs)
            low = mid;
        else
            high = mid;
    }
    std::printf("whole chain_growth frame at %d steps: %.2f ms (%.0f %% of %.1f ms)\n", stepsPerFrame, atDefault,
                100 * atDefault / frameBudgetMs, frameBudgetMs);
    std::printf("highest steps per frame that keep 30 fps with %d beads: %d (median of 9 frames, bisection)\n",
                World.nBeads, low);
    return 0;
}
