// Level 3's scenes: where each hotspot of the two hubs leads, what each scene wires and what it
// rebuilds from the flags on every entry, in the order the looks are restored (the last move of a
// clip decides).
#include <string>

#include "levels/level3/level3.h"
#include "nature/names.h"

namespace level3 {

using namespace engine;

namespace {

using nature::str;

// The three figures beyond the gate have been shot.
Cond figuresShot() { return allOf({"use7", "use8", "use9"}); }

// What the figures guarded can be taken only once all three are down: the piece of wood on "s18",
// item 8 on "s21", item 9 on "s22".
void wireGuarded(Level& level, plat::Clip&) {
    // The condition is tested at the moment the scene is entered. With use7 and use8 set but not
    // use9, nothing is wired, and the object stays out of reach until a later entry finds all
    // three flags.
    if (!figuresShot()(level)) return;
    // One helper serves the three guarded scenes, so a name that the scene shown does not have is
    // skipped by the null test. The handler name is passed beside the member function, and the two
    // have to be kept in step.
    auto wire = [&level](const char* name, const char* handler, void (Level::*fn)(plat::Event&)) {
        auto c = level.child(name);
        if (!c) return;
        c->buttonMode = true;
        // The press comes long after this function has returned, so the inner lambda copies the
        // level's pointer and fn instead of referring to locals that are gone by then.
        Level* l = &level;
        c->on(plat::Ev::Press, l, handler, [l, fn](plat::Event& e) { (l->*fn)(e); });
    };
    // The wiring does not look at k16, n8 or n9. A taken object is removed by the hide step that
    // follows this call in the restores of "s18", "s21" and "s22".
    wire("object16", "addfun1", &Level::addfun1);
    wire("object8", "addfun", &Level::addfun);
    wire("object9", "addfun", &Level::addfun);
}

// A hole's close-up shows the figure when the hotspot that led here caught it up.
void figureTest(Level& level, plat::Clip&) {
    // figureUp belongs to this level's class and not to the engine's Level, hence the cast; with
    // another kind of level the step does nothing.
    auto* l = dynamic_cast<level3*>(&level);
    if (!l) return;
    // Entry k - 1 is the close-up of hole k, the same pairing as holeScene(1) to holeScene(3) in
    // the scene table. Moving a hole to another label means changing both.
    static const char* const scene[] = {"s34", "s36", "s38"};
    // The labels differ, so at most one hole matches. On "s36" with figure 2 up, k = 2 sends hole2
    // to frame 17.
    for (int k = 1; k <= 3; ++k)
        if (l->currentLabel() == scene[k - 1] && l->figureUp(k))
            if (auto hole = l->child("hole" + str(k))) hole->gotoAndStop(17);
}

// Rebuilds every look of the hub from the flags. Steps on the same clip go from the earliest state
// to the latest, because each later move overrides the one before it; reordering them changes what
// the player sees.
Steps hubRestores() {
    Steps s{hide("axezoobie")};
    // The figure is hidden first and shown again only here, together with hotspot 16, which
    // hubHotspots() hides at entry and which leads to its scene "s23".
    s = s + when(figuresShot(), {show("axezoobie"), show("hit16")});
    // Frame 5 is the look before feeding. It has to come ahead of the frame 13 steps below, or a
    // fed figure would fall back to 5 on the next visit, since ph11 is still set.
    for (const char* fig : {"bluezoobie", "greenzoobie", "yellowzoobie", "pinkzoobie"})
        s.push_back(toFrame(fig, 5).only("ph11"));
    // The order here counts, not the number in the flag: ph5 comes after ph6, so with use6, ph6
    // and ph5 all set secbg goes to 2, 5 and then 6, and rests on 6. The names "s1" to "s3" in
    // this list are clips of the hub, not scene labels.
    s = s + Steps{
                toFrame("box", 3).only("openfinger"),
                toFrame("redhost", 2).only("use1"),
                toFrame("bluehost", 2).only("use2"),
                toFrame("swapcup", 2).only("opennumber"),
                toFrame("swappuzz", 2).only("use4"),
                toFrame("swappuzz", 3).only("openswap"),
                toFrame("secbg", 2).only("use6"),
                toFrame("secbg", 5).only("ph6"),
                toFrame("secbg", 6).only("ph5"),
                toFrame("bluezoobie", 13).only("use14"),
                toFrame("greenzoobie", 13).only("use12"),
                toFrame("yellowzoobie", 13).only("use13"),
                toFrame("pinkzoobie", 13).only("use11"),
                toFrame("axezoobie", 4).only("use10"),
                toFrame("s1", 26).only("use20"),
                toFrame("s2", 26).only("use21"),
                toFrame("s3", 26).only("use22"),
                toFrame("escapeway", 3).only("use19"),
            };
    return s;
}

// The room beyond the gate: its figures, what they guard and its two cupboards, as seen from there.
Steps beyondRestores() {
    // The same end frames appear in the close-ups "s17", "s19", "s20", "s25" and "s40", so a
    // change of frame belongs in both places. The knifecup steps climb with their flags: with ph8
    // and ph9 set it ends on 3, and ph11 takes it to 5. Note that zoobie2 ends on 33, the other
    // two on 34.
    return Steps{
        toFrame("zoobie1", 30).only("ph22"),  toFrame("zoobie1", 34).only("use7"),  hide("object16").only("k16"),
        toFrame("zoobie2", 30).only("ph23"),  toFrame("zoobie2", 33).only("use8"),  toFrame("zoobie3", 30).only("ph24"),
        toFrame("zoobie3", 34).only("use9"),  hide("object8").only("n8"),           hide("object9").only("n9"),
        toFrame("knifecup", 2).only("ph8"),   toFrame("knifecup", 3).only("ph9"),   toFrame("knifecup", 4).only("ph10"),
        toFrame("knifecup", 5).only("ph11"),  toFrame("angercup", 4).only("use17"),
    };
}

// A coloured figure's scene: it shows once the memory puzzle is solved and leads on once fed.
Steps figureScene(const char* figure, const char* use) {
    // use + 3 skips the three letters of "use", so "use14" gives "hitobj14"; the argument must
    // therefore have that prefix. Frame 13 comes after frame 5 so that a fed figure keeps its last
    // look.
    return Steps{toFrame(figure, 5).only("ph11")} + when(use, {hide("hitobj" + std::string(use + 3)), toFrame(figure, 13)});
}

// A hole's close-up: the figure test first, then the shot hole.
Steps holeScene(int hole) {
    // Holes 1 to 3 map to flags use20 to use22 and to targets of the same number: hole 2 gives
    // use21, hitobj21 and hole2 on frame 26. As figureTest runs first, its frame 17 gives way to
    // 26 once the hole is shot.
    std::string use = "use" + str(19 + hole);
    return Steps{call(figureTest)} + when(use, {hide("hitobj" + str(19 + hole)), toFrame("hole" + str(hole), 26)});
}

}  // namespace

// Entry N of zoomarr is the scene hotspot N leads to. Entry 0 is a blank filler, so the list holds
// one more than count: 20 entries for 19 hotspots, with hotspot 16 leading to "s23".
Hotspots hubHotspots() {
    return {.count = 19,
            .zoomarr = {"",    "s2",  "s3",  "s4",  "s5",  "s43", "s8",  "s10", "s12", "s14",
                        "s15", "s41", "s26", "s28", "s30", "s32", "s23", "s34", "s36", "s38"},
            .hiddenAtEntry = {16}};
}

// Builds the whole scene table by value. A scene's parent is also the scene whose hotspot or jump
// leads to it, or the one whose clip does, so the two directions have to agree when a scene is
// moved.
std::vector<Scene> scenes() {
    // Only "s1" uses this second set. Its hotspot 3 leads to "s19", and each scene listed names
    // "s1" as its parent.
    const Hotspots beyond{
        .prefix = "hitj", .count = 8, .zoomarr = {"", "s17", "s18", "s19", "s20", "s21", "s22", "s25", "s40"}};

    // Where a use flag hides a target, the same when() also puts the clip on its finished frame,
    // so both change together: with use1 set, "s43" hides hitobj1 and shows redhost on 2, as the
    // hub does. In "s25" the target goes with ph10 instead. In "s14" the openswap step stands
    // after when("use4"), so frame 3 wins over 2.
    std::vector<Scene> s = {
        {.label = "bg1", .restores = hubRestores()},
        {.label = "s1", .parent = "s15", .restores = beyondRestores(), .hotspots = beyond},
        // the three clue views: seeing all three lets the finger lock open
        {.label = "s2", .parent = "bg1", .restores = {setFlag("ph1")}},
        {.label = "s3", .parent = "bg1", .restores = {setFlag("ph2")}},
        {.label = "s4", .parent = "bg1", .restores = {setFlag("ph3")}},
        {.label = "s5",
         .parent = "bg1",
         .jumps = {{.name = "hita1", .target = "s6", .hiddenOnce = "openfinger"}},
         .restores = {toFrame("box", 3).only("openfinger")}},
        {.label = "s6", .parent = "s5"},
        {.label = "s43",
         .parent = "bg1",
         .targets = {"hitobj1"},
         .restores = when("use1", {hide("hitobj1"), toFrame("redhost", 2)})},
        {.label = "s7", .parent = "s43", .pickups = {"object3"}},
        {.label = "s8",
         .parent = "bg1",
         .targets = {"hitobj2"},
         .restores = when("use2", {hide("hitobj2"), toFrame("bluehost", 2)})},
        {.label = "s9", .parent = "s8", .pickups = {"object4"}},
        // the top floor shows closed on every entry, its target live again
        {.label = "s10", .parent = "bg1", .targets = {"hitobj3"}},
        {.label = "s11", .parent = "s10"},
        {.label = "s12",
         .parent = "bg1",
         .jumps = {{.name = "hita2", .target = "s13", .hiddenOnce = "opennumber"}},
         .restores = {toFrame("swapcup", 2).only("opennumber")}},
        {.label = "s13", .parent = "s12"},
        {.label = "s14",
         .parent = "bg1",
         .targets = {"hitobj4"},
         .restores =
             when("use4", {hide("hitobj4"), toFrame("swappuzz", 2)}) + Steps{toFrame("swappuzz", 3).only("openswap")}},
        {.label = "s15",
         .parent = "bg1",
         .jumps = {{.name = "hita3", .target = "s16", .hiddenOnce = "use6"}},
         .restores =
             Steps{toFrame("secbg", 2).only("use6"), toFrame("secbg", 5).only("ph6"), toFrame("secbg", 6).only("ph5")}},
        {.label = "s16",
         .parent = "s15",
         .targets = {"hitobj6"},
         .restores = when("use6", {hide("hitobj6"), toFrame("secbg", 2)}) + Steps{toFrame("secbg", 5).only("ph6")}},
        {.label = "s17",
         .parent = "s1",
         .targets = {"hitobj7"},
         .restores = Steps{toFrame("zoobie1", 30).only("ph22")} +
                     when("use7", {hide("hitobj7"), toFrame("zoobie1", 34)}) + Steps{hide("object16").only("k16")}},
        {.label = "s18", .parent = "s1", .restores = {call(wireGuarded), hide("object16").only("k16")}},
        {.label = "s19",
         .parent = "s1",
         .targets = {"hitobj8"},
         .restores =
             Steps{toFrame("zoobie2", 30).only("ph23")} + when("use8", {hide("hitobj8"), toFrame("zoobie2", 33)})},
        {.label = "s20",
         .parent = "s1",
         .targets = {"hitobj9"},
         .restores = Steps{toFrame("zoobie3", 30).only("ph24")} +
                     when("use9", {hide("hitobj9"), toFrame("zoobie3", 34)}) + Steps{hide("object8").only("n8")}},
        {.label = "s21", .parent = "s1", .restores = {call(wireGuarded), hide("object8").only("n8")}},
        {.label = "s22", .parent = "s1", .restores = {call(wireGuarded), hide("object9").only("n9")}},
        {.label = "s23",
         .parent = "bg1",
         .targets = {"hitobj10"},
         .restores = when("use10", {hide("hitobj10"), toFrame("axezoobie", 4)})},
        {.label = "s24", .parent = "s23", .pieces1 = {"object17"}},
        {.label = "s25",
         .parent = "s1",
         .targets = {"hitobj15"},
         .restores = Steps{toFrame("knifecup", 2).only("ph8"), toFrame("knifecup", 3).only("ph9")} +
                     when("ph10", {hide("hitobj15"), toFrame("knifecup", 4)}) +
                     Steps{toFrame("knifecup", 5).only("ph11")}},
        {.label = "s26", .parent = "bg1", .targets = {"hitobj14"}, .restores = figureScene("bluezoobie", "use14")},
        {.label = "s27", .parent = "s26", .pieces2 = {"bullet16"}},
        {.label = "s28", .parent = "bg1", .targets = {"hitobj12"}, .restores = figureScene("greenzoobie", "use12")},
        {.label = "s29", .parent = "s28", .pieces2 = {"bullet17"}},
        {.label = "s30", .parent = "bg1", .targets = {"hitobj13"}, .restores = figureScene("yellowzoobie", "use13")},
        {.label = "s31", .parent = "s30", .pieces2 = {"bullet18"}},
        {.label = "s32", .parent = "bg1", .targets = {"hitobj11"}, .restores = figureScene("pinkzoobie", "use11")},
        {.label = "s33", .parent = "s32", .pieces2 = {"bullet19"}},
        {.label = "s34", .parent = "bg1", .targets = {"hitobj20"}, .restores = holeScene(1)},
        {.label = "s35", .parent = "s34", .pickups = {"object14"}},
        {.label = "s36", .parent = "bg1", .targets = {"hitobj21"}, .restores = holeScene(2)},
        {.label = "s37", .parent = "s36", .pickups = {"object14"}},
        {.label = "s38", .parent = "bg1", .targets = {"hitobj22"}, .restores = holeScene(3)},
        {.label = "s39", .parent = "s38", .pickups = {"object14"}},
        {.label = "s40",
         .parent = "s1",
         .targets = {"hitobj17"},
         .restores = when("use17", {hide("hitobj17"), toFrame("angercup", 4)})},
        {.label = "s41",
         .parent = "bg1",
         .targets = {"hitobj19"},
         .restores = when("use19", {hide("hitobj19"), toFrame("escapeway", 3)})},
    };
    return s;
}

}  // namespace level3
