#include "levels/level1/register.h"

#include <memory>
#include <string>

#include "levels/level1/level1.h"

namespace level1 {

namespace {

// The engine's parameters that level 1 uses: its number, its 16 items, its bar's names and the
// seven slots a pick-up searches.
const engine::LevelParams& level1Params() {
    static const engine::LevelParams p{
        .number = 1,
        .itemCount = 16,
        .panels = panels(),
        .bar = {.inventory = "inv_mc", .next = "inextbtn", .prev = "prevbtn"},
        .barLayout = {.searched = 7},
        .panelFlag = "pc",
        .backStackField = "bckaray",
        .traceName = "level1",
    };
    return p;
}

void family(plat::Clip& c, const char* prefix, int first, int last) {
    for (int k = first; k <= last; ++k) c.setFlag(prefix + std::to_string(k), false);
}
}  // namespace

// Every field of the level exists from its creation, false or 0, so that it reads the same before
// and after the step that sets it. The panels' first scripts set theirs before construct() runs.
level1::level1() : Level(level1Params()) {
    family(*this, "s", 1, 16);
    family(*this, "hitvar", 1, 12);
    family(*this, "mp", 1, 3);
    family(*this, "cutvar", 1, 6);
    family(*this, "dumvar", 1, 3);
    family(*this, "p2fvar", 1, 2);
    family(*this, "p5fvar", 1, 4);
    family(*this, "p14fvar", 1, 2);
    family(*this, "p15fvar", 1, 4);
    family(*this, "p16fvar", 1, 2);
    family(*this, "p19fvar", 1, 4);
    family(*this, "inVar", 1, level1Params().barLayout.lastPage);
    for (const char* p : {"p2var", "p5var", "p14var", "p15var", "p16var", "p19var"}) family(*this, p, 1, 12);
    for (const char* f : {"gstart", "bg2var", "cluvar", "typevar", "dumvar", "oilvar", "gunvar", "pc", "yobj", "joinvar",
                          "objbroken", "objbroken1", "objbroken2", "objbroken4", "objbroken5", "objbroken9",
                          "objbroken10", "bstickvar", "hamvar", "fobj1", "fobj2", "temp_p2var8", "p2var", "p5var",
                          "p14var", "p15var", "p16var", "p19var", "var7", "var12", "var13", "btable1var", "frmvar3",
                          "rboxopn", "rboxclos", "bboxopn", "box_clos", "dooropn", "keyvar"})
        setFlag(f, false);
    for (const char* n : {"num", "fspace", "count", "count1", "count2", "count3", "cnxt1", "bodycount", "tid", "tim",
                          "scount1", "doormc_cf", "bghead_cf", "door2mc_cf", "bg2head_cf",
                          "bg2_door_cf", "hand_cf", "table1frame", "table2frame"})
        setNum(n, 0);
    setRef("dumobj", nullptr);
}

// The clock is a step the level owns and goes with it; the stage press handler is the stage's.
level1::~level1() {
    if (plat::Runtime::exists() && plat::rt().stage) plat::rt().stage->off(plat::Ev::Press, this, "objvarfun");
}

// One script per scene frame; the frames no scene uses only stop. The engine's own scene scripts
// (Level::construct) are not level 1's.
void level1::construct() {
    for (int f = 1; f <= totalFrames(); ++f) addFrameScript(f, [this] { stop(); });
    for (auto& s : scenes()) {
        int f = frameOfLabel(s.label);
        if (f == 0) {
            plat::trace("level1: no scene \"" + s.label + "\"");
            continue;
        }
        const RoomScene* sp = &s;
        addFrameScript(f, [this, sp] { roomScript(*sp); });
    }
}

void level1::wirePress(const plat::ClipPtr& c, const std::string& handler, void (level1::*fn)(plat::Event&), bool hand) {
    if (!c) return;
    if (hand) c->buttonMode = true;
    c->on(plat::Ev::Press, this, handler, [this, fn](plat::Event& e) { (this->*fn)(e); });
}

void registerClasses(plat::Library& library) {
    library.registerClass("level1", [] { return std::make_shared<level1>(); });
    registerClips(library);
}

}  // namespace level1
