// Level 1's use rules, in the order they are tested: the engine's use rules with a condition on a
// clip's frame. Each names the scene, the tool flag and item it needs, the clip whose frame it tests
// with the frames it accepts, and its effects in order; an effect marked at(F) applies only when the
// clip stood at frame F at the press.
#include <string>

#include "engine/find.h"
#include "levels/level1/level1.h"

namespace level1 {

namespace {

using engine::Step;
using engine::Steps;

// The rule's clip (or the one named) to frame F.
Step to(int frame, std::string clip = {}) { return engine::toFrame(std::move(clip), frame); }
Step set(std::string f) { return engine::setFlag(std::move(f)); }
Step clear(std::string f) { return engine::clearFlag(std::move(f)); }
Step usedUp(int item) { return engine::removeItem(item); }
// Only hides what dumobj refers to; the reference itself stays until stagefixfun drops it at the
// end of objhitfuns. So this step finds the copy as long as it runs as part of a rule's effects.
Step hideCopy() {
    return engine::call([](engine::Level& l, plat::Clip&) {
        if (auto d = as1(l).dumobj()) d->visible = false;
    });
}
// Lowers count2 by one for a plank used on a figure; invisborad_fun tests the same number for
// exactly zero before it uses up item 12.
Step plankDown() {
    return engine::call([](engine::Level& l, plat::Clip&) { l.setNum("count2", l.num("count2") - 1); });
}
// The count goes through laterFor with 100 instead of being raised on the spot. The inner function
// takes the level from its own argument, so it captures nothing from this press.
Step bcount() {
    return engine::call([](engine::Level& l, plat::Clip& self) {
        l.laterFor(self, 100, [](engine::Level& lv, plat::Clip*) { as1(lv).bcountfun(); });
    });
}
// The box that opened takes no more uses.
template <const char* Box>
Step unwire() {
    // The key and the owner must be those roomScript wires the scene's targets with, "objhitfuns"
    // and the level, or the handler stays on. Entering the scene again wires the box again; from
    // then on it is the rule's frame test, frame 1 alone, that turns presses on an opened box
    // away.
    return engine::call([](engine::Level& l, plat::Clip&) {
        if (auto c = as1(l).find(Box)) c->off(plat::Ev::Press, &l, "objhitfuns");
    });
}
// Named arrays because C++ does not take a string literal as a template argument; unwire needs an
// object with a fixed address.
constexpr char kP17[] = "p17_obj", kP10[] = "p10_obj", kP11[] = "p11_obj";

// Frame 0 stands for "no frame test" in rule(), so F has to be a real frame, 1 or higher. Example:
// at(set("p2var"), 1) sets p2var on a press that finds p2_head at frame 1 and is skipped when it
// stands at 7.
Effect at(Step s, int frame) { return {std::move(s), frame}; }

// The label is moved into the test and compared with the level's current one at each press, so one
// table serves every scene.
Cond onScene(std::string label) {
    return Cond::test([label = std::move(label)](const plat::Clip& l) { return l.currentLabel() == label; });
}

// Tests the id that objtake stored on the selected object, not the last pressed item that a rule's
// item number is compared with. With nothing selected it fails.
Cond selectedIs(int item) {
    return Cond::test([item](const plat::Clip& l) {
        auto d = l.ref("dumobj");
        return d && static_cast<int>(d->num("id")) == item;
    });
}

// The cast is there because findPath takes a clip it may change; the tests here only read the
// result. The bare pointer keeps nothing alive, so use it within the test and do not store it.
plat::Clip* clipOf(const plat::Clip& l, const std::string& path) {
    return engine::findPath(const_cast<plat::Clip&>(l), path).get();
}

// A pair counts when its frame and its own condition hold together; a missing clip fails the test.
// Example from the first row: p2_head at 7 passes while p2var7 is set, at 1 while objbroken is
// not, and at 2 never. The loop goes on after a pair whose condition fails, so a frame may be
// listed twice with different conditions.
Cond accepted(std::string clip, std::vector<AtFrame> at) {
    return Cond::test([clip = std::move(clip), at = std::move(at)](const plat::Clip& l) {
        auto* c = clipOf(l, clip);
        if (!c) return false;
        for (auto& a : at)
            if (a.frame == c->currentFrame() && a.ok(l)) return true;
        return false;
    });
}

// The engine's row: the item is the last pressed (0 any), the target the panel object's number.
engine::UseRule rule(const RuleRow& u) {
    // The && here joins conditions into a new one; no flag or frame is read until objhitfuns calls
    // the result at a press. The scene and the selected item are added only where the row names
    // them, which is how the two panel rules come to work on any scene.
    Cond extra = engine::flag(u.tool) && accepted(u.clip, u.at) && u.needs;
    if (!u.scene.empty()) extra = onScene(u.scene) && extra;
    if (u.selected) extra = selectedIs(u.selected) && extra;
    engine::UseRule r{.item = u.num, .target = u.through, .extra = extra};
    for (auto& fx : u.effect) {
        Step s = fx.step;
        // to(2) leaves the clip's name empty and gets the row's clip here, while to(2, "panel4")
        // keeps its own. Only frame steps are filled in, so an empty name on another kind of step
        // stays as it is.
        if (s.what == engine::Do::Frame && s.name.empty()) s.name = u.clip;
        // An effect marked at(F) looks at the frame of the row's clip. In the rows these effects
        // stand before the to(...) that moves that clip, so the frame they see is still the one at
        // the press; keep that order in new rows.
        r.effect.push_back(fx.at ? s.only(standsAt(u.clip, fx.at)) : s);
    }
    return r;
}

// The condition "flag not set", for the accepted frames; clear without the underscore is the step
// that clears a flag.
Cond clear_(const char* f) { return !engine::flag(f); }
// In this table the hitvar1 rows set bstickvar and the hitvar2 rows set hamvar. A hitvar8 row
// therefore opens once both have been used, on whichever figures that was.
Cond tools() { return engine::allOf({"bstickvar", "hamvar"}); }

// Traced for the first row, with item 1 pressed last, hitvar1 set and p2_head at frame 1 with
// objbroken clear: the flags change, p2var is set, the p2var7 effect is skipped as it belongs to
// frame 7, item 1 goes, the clip moves to 2 and the copy is hidden. A second press finds frame 2,
// which the row does not accept. Fields must be written in the order RuleRow declares them, as C++
// demands of designated initializers.
std::vector<RuleRow> makeRows() {
    return {
        // 1 .. 4: the head
        RuleRow{.scene = "page2", .tool = "hitvar1", .num = 1, .clip = "p2_head",
         .at = {{1, clear_("objbroken")}, {7, "p2var7"}},
         .effect = {clear("hitvar1"), set("bstickvar"), set("objbroken"), set("fobj1"), at(set("p2var"), 1),
                    at(clear("p2var7"), 7), usedUp(1), to(2), hideCopy()}},
        RuleRow{.scene = "page2", .tool = "hitvar2", .num = 2, .clip = "p2_head",
         .at = {{1, clear_("objbroken1")}, {4, "p2var4"}},
         .effect = {clear("hitvar2"), set("hamvar"), set("objbroken1"), set("fobj2"), at(set("p2var"), 1),
                    at(clear("p2var4"), 4), usedUp(2), to(5), hideCopy()}},
        RuleRow{.scene = "page2", .tool = "hitvar8", .num = 10, .clip = "p2_head",
         .at = {{1, clear_("objbroken10")}, {4, "p2var4"}, {8, "p2var8"}}, .needs = tools(),
         .effect = {at(set("objbroken10"), 1), at(clear("p2var4"), 4), at(clear("p2var8"), 8), bcount(), to(9),
                    hideCopy()}},
        RuleRow{.scene = "page2", .tool = "hitvar10", .num = 12, .clip = "p2_head", .at = {{10, "p2var10"}},
         .needs = tablesDone(), .effect = {clear("hitvar10"), clear("p2var10"), plankDown(), to(11), hideCopy()}},
        // 5 .. 7: the door
        RuleRow{.scene = "page5", .tool = "hitvar1", .num = 1, .clip = "p5_obj", .at = {{1, clear_("p5var1")}, {7, "p5var7"}},
         .effect = {clear("hitvar1"), set("fobj1"), set("bstickvar"), at(set("p5var1"), 1), at(clear("p5var7"), 7),
                    usedUp(1), to(2), hideCopy()}},
        RuleRow{.scene = "page5", .tool = "hitvar2", .num = 2, .clip = "p5_obj",
         .at = {{1, clear_("objbroken4")}, {4, "p5var4"}, {7, "p5var7"}},
         .effect = {clear("hitvar2"), set("fobj2"), set("hamvar"), at(set("objbroken4"), 1), at(set("p5var1"), 1),
                    at(clear("p5var4"), 4), at(clear("p5var7"), 7), usedUp(2), to(5), hideCopy()}},
        RuleRow{.scene = "page5", .tool = "hitvar8", .num = 10, .clip = "p5_obj",
         .at = {{4, engine::flag("p5var4") && clear_("objbroken9")}, {7, "p5var7"}, {1, {}}}, .needs = tools(),
         .effect = {at(set("objbroken9"), 4), at(clear("p5var4"), 4), at(clear("p5var7"), 7), bcount(), to(8),
                    hideCopy()}},
        // 8 .. 11: the second head
        RuleRow{.scene = "page14", .tool = "hitvar1", .num = 1, .clip = "p14_head",
         .at = {{1, clear_("objbroken2")}, {2, "p14var2"}, {8, "p14var8"}},
         .effect = {set("bstickvar"), set("fobj1"), at(set("objbroken2"), 1), at(clear("p14var2"), 2),
                    at(clear("p14var8"), 8), usedUp(1), to(3), hideCopy()}},
        RuleRow{.scene = "page14", .tool = "hitvar2", .num = 2, .clip = "p14_head",
         .at = {{1, clear_("objbroken5")}, {2, "p14var2"}, {5, "p14var5"}},
         .effect = {clear("hitvar2"), set("fobj2"), set("hamvar"), at(set("objbroken5"), 1), at(clear("p14var2"), 2),
                    at(clear("p14var5"), 5), usedUp(2), to(6), hideCopy()}},
        RuleRow{.scene = "page14", .tool = "hitvar8", .num = 10, .clip = "p14_head",
         .at = {{1, clear_("objbroken5")}, {5, "p14var5"}, {8, "p14var8"}}, .needs = tools(),
         .effect = {at(set("objbroken5"), 1), at(clear("p14var5"), 5), at(clear("p14var8"), 8), bcount(), to(9),
                    hideCopy()}},
        RuleRow{.scene = "page14", .tool = "hitvar10", .num = 12, .clip = "p14_head", .at = {{10, "p14var10"}},
         .needs = tablesDone(), .effect = {clear("p14var10"), plankDown(), to(11), hideCopy()}},
        // 12 .. 14: the second door
        RuleRow{.scene = "page15", .tool = "hitvar1", .num = 1, .clip = "p15_obj",
         .at = {{1, clear_("p15var")}, {7, "p15var7"}},
         .effect = {set("fobj1"), clear("hitvar1"), set("bstickvar"), at(set("p15var"), 1), at(clear("p15var7"), 7),
                    usedUp(1), to(2), hideCopy()}},
        RuleRow{.scene = "page15", .tool = "hitvar2", .num = 2, .clip = "p15_obj",
         .at = {{1, clear_("p15var")}, {4, "p15var4"}},
         .effect = {set("fobj2"), clear("hitvar2"), set("hamvar"), at(set("p15var"), 1), at(clear("p15var4"), 4),
                    usedUp(2), to(5), hideCopy()}},
        RuleRow{.scene = "page15", .tool = "hitvar8", .num = 10, .clip = "p15_obj",
         .at = {{1, clear_("p15var")}, {4, "p15var4"}, {7, "p15var7"}}, .needs = tools(),
         .effect = {at(set("p15var"), 1), at(clear("p15var4"), 4), at(clear("p15var7"), 7), bcount(), to(8),
                    hideCopy()}},
        // 15 .. 18: the hand
        RuleRow{.scene = "page16", .tool = "hitvar1", .num = 1, .clip = "p16_hand",
         .at = {{1, clear_("p16var")}, {7, "p16var7"}},
         .effect = {set("fobj1"), clear("hitvar1"), set("bstickvar"), at(set("p16var"), 1), at(clear("p16var7"), 7),
                    usedUp(1), to(2), hideCopy()}},
        RuleRow{.scene = "page16", .tool = "hitvar2", .num = 2, .clip = "p16_hand",
         .at = {{1, clear_("p16var")}, {4, "p16var4"}},
         .effect = {set("fobj2"), clear("hitvar2"), set("hamvar"), at(set("p16var"), 1), at(clear("p16var4"), 4),
                    usedUp(2), to(5), hideCopy()}},
        RuleRow{.scene = "page16", .tool = "hitvar8", .num = 10, .clip = "p16_hand",
         .at = {{1, clear_("p16var")}, {4, "p16var4"}, {7, "p16var7"}}, .needs = tools(),
         .effect = {at(set("p16var"), 1), at(clear("p16var4"), 4), at(clear("p16var7"), 7), bcount(), to(8),
                    hideCopy()}},
        RuleRow{.scene = "page16", .tool = "hitvar10", .num = 12, .clip = "p16_hand", .at = {{9, "p16var9"}},
         .needs = tablesDone(), .effect = {clear("p16var9"), plankDown(), to(10), hideCopy()}},
        // 19 .. 21: the three containers
        RuleRow{.scene = "page17", .tool = "hitvar3", .clip = "p17_obj", .at = {{1, {}}},
         .effect = {unwire<kP17>(), usedUp(3), to(2), hideCopy()}},
        RuleRow{.scene = "page10", .tool = "hitvar4", .clip = "p10_obj", .at = {{1, {}}},
         .effect = {unwire<kP10>(), usedUp(4), to(2), hideCopy()}},
        RuleRow{.scene = "page11", .tool = "hitvar5", .clip = "p11_obj", .at = {{1, {}}},
         .effect = {unwire<kP11>(), usedUp(5), to(2), hideCopy()}},
        // 22, 23: inside the close-up panels, on any scene
        RuleRow{.tool = "hitvar11", .selected = 14, .clip = "panel1.pobj1", .through = 1, .at = {{1, {}}}, .needs = "yobj",
         .effect = {set("oilvar"), usedUp(14), to(2), hideCopy()}},
        RuleRow{.tool = "hitvar12", .clip = "panel4.pobj4", .through = 4, .at = {{1, {}}},
         .needs = engine::allOf({"s13", "joinvar"}),
         .effect = {clear("hitvar12"), set("gunvar"), to(2, "panel4"), usedUp(13)}},
        // 24 .. 26: the door-1 figure
        RuleRow{.scene = "page19", .tool = "hitvar1", .num = 1, .clip = "p19_obj",
         .at = {{1, clear_("p19var")}, {7, "p19var7"}},
         .effect = {set("fobj1"), clear("hitvar1"), set("bstickvar"), at(set("p19var"), 1), at(clear("p19var7"), 7),
                    usedUp(1), to(2), hideCopy()}},
        RuleRow{.scene = "page19", .tool = "hitvar2", .num = 2, .clip = "p19_obj",
         .at = {{1, clear_("p19var")}, {4, "p19var4"}, {7, "p19var7"}},
         .effect = {clear("hitvar2"), set("fobj2"), set("hamvar"), at(set("p19var"), 1), at(clear("p19var4"), 4),
                    at(clear("p19var7"), 7), usedUp(2), to(5), hideCopy()}},
        RuleRow{.scene = "page19", .tool = "hitvar8", .num = 10, .clip = "p19_obj",
         .at = {{1, clear_("p19var")}, {4, "p19var4"}, {7, "p19var7"}}, .needs = tools(),
         .effect = {clear("hitvar8"), at(set("p19var"), 1), at(clear("p19var4"), 4), at(clear("p19var7"), 7), bcount(),
                    to(8), hideCopy()}},
    };
}

}  // namespace

// False as well when the clip is not found, so an effect bound to a frame is skipped then.
Cond standsAt(std::string clip, int frame) {
    return Cond::test([clip = std::move(clip), frame](const plat::Clip& l) {
        auto* c = clipOf(l, clip);
        return c && c->currentFrame() == frame;
    });
}

const std::vector<RuleRow>& ruleRows() { return madeOnce<makeRows>(); }

namespace {
// Keeps the order of the rows, so the numbers in the comments of makeRows hold for the finished
// rules too.
std::vector<engine::UseRule> makeRules() {
    std::vector<engine::UseRule> t;
    for (auto& r : ruleRows()) t.push_back(rule(r));
    return t;
}
}  // namespace

const std::vector<engine::UseRule>& useRules() { return madeOnce<makeRules>(); }

// Level 1's use targets are not numbered, but for the panels' objects "pobj" + T: the rules test the
// scene and a clip's frame instead, and only the two panel rules the object pressed.
void level1::objhitfuns(plat::Event& e) {
    disarmObjvar();
    if (!dumobj()) return;
    // Empty when the event has no current target; the press then counts as one on no panel object.
    const std::string pressed = e.currentTarget ? e.currentTarget->name() : std::string();
    // The name must begin with the prefix, not just contain it. "pobj4" gives 4, while "p17_obj"
    // gives 0 and so cannot match a panel rule, whose target is 1 or 4.
    const int through = pressed.rfind(kPanelObject, 0) == 0 ? nature::trailingNumber(pressed) : 0;
    for (auto& r : useRules()) {
        // Zero in item or target means "any". The page17 rule has neither, so its tool flag, scene
        // and frame decide alone; the page2 rules also need the last pressed item to be theirs.
        if ((r.item && lastItem() != r.item) || (r.target && r.target != through) || !r.extra(*this)) continue;
        // The effects change the very flags and frames the rules test. Leaving the loop afterwards
        // keeps the later rules from being tested against that new state.
        run(r.effect, *this, e.currentTarget);
        break;  // the rules exclude each other: one press applies at most one
    }
    // Must follow the rules, since selectedIs and hideCopy read the dumobj it drops. It also runs
    // when no rule matched, so a press that misses lets go of the selection too.
    stagefixfun();
    armObjvar();
}

// Compares with exactly 6, so item 10 is used up when the count goes from 5 to 6 and not again at
// 7.
void level1::bcountfun() {
    setNum("bodycount", num("bodycount") + 1);
    if (static_cast<int>(num("bodycount")) == 6) useUp(10);
}

// The visible test makes a further call do nothing once item 12 is hidden, even though count2
// still stands at zero.
void level1::invisborad_fun() {
    auto planks = item(12);
    if (num("count2") == 0 && planks && planks->visible) useUp(12);
}

}  // namespace level1
