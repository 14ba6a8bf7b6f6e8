// Level 5's scenes: where each hotspot leads, what each scene wires and what it rebuilds from the
// flags on every entry, in the order the looks are restored (the last move of a clip decides).
#include <string>

#include "levels/level5/level5.h"
#include "nature/names.h"

namespace level5 {

using namespace engine;

namespace {

using nature::str;

// The rods' four steps, then item 8's two uses.
Steps rodsclickStates() {
    // Each flag moves the same clip, so the rows run from the earliest step to the latest: with
    // ph1 and ph2 set the clip goes to 3, then 5, and rests on 5. A row put out of order would
    // bring back an older look.
    return {
        toFrame("rodsclick", 3).only("ph1"),   toFrame("rodsclick", 5).only("ph2"),
        toFrame("rodsclick", 7).only("ph3"),   toFrame("rodsclick", 9).only("ph4"),
        toFrame("rodsclick", 14).only("use2"), toFrame("rodsclick", 20).only("use3"),
    };
}

// The washbasin: the key's wash, the two icons, the hand lock's ways, the last key.
Steps keywashStates() {
    // The icons are clips of their own and keep frame 2 whatever keywash does. For keywash itself
    // the last matching row wins: with use14, use15, use16 and openhand set it moves to 5, 8 and
    // 10 and rests on 10. Frames 11 and 13 exclude each other through ph23.
    return {
        toFrame("keywash", 5).only("use14"),
        toFrame("keywash.icon1", 2).only("use15"),
        toFrame("keywash.icon2", 2).only("use16"),
        toFrame("keywash", 8).only(allOf({"use15", "use16"})),
        toFrame("keywash", 10).only("openhand"),
        toFrame("keywash", 11).only(flag("use18") && !flag("ph23")),
        toFrame("keywash", 13).only("ph23"),
    };
}

Steps stonefitStates() {
    // Shared by the hub and s11, so both show the same look; use17 comes last and overrides the
    // two ph rows.
    return {
        toFrame("stonefit", 2).only("ph19"),
        toFrame("stonefit", 3).only("ph20"),
        toFrame("stonefit", 6).only("use17"),
    };
}

// A group of three on the hub: each member arrives on frame 49 and rests on its last frame once used.
struct Member {
    // The clip to move, written as a dotted path from the group's clip to the member.
    const char* path;
    // Flag that puts the member on frame 49.
    const char* arrived;
    // Flag that puts the member on its last frame; it is checked after the arrival flag.
    const char* used;
    // Kept per member because the clips differ in length: 53 for the first two men, 52 for the
    // third and for the axemen.
    int last;
};
constexpr Member kMen[] = {
    {.path = "threeman.man1", .arrived = "ph15", .used = "use8", .last = 53},
    {.path = "threeman.man2", .arrived = "ph16", .used = "use9", .last = 53},
    {.path = "threeman.man3", .arrived = "ph17", .used = "use10", .last = 52},
};
constexpr Member kAxemen[] = {
    {.path = "holeman.axeman1", .arrived = "ph26", .used = "use11", .last = 52},
    {.path = "holeman.axeman2", .arrived = "ph27", .used = "use12", .last = 52},
    {.path = "holeman.axeman3", .arrived = "ph28", .used = "use13", .last = 52},
};

// Taking the array by reference keeps its size N, so groups of another length work without passing
// a count.
template <size_t N>
Steps memberStates(const Member (&group)[N]) {
    Steps s;
    for (const Member& m : group) {
        // Arrival goes before use, since both flags can be set: man3 with ph17 and use10 moves to
        // 49, then to 52, and stays there.
        s.push_back(toFrame(m.path, 49).only(m.arrived));
        s.push_back(toFrame(m.path, m.last).only(m.used));
    }
    return s;
}

Steps hubRestores() {
    // Both targets start hidden, and the steps below show them again only when their flags allow
    // it, so these two must stay first.
    Steps s{hide("hitobj19"), hide("hitobj22")};
    // every rod taken: the shelf has nothing more to give
    s.push_back(hide("hit1").only(allOf({"k1", "k2", "k3", "k4"})));
    // The four n flags together replace holeman with hitobj19, which stays hidden once use24 is
    // set.
    s = s + when(allOf({"n19", "n20", "n21", "n22"}), {hide("holeman"), show("hitobj19").only(!flag("use24"))});
    s.push_back(show("hitobj22").only("use21"));
    s.push_back(hide("object9").only("n9"));
    // Rod and flag share their number: k2 hides vilrod2.
    for (int k = 1; k <= 4; ++k) s.push_back(hide("vilrod" + str(k)).only("k" + str(k)));
    s.push_back(hide("object8").only("n8"));
    // Scene s2 spells out the same six moves itself, because ph4 also hides hitobj1 there; a
    // changed frame belongs in both places.
    s = s + rodsclickStates();
    s = s + Steps{
                toFrame("brainman", 7).only("use4"),
                toFrame("brainman", 8).only("n6"),
                toFrame("brainman", 12).only("use5"),
                toFrame("threeman", 2).only("use5"),
            };
    s = s + memberStates(kMen);
    Cond menDone = allOf({"n12", "n13", "n14"});
    // Frame 2 is held back once ph18 is set, and the next step then moves holeman to 5 whether or
    // not the men are done.
    s = s + when(menDone, {hide("threeman"), toFrame("holeman", 2).only(!flag("ph18"))});
    s.push_back(toFrame("holeman", 5).only("ph18"));
    s = s + memberStates(kAxemen);
    s = s + stonefitStates() + keywashStates();
    s.push_back(toFrame("pluessymbol", 2).only("openshape"));
    // Has to follow the step that shows hitobj22 for use21, otherwise a target already used would
    // appear again.
    s = s + when("use22", {hide("hitobj22"), toFrame("escapegate", 7)});
    // List order counts here, not frame number: ph29 takes the clip from 25 back to 22, and use24
    // overrides everything before it with 23.
    s = s + Steps{
                toFrame("firehole", 6).only("use19"),
                toFrame("firehole", 7).only("n26"),
                toFrame("firehole", 14).only("use20"),
                toFrame("firehole", 25).only(flag("use21") && !flag("ph29")),
                toFrame("firehole", 22).only("ph29"),
                toFrame("firehole", 23).only("use24"),
            };
    return s;
}

// The end of the game: nothing more to press, the back and options buttons go, 400 ms later the
// level's ending step.
Steps theEnd() { return {showBlocker(), hideBack(), hideOptions(), endLevel()}; }

}  // namespace

Hotspots hubHotspots() {
    // Nine entries for a count of 8: the empty one fills index 0, so hotspot numbers index the
    // list directly, for example 4 gives s11.
    return {.count = 8, .zoomarr = {"", "s1", "s2", "s3", "s11", "s8", "s13", "s43", "s5"}};
}

std::vector<Scene> scenes() {
    // Parents form the way back: s4 hangs under s3, s9 under s8, s14 under s13, and the rest under
    // bg1, which names none. Looks seen both on the hub and in a close scene are restored in both.
    std::vector<Scene> s = {
        {.label = "bg1", .targets = {"hitobj19", "hitobj22"}, .restores = hubRestores()},
        {.label = "s1", .parent = "bg1", .pieces1 = {"vilrod1", "vilrod2", "vilrod3", "vilrod4"}},
        {.label = "s2",
         .parent = "bg1",
         .targets = {"hitobj1"},
         .restores = Steps{
                         toFrame("rodsclick", 3).only("ph1"),
                         toFrame("rodsclick", 5).only("ph2"),
                         toFrame("rodsclick", 7).only("ph3"),
                     } +
                     when("ph4", {toFrame("rodsclick", 9), hide("hitobj1")}) +
                     Steps{toFrame("rodsclick", 14).only("use2"), toFrame("rodsclick", 20).only("use3")}},
        {.label = "s3",
         .parent = "bg1",
         .targets = {"hitobj4"},
         .restores = when("use4", {hide("hitobj4"), toFrame("brainman", 7)}) +
                     Steps{toFrame("brainman", 8).only("n6"), toFrame("brainman", 12).only("use5")}},
        {.label = "s4", .parent = "s3", .pickups = {"object4"}},
        {.label = "s5", .parent = "bg1", .pickups = {"object9"}},
        {.label = "s6", .parent = "bg1", .pickups = {"object12", "object13", "object14"}},
        {.label = "s43", .parent = "bg1", .pickups = {"object8"}},
        {.label = "s7", .parent = "bg1", .pickups = {"object15", "object16", "object17", "object18"}},
        {.label = "s8",
         .parent = "bg1",
         .targets = {"hitobj14"},
         .restores = when("use14", {hide("hitobj14"), toFrame("keywash", 5)}) + keywashStates()},
        {.label = "s9",
         .parent = "s8",
         .restores = {toFrame("handpuz", 3).only("openhand"), toFrame("handpuz", 5).only("use18")}},
        {.label = "s11", .parent = "bg1", .restores = Steps{hide("object8").only("n8")} + stonefitStates()},
        {.label = "s13",
         .parent = "bg1",
         .jumps = {{.name = "hita1", .target = "s14", .hiddenOnce = "openshape"}},
         .restores = {toFrame("pluessymbol", 2).only("openshape"), hide("object8").only("n8")}},
        {.label = "s14", .parent = "s13"},
        {.label = "s17", .parent = "bg1", .restores = theEnd()},
    };
    return s;
}

}  // namespace level5
