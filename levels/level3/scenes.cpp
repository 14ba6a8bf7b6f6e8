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
    if (!figuresShot()(level)) return;
    auto wire = [&level](const char* name, const char* handler, void (Level::*fn)(plat::Event&)) {
        auto c = level.child(name);
        if (!c) return;
        c->buttonMode = true;
        Level* l = &level;
        c->on(plat::Ev::Press, l, handler, [l, fn](plat::Event& e) { (l->*fn)(e); });
    };
    wire("object16", "addfun1", &Level::addfun1);
    wire("object8", "addfun", &Level::addfun);
    wire("object9", "addfun", &Level::addfun);
}

// A hole's close-up shows the figure when the hotspot that led here caught it up.
void figureTest(Level& level, plat::Clip&) {
    auto* l = dynamic_cast<level3*>(&level);
    if (!l) return;
    static const char* const scene[] = {"s34", "s36", "s38"};
    for (int k = 1; k <= 3; ++k)
        if (l->currentLabel() == scene[k - 1] && l->figureUp(k))
            if (auto hole = l->child("hole" + str(k))) hole->gotoAndStop(17);
}

Steps hubRestores() {
    Steps s{hide("axezoobie")};
    s = s + when(figuresShot(), {show("axezoobie"), show("hit16")});
    for (const char* fig : {"bluezoobie", "greenzoobie", "yellowzoobie", "pinkzoobie"})
        s.push_back(toFrame(fig, 5).only("ph11"));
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
    return Steps{toFrame(figure, 5).only("ph11")} + when(use, {hide("hitobj" + std::string(use + 3)), toFrame(figure, 13)});
}

// A hole's close-up: the figure test first, then the shot hole.
Steps holeScene(int hole) {
    std::string use = "use" + str(19 + hole);
    return Steps{call(figureTest)} + when(use, {hide("hitobj" + str(19 + hole)), toFrame("hole" + str(hole), 26)});
}

}  // namespace

Hotspots hubHotspots() {
    Hotspots h;
    h.prefix = "hit";
    h.count = 19;
    h.zoomarr = {"",    "s2",  "s3",  "s4",  "s5",  "s43", "s8",  "s10", "s12", "s14",
                 "s15", "s41", "s26", "s28", "s30", "s32", "s23", "s34", "s36", "s38"};
    h.hiddenAtEntry = {16};
    return h;
}

std::vector<Scene> scenes() {
    Hotspots beyond;
    beyond.prefix = "hitj";
    beyond.count = 8;
    beyond.zoomarr = {"", "s17", "s18", "s19", "s20", "s21", "s22", "s25", "s40"};

    std::vector<Scene> s = {
        {"bg1", "", {}, {}, {}, {}, {}, hubRestores()},
        {"s1", "s15", {}, {}, {}, {}, {}, beyondRestores(), beyond},
        // the three clue views: seeing all three lets the finger lock open
        {"s2", "bg1", {}, {}, {}, {}, {}, {setFlag("ph1")}},
        {"s3", "bg1", {}, {}, {}, {}, {}, {setFlag("ph2")}},
        {"s4", "bg1", {}, {}, {}, {}, {}, {setFlag("ph3")}},
        {"s5", "bg1", {}, {}, {}, {}, {{"hita1", "s6", "openfinger"}}, {toFrame("box", 3).only("openfinger")}},
        {"s6", "s5", {}, {}, {}, {}, {}, {}},
        {"s43", "bg1", {}, {}, {}, {"hitobj1"}, {}, when("use1", {hide("hitobj1"), toFrame("redhost", 2)})},
        {"s7", "s43", {"object3"}, {}, {}, {}, {}, {}},
        {"s8", "bg1", {}, {}, {}, {"hitobj2"}, {}, when("use2", {hide("hitobj2"), toFrame("bluehost", 2)})},
        {"s9", "s8", {"object4"}, {}, {}, {}, {}, {}},
        // the top floor shows closed on every entry, its target live again
        {"s10", "bg1", {}, {}, {}, {"hitobj3"}, {}, {}},
        {"s11", "s10", {}, {}, {}, {}, {}, {}},
        {"s12", "bg1", {}, {}, {}, {}, {{"hita2", "s13", "opennumber"}}, {toFrame("swapcup", 2).only("opennumber")}},
        {"s13", "s12", {}, {}, {}, {}, {}, {}},
        {"s14", "bg1", {}, {}, {}, {"hitobj4"}, {},
         when("use4", {hide("hitobj4"), toFrame("swappuzz", 2)}) + Steps{toFrame("swappuzz", 3).only("openswap")}},
        {"s15", "bg1", {}, {}, {}, {}, {{"hita3", "s16", "use6"}},
         Steps{toFrame("secbg", 2).only("use6"), toFrame("secbg", 5).only("ph6"), toFrame("secbg", 6).only("ph5")}},
        {"s16", "s15", {}, {}, {}, {"hitobj6"}, {},
         when("use6", {hide("hitobj6"), toFrame("secbg", 2)}) + Steps{toFrame("secbg", 5).only("ph6")}},
        {"s17", "s1", {}, {}, {}, {"hitobj7"}, {},
         Steps{toFrame("zoobie1", 30).only("ph22")} + when("use7", {hide("hitobj7"), toFrame("zoobie1", 34)}) +
             Steps{hide("object16").only("k16")}},
        {"s18", "s1", {}, {}, {}, {}, {}, {call(wireGuarded), hide("object16").only("k16")}},
        {"s19", "s1", {}, {}, {}, {"hitobj8"}, {},
         Steps{toFrame("zoobie2", 30).only("ph23")} + when("use8", {hide("hitobj8"), toFrame("zoobie2", 33)})},
        {"s20", "s1", {}, {}, {}, {"hitobj9"}, {},
         Steps{toFrame("zoobie3", 30).only("ph24")} + when("use9", {hide("hitobj9"), toFrame("zoobie3", 34)}) +
             Steps{hide("object8").only("n8")}},
        {"s21", "s1", {}, {}, {}, {}, {}, {call(wireGuarded), hide("object8").only("n8")}},
        {"s22", "s1", {}, {}, {}, {}, {}, {call(wireGuarded), hide("object9").only("n9")}},
        {"s23", "bg1", {}, {}, {}, {"hitobj10"}, {}, when("use10", {hide("hitobj10"), toFrame("axezoobie", 4)})},
        {"s24", "s23", {}, {"object17"}, {}, {}, {}, {}},
        {"s25", "s1", {}, {}, {}, {"hitobj15"}, {},
         Steps{toFrame("knifecup", 2).only("ph8"), toFrame("knifecup", 3).only("ph9")} +
             when("ph10", {hide("hitobj15"), toFrame("knifecup", 4)}) + Steps{toFrame("knifecup", 5).only("ph11")}},
        {"s26", "bg1", {}, {}, {}, {"hitobj14"}, {}, figureScene("bluezoobie", "use14")},
        {"s27", "s26", {}, {}, {"bullet16"}, {}, {}, {}},
        {"s28", "bg1", {}, {}, {}, {"hitobj12"}, {}, figureScene("greenzoobie", "use12")},
        {"s29", "s28", {}, {}, {"bullet17"}, {}, {}, {}},
        {"s30", "bg1", {}, {}, {}, {"hitobj13"}, {}, figureScene("yellowzoobie", "use13")},
        {"s31", "s30", {}, {}, {"bullet18"}, {}, {}, {}},
        {"s32", "bg1", {}, {}, {}, {"hitobj11"}, {}, figureScene("pinkzoobie", "use11")},
        {"s33", "s32", {}, {}, {"bullet19"}, {}, {}, {}},
        {"s34", "bg1", {}, {}, {}, {"hitobj20"}, {}, holeScene(1)},
        {"s35", "s34", {"object14"}, {}, {}, {}, {}, {}},
        {"s36", "bg1", {}, {}, {}, {"hitobj21"}, {}, holeScene(2)},
        {"s37", "s36", {"object14"}, {}, {}, {}, {}, {}},
        {"s38", "bg1", {}, {}, {}, {"hitobj22"}, {}, holeScene(3)},
        {"s39", "s38", {"object14"}, {}, {}, {}, {}, {}},
        {"s40", "s1", {}, {}, {}, {"hitobj17"}, {}, when("use17", {hide("hitobj17"), toFrame("angercup", 4)})},
        {"s41", "bg1", {}, {}, {}, {"hitobj19"}, {}, when("use19", {hide("hitobj19"), toFrame("escapeway", 3)})},
    };
    return s;
}

}  // namespace level3
