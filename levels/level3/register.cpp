#include "levels/level3/register.h"

#include <string>

#include "engine/register.h"
#include "levels/level3/level3.h"
#include "nature/randomnumber.h"
#include "nature/names.h"

namespace level3 {

using namespace engine;

namespace {
using nature::str;
}  // namespace

const LevelParams& params() {
    static const LevelParams p{
        .number = 3,
        .sceneFrames = 43,
        .itemCount = itemCount(),
        .hub = hubHotspots(),
        .scenes = scenes(),
        .panels = panels(),
        .rules = rules(),
        .counted = counted(),
        .freeFuns = freeFuns(),
        // named flags and counters of its own; the numbered families are the engine's
        .ownFlags = {"openfinger", "opennumber", "openswap", "myvar1", "myvar2", "myvar3", "k15", "k16", "k17",
                     "l16", "l17", "l18", "l19"},
        .ownCounters = {"setid"},
    };
    return p;
}

void level3::onStartGame() { holeStartTest(); }

// Any hotspot of the room stops the holes; a hole's hotspot pressed while its figure is up
// remembers that hole, for its close-up to show the figure.
void level3::onHitfun(plat::Event& e) {
    holes.stop();
    int n = nature::trailingNumber(e.currentTarget->name());
    if (n < 17 || n > 19) return;
    int hole = n - 16;
    auto clip = child("s" + str(hole));
    if (!clip || !isUp(*clip, kHoleUpFirst, kHoleUpLast)) return;
    for (int k = 1; k <= 3; ++k) setFlag("myvar" + str(k), k == hole);
}

// Item 4 is only hidden while it serves on the top floor: any way back brings it back until the
// number lock has taken it for good.
void level3::onBackfun() {
    if (flag("use3") && !flag("opennumber"))
        if (auto it = item(4)) it->visible = true;
}

void level3::holeStartTest() {
    bool shot = flag("use20") || flag("use21") || flag("use22");
    if (!shot && flag("use16") && currentLabel() == "bg1") holes.start();
}

// A tick away from the room's holes changes nothing, not even the draw.
void level3::zoobieefun() {
    if (currentLabel() != "bg1") return;
    zoobiearr = nature::randomNumber::generateRandom(1, 3);
    popUp(*this, "s" + str(zoobiearr.front()));
}

bool level3::figureUp(int hole) const {
    return !zoobiearr.empty() && zoobiearr.front() == hole && flag("myvar" + str(hole));
}

std::optional<plat::Value> level3::field(const std::string& f) const {
    if (f == "zoobiearr") return static_cast<double>(zoobiearr.empty() ? 0 : zoobiearr.front());
    return Level::field(f);
}

std::vector<std::string> level3::fieldNames() const {
    auto names = Level::fieldNames();
    names.push_back("zoobiearr");
    return names;
}

const LevelRows& rows() {
    static const LevelRows r{.symbol = "level3", .params = params, .clips = clipTables, .dials = dialRows,
                             .gunLoads = {&gunLoad}, .make = make<level3>, .registers = {registerClips, registerPuzzles}};
    return r;
}

LevelTables tables() { return tablesOf(rows()); }

void checkTables(const plat::Assets& assets) { checkLevel(rows(), assets); }

void registerClasses(plat::Library& library) { registerLevel(library, rows()); }

}  // namespace level3
