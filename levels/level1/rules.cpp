// Level 1's use rules, in the order they are tested. Each names the scene, the tool flag and item
// it needs, the clip whose frame it tests with the frames it accepts, and its effects in order; an
// effect marked at(F) applies only when the clip stood at frame F at the press.
#include <string>

#include "levels/level1/level1.h"

namespace level1 {

namespace {

Effect set(std::string f) { return {.what = Fx::Set, .name = std::move(f)}; }
Effect clear(std::string f) { return {.what = Fx::Clear, .name = std::move(f)}; }
Effect usedUp(int item) { return {.what = Fx::UseUp, .n = item}; }
Effect to(int frame, std::string clip = {}) { return {.what = Fx::To, .name = std::move(clip), .n = frame}; }
Effect hideCopy() { return {.what = Fx::HideCopy}; }
Effect plankDown() { return {.what = Fx::Count2Down}; }
Effect bcount() { return {.what = Fx::Bcount}; }
Effect unwire(std::string clip) { return {.what = Fx::Unwire, .name = std::move(clip)}; }
Effect at(Effect e, int frame) {
    e.at = frame;
    return e;
}

Cond clear_(const char* f) { return !engine::flag(f); }
Cond tools() { return engine::allOf({"bstickvar", "hamvar"}); }
Cond tables() { return engine::allOf({"btable1var", "var7"}); }

std::vector<ToolRule> make() {
    return {
        // 1 .. 4: the head
        {.scene = "page2", .tool = "hitvar1", .num = 1, .clip = "p2_head",
         .at = {{1, clear_("objbroken")}, {7, "p2var7"}},
         .effect = {clear("hitvar1"), set("bstickvar"), set("objbroken"), set("fobj1"), at(set("p2var"), 1),
                    at(clear("p2var7"), 7), usedUp(1), to(2), hideCopy()}},
        {.scene = "page2", .tool = "hitvar2", .num = 2, .clip = "p2_head",
         .at = {{1, clear_("objbroken1")}, {4, "p2var4"}},
         .effect = {clear("hitvar2"), set("hamvar"), set("objbroken1"), set("fobj2"), at(set("p2var"), 1),
                    at(clear("p2var4"), 4), usedUp(2), to(5), hideCopy()}},
        {.scene = "page2", .tool = "hitvar8", .num = 10, .clip = "p2_head",
         .at = {{1, clear_("objbroken10")}, {4, "p2var4"}, {8, "p2var8"}}, .needs = tools(),
         .effect = {at(set("objbroken10"), 1), at(clear("p2var4"), 4), at(clear("p2var8"), 8), bcount(), to(9),
                    hideCopy()}},
        {.scene = "page2", .tool = "hitvar10", .num = 12, .clip = "p2_head", .at = {{10, "p2var10"}},
         .needs = tables(), .effect = {clear("hitvar10"), clear("p2var10"), plankDown(), to(11), hideCopy()}},
        // 5 .. 7: the door
        {.scene = "page5", .tool = "hitvar1", .num = 1, .clip = "p5_obj", .at = {{1, clear_("p5var1")}, {7, "p5var7"}},
         .effect = {clear("hitvar1"), set("fobj1"), set("bstickvar"), at(set("p5var1"), 1), at(clear("p5var7"), 7),
                    usedUp(1), to(2), hideCopy()}},
        {.scene = "page5", .tool = "hitvar2", .num = 2, .clip = "p5_obj",
         .at = {{1, clear_("objbroken4")}, {4, "p5var4"}, {7, "p5var7"}},
         .effect = {clear("hitvar2"), set("fobj2"), set("hamvar"), at(set("objbroken4"), 1), at(set("p5var1"), 1),
                    at(clear("p5var4"), 4), at(clear("p5var7"), 7), usedUp(2), to(5), hideCopy()}},
        {.scene = "page5", .tool = "hitvar8", .num = 10, .clip = "p5_obj",
         .at = {{4, engine::flag("p5var4") && clear_("objbroken9")}, {7, "p5var7"}, {1, {}}}, .needs = tools(),
         .effect = {at(set("objbroken9"), 4), at(clear("p5var4"), 4), at(clear("p5var7"), 7), bcount(), to(8),
                    hideCopy()}},
        // 8 .. 11: the second head
        {.scene = "page14", .tool = "hitvar1", .num = 1, .clip = "p14_head",
         .at = {{1, clear_("objbroken2")}, {2, "p14var2"}, {8, "p14var8"}},
         .effect = {set("bstickvar"), set("fobj1"), at(set("objbroken2"), 1), at(clear("p14var2"), 2),
                    at(clear("p14var8"), 8), usedUp(1), to(3), hideCopy()}},
        {.scene = "page14", .tool = "hitvar2", .num = 2, .clip = "p14_head",
         .at = {{1, clear_("objbroken5")}, {2, "p14var2"}, {5, "p14var5"}},
         .effect = {clear("hitvar2"), set("fobj2"), set("hamvar"), at(set("objbroken5"), 1), at(clear("p14var2"), 2),
                    at(clear("p14var5"), 5), usedUp(2), to(6), hideCopy()}},
        {.scene = "page14", .tool = "hitvar8", .num = 10, .clip = "p14_head",
         .at = {{1, clear_("objbroken5")}, {5, "p14var5"}, {8, "p14var8"}}, .needs = tools(),
         .effect = {at(set("objbroken5"), 1), at(clear("p14var5"), 5), at(clear("p14var8"), 8), bcount(), to(9),
                    hideCopy()}},
        {.scene = "page14", .tool = "hitvar10", .num = 12, .clip = "p14_head", .at = {{10, "p14var10"}},
         .needs = tables(), .effect = {clear("p14var10"), plankDown(), to(11), hideCopy()}},
        // 12 .. 14: the second door
        {.scene = "page15", .tool = "hitvar1", .num = 1, .clip = "p15_obj",
         .at = {{1, clear_("p15var")}, {7, "p15var7"}},
         .effect = {set("fobj1"), clear("hitvar1"), set("bstickvar"), at(set("p15var"), 1), at(clear("p15var7"), 7),
                    usedUp(1), to(2), hideCopy()}},
        {.scene = "page15", .tool = "hitvar2", .num = 2, .clip = "p15_obj",
         .at = {{1, clear_("p15var")}, {4, "p15var4"}},
         .effect = {set("fobj2"), clear("hitvar2"), set("hamvar"), at(set("p15var"), 1), at(clear("p15var4"), 4),
                    usedUp(2), to(5), hideCopy()}},
        {.scene = "page15", .tool = "hitvar8", .num = 10, .clip = "p15_obj",
         .at = {{1, clear_("p15var")}, {4, "p15var4"}, {7, "p15var7"}}, .needs = tools(),
         .effect = {at(set("p15var"), 1), at(clear("p15var4"), 4), at(clear("p15var7"), 7), bcount(), to(8),
                    hideCopy()}},
        // 15 .. 18: the hand
        {.scene = "page16", .tool = "hitvar1", .num = 1, .clip = "p16_hand",
         .at = {{1, clear_("p16var")}, {7, "p16var7"}},
         .effect = {set("fobj1"), clear("hitvar1"), set("bstickvar"), at(set("p16var"), 1), at(clear("p16var7"), 7),
                    usedUp(1), to(2), hideCopy()}},
        {.scene = "page16", .tool = "hitvar2", .num = 2, .clip = "p16_hand",
         .at = {{1, clear_("p16var")}, {4, "p16var4"}},
         .effect = {set("fobj2"), clear("hitvar2"), set("hamvar"), at(set("p16var"), 1), at(clear("p16var4"), 4),
                    usedUp(2), to(5), hideCopy()}},
        {.scene = "page16", .tool = "hitvar8", .num = 10, .clip = "p16_hand",
         .at = {{1, clear_("p16var")}, {4, "p16var4"}, {7, "p16var7"}}, .needs = tools(),
         .effect = {at(set("p16var"), 1), at(clear("p16var4"), 4), at(clear("p16var7"), 7), bcount(), to(8),
                    hideCopy()}},
        {.scene = "page16", .tool = "hitvar10", .num = 12, .clip = "p16_hand", .at = {{9, "p16var9"}},
         .needs = tables(), .effect = {clear("p16var9"), plankDown(), to(10), hideCopy()}},
        // 19 .. 21: the three containers
        {.scene = "page17", .tool = "hitvar3", .clip = "p17_obj", .at = {{1, {}}},
         .effect = {unwire("p17_obj"), usedUp(3), to(2), hideCopy()}},
        {.scene = "page10", .tool = "hitvar4", .clip = "p10_obj", .at = {{1, {}}},
         .effect = {unwire("p10_obj"), usedUp(4), to(2), hideCopy()}},
        {.scene = "page11", .tool = "hitvar5", .clip = "p11_obj", .at = {{1, {}}},
         .effect = {unwire("p11_obj"), usedUp(5), to(2), hideCopy()}},
        // 22, 23: inside the close-up panels, on any scene
        {.tool = "hitvar11", .copyId = 14, .clip = "panel1.pobj1", .via = "pobj1", .at = {{1, {}}}, .needs = "yobj",
         .effect = {set("oilvar"), usedUp(14), to(2), hideCopy()}},
        {.tool = "hitvar12", .clip = "panel4.pobj4", .via = "pobj4", .at = {{1, {}}},
         .needs = engine::allOf({"s13", "joinvar"}),
         .effect = {clear("hitvar12"), set("gunvar"), to(2, "panel4"), usedUp(13)}},
        // 24 .. 26: the door-1 figure
        {.scene = "page19", .tool = "hitvar1", .num = 1, .clip = "p19_obj",
         .at = {{1, clear_("p19var")}, {7, "p19var7"}},
         .effect = {set("fobj1"), clear("hitvar1"), set("bstickvar"), at(set("p19var"), 1), at(clear("p19var7"), 7),
                    usedUp(1), to(2), hideCopy()}},
        {.scene = "page19", .tool = "hitvar2", .num = 2, .clip = "p19_obj",
         .at = {{1, clear_("p19var")}, {4, "p19var4"}, {7, "p19var7"}},
         .effect = {clear("hitvar2"), set("fobj2"), set("hamvar"), at(set("p19var"), 1), at(clear("p19var4"), 4),
                    at(clear("p19var7"), 7), usedUp(2), to(5), hideCopy()}},
        {.scene = "page19", .tool = "hitvar8", .num = 10, .clip = "p19_obj",
         .at = {{1, clear_("p19var")}, {4, "p19var4"}, {7, "p19var7"}}, .needs = tools(),
         .effect = {clear("hitvar8"), at(set("p19var"), 1), at(clear("p19var4"), 4), at(clear("p19var7"), 7), bcount(),
                    to(8), hideCopy()}},
    };
}

}  // namespace

const std::vector<ToolRule>& toolRules() {
    static const std::vector<ToolRule> t = make();
    return t;
}

void level1::objhitfuns(plat::Event& e) {
    disarmObjvar();
    auto copy = dumobj();
    if (!copy) return;
    std::string scene = currentLabel();
    std::string via = e.currentTarget ? e.currentTarget->name() : std::string();
    for (auto& r : toolRules()) {
        if (!r.scene.empty() && r.scene != scene) continue;
        if (!flag(r.tool)) continue;
        if (r.num && lastItem() != r.num) continue;
        if (r.copyId && static_cast<int>(copy->num("id")) != r.copyId) continue;
        if (!r.via.empty() && via != r.via) continue;
        auto clip = find(r.clip);
        if (!clip) continue;
        int frame = clip->currentFrame();
        bool accepted = false;
        for (auto& a : r.at)
            if (a.frame == frame && a.ok(*this)) accepted = true;
        if (!accepted || !r.needs(*this)) continue;
        for (auto& fx : r.effect) {
            if (fx.at && fx.at != frame) continue;
            switch (fx.what) {
                case Fx::Set: setFlag(fx.name, true); break;
                case Fx::Clear: setFlag(fx.name, false); break;
                case Fx::UseUp: useUp(fx.n); break;
                case Fx::To:
                    if (auto c = fx.name.empty() ? clip : find(fx.name)) c->gotoAndStop(fx.n);
                    break;
                case Fx::HideCopy:
                    if (auto d = dumobj()) d->visible = false;
                    break;
                case Fx::Count2Down: setNum("count2", num("count2") - 1); break;
                case Fx::Bcount: after(100, [this] { bcountfun(); }); break;
                case Fx::Unwire:
                    if (auto c = find(fx.name)) c->off(plat::Ev::Press, this, "objhitfuns");
                    break;
            }
        }
        break;  // the rules exclude each other: one press applies at most one
    }
    stagefixfun();
    armObjvar();
}

void level1::bcountfun() {
    setNum("bodycount", num("bodycount") + 1);
    if (static_cast<int>(num("bodycount")) == 6) useUp(10);
}

void level1::invisborad_fun() {
    auto planks = item(12);
    if (num("count2") == 0 && planks && planks->visible) useUp(12);
}

}  // namespace level1
