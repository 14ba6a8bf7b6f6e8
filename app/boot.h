// Starting the game: the window, the headless player and the tests all assemble it here, and pass
// in only what differs between them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime.h"

namespace game {

// Behaviours registered beside the game's own (the player's test kit, a test's stand-in level).
using Classes = std::function<void(plat::Library&)>;

struct Boot {
    std::string storePath;             // the progress store's file; empty: in memory
    std::shared_ptr<plat::StoreMedium> storeMedium;  // else, when set, the front end's own storage
    std::string architecture = "x86";  // the processor the device reports
    std::function<void(const std::string&)> warn;  // where a failed save is said besides the trace
    std::optional<nlohmann::json> settings;        // none: the shipped settings file
    std::optional<double> fixedDraw;   // every random draw returns this
    std::optional<uint64_t> seed;      // else the draws follow this seed; neither: the source as made
    Classes classes;
    // Runs before the root is made: the store as the run starts, device answers, sinks.
    std::function<void(plat::Runtime&)> prepare;
};

// Checks the assets against the game's behaviours and `classes`; throws plat::AssetError.
void validate(const plat::Assets& assets, const Classes& classes = {});

// The game on a runtime of its own, ready to start: for callers that start it at a moment of their own.
std::unique_ptr<plat::Runtime> assemble(const plat::Assets& assets, const Boot& boot);

// The same, started: the root timeline stands on the stage.
std::unique_ptr<plat::Runtime> boot(const plat::Assets& assets, const Boot& boot = {});

}  // namespace game
