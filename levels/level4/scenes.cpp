// Level 4's scenes: where each hotspot leads, what each scene wires and what it rebuilds from the
// flags on every entry, in the order the looks are restored (the last move of a clip decides).
#include <string>

#include "levels/level4/level4.h"

namespace level4 {

using namespace engine;

namespace {

// The nine coins are in their slots.
Cond allCoins() {
    return allOf({"use7", "use8", "use9", "use10", "use11", "use12", "use13", "use14", "use15"});
}

// The man walks in from the door; his own frame 13 stops him there.
void manWalksIn(Level& level, plat::Clip&) {
    if (auto man = level.child("mov_man")) man->gotoAndPlay(2);
}

// The s9 restore: the cycle, the slots that have their coin, the board and its head.
void handPuzzleShown(Level& level, plat::Clip&) {
    auto& l = static_cast<level4&>(level);
    if (!l.flag("myvar10")) l.startHandCycle();
    for (int k = 1; k <= kSlots; ++k)
        if (l.flag("use" + std::to_string(k + 6)))
            if (auto s = l.find(l, "puzz.puz.s" + std::to_string(k))) s->gotoAndPlay(10);
    l.setNum("han", 0);
}

// Wide views of the room that several scenes show.
Step keycupOpen() { return toFrame("keycup", 4).only("use1"); }
Step bowlcupOpen() { return toFrame("bowlcup", 4).only("use2"); }
Steps manStands() { return {toFrame("mov_man", 13).only("ph2"), toFrame("mov_man", 17).only("use3")}; }
Steps doorStates() { return {toFrame("escapedoor", 3).only("use4"), toFrame("escapedoor", 4).only("ph3")}; }
Steps headStates() {
    return {toFrame("puzz.objhead", 3).only("ph6"), toFrame("puzz.objhead", 6).only("ph7")};
}

Steps hubRestores() {
    return Steps{keycupOpen(), bowlcupOpen(), call(manWalksIn).only("use2")} + manStands() +
           Steps{toFrame("boxx", 2).only("openshape"), hide("object1").only("n1")} +
           // the man box lets the fight man out once, on the first return after the number lock
           when(flag("opennumber") && !flag("ph5"), {hide("hit8"), toFrame("manbox", 2)}) +
           when("ph5", {toFrame("manbox", 4), toFrame("fightt", 2)}) +
           Steps{toFrame("fightt", 78).only("ph8"), hide("object17").only("k17"), hide("object18").only("k18"),
                 toFrame("puzz", 2).only(allCoins())} +
           headStates() + doorStates();
}

}  // namespace

Hotspots hubHotspots() {
    return {.count = 9, .zoomarr = {"", "s1", "s3", "s4", "s7", "s9", "s12", "s13", "s14", "s19"}};
}

// Frames 3, 6, 7, 12, 13 and 20 ("s2", "s5", "s6", "s10", "s11", "s18") are zoom scenes that no way
// leads to: they only push the hub and wire the back button.
std::vector<Scene> scenes() {
    std::vector<Scene> s = {
        {.label = "bg1", .restores = hubRestores()},
        {.label = "s1", .parent = "bg1", .pickups = {"object1"}},
        {.label = "s2", .parent = "bg1"},
        {.label = "s3", .parent = "bg1", .targets = {"hitobj1"}, .restores = when("use1", {hide("hitobj1"), toFrame("keycup", 4)})},
        {.label = "s4", .parent = "bg1", .targets = {"hitobj2"}, .restores = when("use2", {hide("hitobj2"), toFrame("bowlcup", 4)})},
        {.label = "s5", .parent = "bg1"},
        {.label = "s6", .parent = "bg1"},
        {.label = "s43", .parent = "bg1", .restores = manStands() + Steps{hide("object1").only("n1"), keycupOpen()}},
        {.label = "s7",
         .parent = "bg1",
         .jumps = {{.name = "hita1", .target = "s8", .hiddenOnce = "openshape"}},
         .restores = {toFrame("boxx", 2).only("openshape")}},
        {.label = "s8", .parent = "s7"},
        {.label = "s9", .parent = "bg1", .restores = Steps{call(handPuzzleShown), toFrame("puzz", 2).only(allCoins())} + headStates()},
        {.label = "s10", .parent = "bg1"},
        {.label = "s11", .parent = "bg1"},
        {.label = "s12", .parent = "bg1", .pieces1 = {"object17"}},
        {.label = "s13", .parent = "bg1", .pieces1 = {"object18"}},
        {.label = "s14",
         .parent = "bg1",
         .jumps = {{.name = "hita2", .target = "s15", .hiddenOnce = "opennumber"}},
         .restores = {toFrame("manbox", 2).only("opennumber"), toFrame("manbox", 4).only("ph5"), hide("object17").only("k17")}},
        {.label = "s15", .parent = "s14"},
        {.label = "s16",
         .parent = "bg1",
         .restores = Steps{hide("object1").only("n1"), hide("object18").only("k18"), toFrame("fightt", 2).only("ph5"),
                           toFrame("fightt", 78).only("ph8"), keycupOpen(), bowlcupOpen()} +
                     manStands() + doorStates()},
        {.label = "s17", .parent = "bg1"},
        {.label = "s18", .parent = "bg1"},
        {.label = "s19",
         .parent = "bg1",
         .jumps = {{.name = "hita3", .target = "s20", .hiddenOnce = "use4"}},
         .restores = doorStates()},
        {.label = "s20", .parent = "s19", .targets = {"hitobj4"}, .restores = when("use4", {hide("hitobj4"), toFrame("escapedoor", 3)})},
    };
    return s;
}

}  // namespace level4
