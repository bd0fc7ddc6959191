// Drawing one whole chain_growth frame: 300 beads and the full panel, into an
// off-screen render target. Needs an X display (Xvfb); the GL work is waited
// for, so software rendering is counted in full.
#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>

#include "apps/chain_growth/ChainGrowthGlobals.hpp"
#include "apps/chain_growth/ChainGrowthProgram.hpp"
#include "bench/PerBead.hpp"
#include "drawing/ResourcePath.hpp"
#include "drawing/SceneDrawing.hpp"
#include "frame/ApplicationGlobals.hpp"
#include "sim/RandomHelper.hpp"

namespace {

void BM_Draw_Chain(benchmark::State& state) {
    program = chainGrowthProgram;
    if (font.getInfo().family.empty() && !font.loadFromFile(resourcePath() + "sansation.ttf")) {
        state.SkipWithError("font not found");
        return;
    }
    // One target for every run of the benchmark: SFML does not reopen the X
    // display once its last GL resource has gone.
    static sf::RenderTexture target;
    if (target.getSize().x == 0 && !target.create(static_cast<unsigned>(WindowX), static_cast<unsigned>(WindowY))) {
        state.SkipWithError("no render texture (is DISPLAY set?)");
        return;
    }
    if (controls.buttons.empty()) program.BuildPanel();
    twister.seed(8);
    normal.reset();
    World.Initialize(N_Beads, N_Initiators);
    World.SetProbabilities(0, 0);
    for (int s = 1; s <= 5000; ++s) {
        World.Step();
        if (s % 100 == 0) World.TryBonding();
    }
    program.RefreshPanel();
    program.RefreshStatistics();
    const SceneLayout layout{WindowX, WindowY, 0, 0};
    for (auto _ : state) {
        DrawScene(target, World.beads, layout, program.BeadColor, controls);
        target.display();
        glFinish();
    }
    ReportPerBead(state, World.nBeads);
}

}  // namespace

BENCHMARK(BM_Draw_Chain)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
