// The whole level 2 walkthrough in the headless player, start-up included: its play time is about
// 41 s (the preloader, then the level), so a run of 41 ms plays 1000 times faster than a person.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "app/player/run.h"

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
