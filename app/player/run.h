// The player's run: options, start-up, the script's commands on the runtime.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace player {

struct Config {
    std::string script;
    std::string store;            // the progress store's file
    std::optional<uint64_t> seed;  // --random seed:N
    std::optional<double> fixed;   // --random fixed:R
    std::string arch = "x86";
    std::string settings;
    std::string assets;
    bool trace = false;
    std::string screenshot;        // empty: none
    int shotWidth = 0, shotHeight = 0;  // --screenshot-size WxH; 0: the stage's own size
};

// One option of the player as its usage writes it: the name, and the value it takes (empty for a
// switch) with what the script gives in capitals. parseArgs reads the words by this table, and
// docs/player.md documents every row.
struct Option {
    enum class Sets { Store, Seed, Fixed, Arch, Settings, Assets, Trace, Screenshot, ShotSize };
    std::string_view name;
    std::string_view value;  // "FILE"; "seed:N" takes the words after "seed:"
    Sets sets;
};

std::span<const Option> options();

// Reads the words after --headless; false with the reason in err.
bool parseArgs(const std::vector<std::string>& args, Config& cfg, std::string* err);

// The whole run with its output streams: trace and print go to out, messages to err.
int runWith(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace player
