// Paths of the player's scripts: instance names joined with `.` from root, level or stage; a
// double dot finds the next name at any depth below.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clip.h"

namespace player {

struct Path {
    enum class Start { Root, Level, Stage };
    struct Step {
        std::string name;
        bool deep = false;  // anywhere below the clip before it, not only a child
    };
    Start start = Start::Root;
    std::vector<Step> steps;
    std::string text;  // as written, for messages
};

// Null with the reason in err when the text is no path.
std::optional<Path> parsePath(std::string_view text, std::string* err);

// The clips a path starts from; level is null when the root has no current level.
struct Scope {
    plat::Clip* stage = nullptr;
    plat::Clip* root = nullptr;
    plat::Clip* level = nullptr;
};

struct Found {
    enum class Kind { Clip, Missing, Ambiguous };
    Kind kind = Kind::Missing;
    plat::Clip* clip = nullptr;
    std::string why;  // for Missing and Ambiguous: what went wrong, naming the step
    bool ok() const { return kind == Kind::Clip; }
};

Found resolve(const Path& path, const Scope& scope);

// The name a step matches: the instance name, or the symbol's name when the clip has none.
std::string nameOf(const plat::Clip& c);

// A path that finds c from the scope (level.… under the level, root.… under the root, else stage.…),
// for messages about clips the script did not name.
std::string describe(const plat::Clip* c, const Scope& scope);

}  // namespace player
