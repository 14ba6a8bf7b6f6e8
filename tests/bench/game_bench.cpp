// The whole level 2 walkthrough in the headless player, start-up included: its play time is about
// 41 s (the preloader, then the level), so a run of 41 ms plays 1000 times faster than a person.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "app/player/run.h"
#include "app/render/render.h"
#include "shell/mainclass.h"
#include "tests/unit/game_boot.h"

namespace {

void Level2Walkthrough(benchmark::State& state) {
    std::string store = (std::filesystem::temp_directory_path() / "escape-bench-store.json").string();
    std::string script = std::string(ESCAPE_TEST_DIR) + "/scripts/level2_walkthrough.play";
    int status = 0;
    for (auto _ : state) {
        std::remove(store.c_str());
        std::ostringstream out, err;
        status = player::runWith({script, "--store", store}, out, err);
        if (status != 0) {
            state.SkipWithError(("the walkthrough failed: " + err.str()).c_str());
            break;
        }
    }
    std::remove(store.c_str());
    benchmark::DoNotOptimize(status);
}
BENCHMARK(Level2Walkthrough)->Unit(benchmark::kMillisecond);

}  // namespace


namespace {

// Level 2's room on the stage, its timers and its tweens running; null when it is not shown.
std::unique_ptr<plat::Runtime> openLevel2Room() {
    auto rt = testgame::boot();
    rt->advanceMs(5000);  // the preloader, then the title screen
    auto* root = shell::Mainclass::instance();
    root->lev = 2;
    root->gotoAndStop("addlevel");
    rt->advanceMs(100);
    if (!root->bgClip || root->bgClip->currentLabel() != "bg1") return nullptr;
    return rt;
}

// One headless frame with level 2's room on the stage.
void Level2RoomFrame(benchmark::State& state) {
    auto rt = openLevel2Room();
    if (!rt) {
        state.SkipWithError("level 2's room is not shown");
        return;
    }
    int clips = 0;
    std::function<void(const plat::ClipPtr&)> count = [&](const plat::ClipPtr& c) {
        ++clips;
        for (auto& k : c->children()) count(k);
    };
    count(rt->stage);
    for (auto _ : state) rt->renderFrame();
    state.counters["clips"] = clips;
}
BENCHMARK(Level2RoomFrame);

// Drawing level 2's room into the window's image, which is kept from one picture to the next.
void Level2RoomDraw(benchmark::State& state) {
    auto rt = openLevel2Room();
    if (!rt) {
        state.SkipWithError("level 2's room is not shown");
        return;
    }
    render::Image image;
    for (auto _ : state) {
        render::draw(*rt, image);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}
BENCHMARK(Level2RoomDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
