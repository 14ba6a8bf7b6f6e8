// Level 2's scenes: where each hotspot leads, what each scene wires and what it rebuilds from the
// flags on every entry, in the order the looks are restored (the last move of a clip decides).
#include <string>
#include <utility>

#include "levels/level2/level2.h"

namespace level2 {

using namespace engine;

namespace {

// Both light fittings hold a bulb.
Cond lightsRule() { return anyOf({"use2", "use4"}) && anyOf({"use3", "use5"}); }

// The room's door: the wide copy on "bg1" and the door on "s11" take the frame of every state
// that holds, in this order.
Steps doorStates() {
    // Several flags can hold at once, so the rows run from the earliest state to the latest. The
    // "openeye" row must stay before "ph9": frame 12 of the hall door's clip steps on to 13 and
    // sets "ph9", and once that flag is set the last move goes to 14, past the opening. "use11"
    // and "use12" share frame 18 because either the bag or the axe can deal with the fireman.
    static const std::pair<const char*, int> order[] = {
        {"use8", 3},     {"ph4", 5},  {"use9", 8},   {"use10", 11}, {"openeye", 12}, {"ph9", 14},
        {"use11", 18}, {"use12", 18}, {"use13", 22}, {"use15", 23}, {"ph11", 29},
    };
    Steps s;
    // Each row becomes its own guarded step, and the last one that holds wins. With "use8", "ph4"
    // and "use9" set, the door goes to 3, then 5, and rests on 8.
    for (auto& [flag, frame] : order) s.push_back(toFrame("door", frame).only(flag));
    return s;
}

// The order matters: "hit16" is shown, hidden and shown again by separate steps, and the clips
// pass through earlier looks before the final one.
Steps hubRestores() {
    Steps s;
    // until both fittings hold a bulb the room stays dark and only hit1 .. hit5 lead anywhere
    s.push_back(hide("dark").only(lightsRule()));
    // Undoes the hiding that hubHotspots() sets for the same range, 6 to 16, so the two loops must
    // change together.
    for (int k = 6; k <= 16; ++k) s.push_back(show("hit" + std::to_string(k)).only(lightsRule()));
    // These five are picked up in zoom scenes, so the room has to hide its own copy of each once
    // its "n" flag is set.
    for (int k = 1; k <= 5; ++k) s.push_back(hide("object" + std::to_string(k)).only("n" + std::to_string(k)));
    // A look goes straight to its resting frame. The use rules start a window at 2 and its run
    // ends on 9, so restoring 9 shows it clean without playing the wipe again.
    s = s + Steps{
                toFrame("box", 2).only("ph1"),
                toFrame("lt_fit1", 2).only(anyOf({"use2", "use4"})),
                toFrame("lt_fit2", 2).only(anyOf({"use3", "use5"})),
                toFrame("clean1", 9).only("use6"),
                toFrame("clean2", 9).only("use7"),
                toFrame("keycups", 2).only("opennumber"),
                toFrame("axecup", 2).only("openeye"),
                toFrame("vilcup", 2).only("openclue"),
                toFrame("keytakes", 6).only("use18"),
            };
    s = s + doorStates();
    // The note's back has been read but the climb has not reached its frame 5, which sets "ph12".
    // Leaving the room halfway therefore starts the climb again from 2 on the next entry.
    Cond climbing = flag("ph6") && !flag("ph12");
    // These steps must follow the lights loop, which shows "hit16". From the start of the climb it
    // is hidden again, until "use17" brings it back at the end of the chain. The villeye rows also
    // go from early to late: with "use16", "ph13" and "use17" all set, it ends on 7.
    s = s + when(climbing, {hide("hit16"), toFrame("topfloor", 2)}) +
        when("ph12", {hide("hit16"), toFrame("topfloor", 5)}) +
        Steps{
            toFrame("topfloor.villeye", 2).only("use16"),
            toFrame("topfloor.villeye", 5).only("ph13"),
        } +
        when("use17", {toFrame("topfloor.villeye", 7), show("hit16")});
    return s;
}

// Wide views of the room's clips that several zoom scenes show.
Step vilcupOpen() { return toFrame("vilcup", 2).only("openclue"); }
Step boxOpen() { return toFrame("box", 2).only("ph1"); }
// Either bulb fits this fitting: the first sets "use3", the second "use5".
Step secondFittingLit() { return toFrame("lt_fit2", 2).only(anyOf({"use3", "use5"})); }
Step firstWindowClean() { return toFrame("clean1", 9).only("use6"); }
Step secondWindowClean() { return toFrame("clean2", 9).only("use7"); }
// "opennumber" is the solved flag of the dial puzzle on "s9".
Step keycupsOpen() { return toFrame("keycups", 2).only("opennumber"); }

}  // namespace

Hotspots hubHotspots() {
    // The index in zoomarr is the hotspot's number, so the empty slot 0 keeps them aligned and 16
    // hotspots need 17 entries. Labels don't follow the numbers: hit8 leads to "s43" and hit10 to
    // "s11".
    Hotspots h{.count = 16,
               .zoomarr = {"", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s43", "s8", "s11", "s21", "s20", "s15", "s22",
                           "s27", "s29"}};
    // The five left out lead to the torch, the battery, the box and both light fittings, which is
    // what the player needs to light the room. Hiding one of them here would block the level.
    for (int k = 6; k <= 16; ++k) h.hiddenAtEntry.push_back(k);
    return h;
}

// Labels are matched by name from zoomarr, the jumps, the parents, the clips and the dial rows'
// returnLabel, so renaming a scene means changing all of them.
std::vector<Scene> scenes() {
    // Where a restore hides a use target, it does so under the flag its rule sets, so a finished
    // step cannot be repeated on a later visit. Restores with several moves run from early to
    // late: on "s18", with "use13", "use15" and "ph11" set, the fireman goes to 9, 10 and then 16.
    // A jump's hiddenOnce closes the way to a lock that is already open.
    std::vector<Scene> s = {
        {.label = "bg1", .restores = hubRestores()},
        {.label = "s1", .parent = "bg1", .pickups = {"object1"}},
        {.label = "s2", .parent = "bg1", .pickups = {"object2"}},
        {.label = "s3", .parent = "bg1", .restores = {boxOpen()}},
        {.label = "s4", .parent = "bg1", .targets = {"hitobj2"}, .restores = when("use2", {hide("hitobj2"), toFrame("lt_fit1", 2)}) +
             when("use4", {hide("hitobj2"), toFrame("lt_fit1", 2)})},
        {.label = "s5", .parent = "bg1", .targets = {"hitobj3"}, .restores = when("use3", {hide("hitobj3"), toFrame("lt_fit2", 2)}) +
             when("use5", {hide("hitobj3"), toFrame("lt_fit2", 2)})},
        {.label = "s6", .parent = "bg1", .pickups = {"object3"}},
        {.label = "s7", .parent = "bg1", .targets = {"hitobj4"}, .restores = when("use6", {hide("hitobj4"), toFrame("clean1", 9)})},
        {.label = "s43", .parent = "bg1", .targets = {"hitobj5"}, .restores = when("use7", {hide("hitobj5"), toFrame("clean2", 9)})},
        {.label = "s8", .parent = "bg1", .jumps = {{.name = "hita1", .target = "s9", .hiddenOnce = "opennumber"}}, .restores = {keycupsOpen()}},
        {.label = "s9", .parent = "s8"},
        {.label = "s10", .parent = "s11", .targets = {"hitobj6"}},
        {.label = "s11", .parent = "bg1", .jumps = {{.name = "hita2", .target = "s10", .hiddenOnce = "use8"}}, .restores = Steps{
             hide("object5").only("n5"),
             hide("object3").only("n3"),
             vilcupOpen(),
             boxOpen(),
             secondFittingLit(),
             firstWindowClean(),
             secondWindowClean(),
             keycupsOpen(),
         } + doorStates()},
        {.label = "s12", .parent = "s11", .targets = {"hitobj7"}, .restores = when("use9", {hide("hitobj7"), toFrame("zoombies", 4)}) +
             Steps{toFrame("zoombies", 7).only("use10"), hide("object5").only("n5")}},
        {.label = "s14", .parent = "s11"},
        {.label = "s15", .parent = "bg1", .jumps = {{.name = "hita3", .target = "s16", .hiddenOnce = "openeye"}}, .restores = {toFrame("axecup", 2).only("openeye")}},
        {.label = "s16", .parent = "s15"},
        {.label = "s18", .parent = "s11", .targets = {"hitobj9"}, .restores = Steps{hide("object5").only("n5"), boxOpen(), secondFittingLit()} +
             when("use13", {hide("hitobj9"), toFrame("fireman", 9)}) +
             Steps{
                 toFrame("fireman", 10).only("use15"),
                 toFrame("fireman", 16).only("ph11"),
                 vilcupOpen(),
             }},
        {.label = "s19", .parent = "s18", .pickups = {"object12"}},
        {.label = "s20", .parent = "bg1", .pickups = {"object4"}},
        {.label = "s21", .parent = "bg1", .pickups = {"object5"}},
        {.label = "s22", .parent = "bg1", .jumps = {{.name = "hita4", .target = "s23", .hiddenOnce = "openclue"}}, .restores = {vilcupOpen()}},
        {.label = "s23", .parent = "s22"},
        {.label = "s24", .parent = "bg1", .targets = {"hitobj13"}, .restores = when("use16", {hide("hitobj13"), toFrame("villeye", 2)}) +
             Steps{
                 toFrame("villeye", 5).only("ph13"),
                 toFrame("villeye", 7).only("use17"),
                 vilcupOpen(),
                 boxOpen(),
                 secondFittingLit(),
                 firstWindowClean(),
                 secondWindowClean(),
                 keycupsOpen(),
                 hide("object2").only("n2"),
             }},
        {.label = "s26", .parent = "s24", .targets = {"hitobj14"}, .restores = when("use17", {hide("hitobj14"), toFrame("bloodfill", 3)})},
        {.label = "s27", .parent = "bg1", .targets = {"hitobj15"}, .restores = when("use18", {hide("hitobj15"), toFrame("keytakes", 6)})},
        {.label = "s28", .parent = "s27", .restores = {toFrame("keytakes", 3).only("use18")}},
        {.label = "s29", .parent = "bg1", .jumps = {{.name = "hitah", .target = "s30", .hiddenOnce = "use19"}}, .restores = {
             keycupsOpen(),
             vilcupOpen(),
             secondFittingLit(),
             firstWindowClean(),
             secondWindowClean(),
             toFrame("escapedoor", 3).only("use19"),
         }},
        {.label = "s30", .parent = "s29", .targets = {"hitobj16"}},
    };
    return s;
}

}  // namespace level2
