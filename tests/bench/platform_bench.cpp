// What one headless frame, a scene change and a deep press cost, on a stage of a few hundred clips.
#include <benchmark/benchmark.h>

#include <sstream>

#include "platform/runtime.h"

namespace {

// A level-like clip: 30 scene frames, 40 persistent children, 10 children of its own per scene,
// a press target five levels deep.
plat::Assets sceneAssets() {
    std::ostringstream j;
    j << R"({"stage":{"width":1066,"height":600,"fps":30},"root":"R","symbols":{)";
    j << R"("R":{"children":[{"name":"lvl","symbol":"L"}]},)";
    j << R"("Item":{"frames":3,"stops":[1]},)";
    j << R"("Loop":{"frames":3},)";
    j << R"("D1":{"children":[{"name":"d2","symbol":"D2","x":1}]},"D2":{"children":[{"name":"d3","symbol":"D3","x":1}]},)";
    j << R"("D3":{"children":[{"name":"d4","symbol":"D4","x":1}]},"D4":{"children":[{"name":"d5","x":1,"w":10,"h":10}]},)";
    j << R"("L":{"frames":30,"stops":[)";
    // Every frame is a stop, so the clip rests on whichever scene it is sent to; the last number
    // takes no comma.
    for (int f = 1; f <= 30; ++f) j << f << (f < 30 ? "," : "");
    j << R"(],"children":[)";
    for (int k = 0; k < 40; ++k) j << R"({"name":"pos)" << k << R"(","symbol":"Item","x":)" << k * 20 << R"(,"y":550,"w":18,"h":18},)";
    // Each frame lists its own c0 .. c9, 300 entries in all, and c0 alone uses the looping symbol.
    for (int f = 1; f <= 30; ++f)
        for (int k = 0; k < 10; ++k)
            j << R"({"name":"c)" << k << R"(","symbol":")" << (k == 0 ? "Loop" : "Item") << R"(","frames":)" << f << R"(,"x":)"
              << k * 50 << R"(,"y":100,"w":40,"h":40},)";
    // The press target closes the list because the entries written by the loops all end in a
    // comma, which JSON forbids before the bracket.
    j << R"({"name":"deep","symbol":"D1","x":900,"y":300}]}}})";
    plat::Assets a;
    a.loadText(j.str(), "bench.json");
    return a;
}

struct World {
    // Must stay declared before rt: members are built in order, and rt is constructed from these
    // assets.
    plat::Assets assets = sceneAssets();
    plat::Runtime rt{assets};
    World() {
        rt.start();
        // a few hundred clips in all: four copies of the level
        for (int i = 0; i < 3; ++i) rt.library.create("L", rt.root.get());
    }
};

void HeadlessFrame(benchmark::State& state) {
    World w;
    for (auto _ : state) w.rt.renderFrame();
    // Counted once after the timed loop, so that walking the tree adds nothing to the frame time.
    state.counters["clips"] = [&] {
        int n = 0;
        std::function<void(const plat::ClipPtr&)> count = [&](const plat::ClipPtr& c) {
            ++n;
            for (auto& k : c->children()) count(k);
        };
        count(w.rt.stage);
        return n;
    }();
}
BENCHMARK(HeadlessFrame);

void SceneChange(benchmark::State& state) {
    World w;
    auto lvl = w.rt.root->child("lvl");
    int f = 1;
    for (auto _ : state) {
        // Runs 2, 3 .. 30, 1, 2: two iterations in a row never ask for the same frame, so each one
        // is a real change.
        f = f % 30 + 1;
        lvl->gotoAndStop(f);
    }
}
BENCHMARK(SceneChange);

void DeepPress(benchmark::State& state) {
    World w;
    int handled = 0;
    auto d5 = w.rt.root->child("lvl")->child("deep")->child("d2")->child("d3")->child("d4")->child("d5");
    // Puts a handler on d5 and on every ancestor up to the top, so that a press has a listener at
    // each level it passes.
    for (plat::Clip* c = d5.get(); c; c = c->parent())
        c->on(plat::Ev::Press, &w, "count", [&](plat::Event&) { ++handled; });
    // Worked out once before the loop, which then times just the press and its release.
    auto p = d5->bounds().centre();
    for (auto _ : state) {
        w.rt.stage->pointerDown(p);
        w.rt.stage->pointerUp(p);
    }
    benchmark::DoNotOptimize(handled);
}
BENCHMARK(DeepPress);

}  // namespace


