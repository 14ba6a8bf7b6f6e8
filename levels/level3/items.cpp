// Level 3's items, close-up panels, counted items and removal handler.
//
// Items 1 to 18, each picked up by the pick-up object "object" + N unless noted:
//   1 stick (box on s5)       2 hook (angercup)        3 small key (s7)      4 lamp (s9)
//   5 tile (swapcup)          6 key box (swappuzz, panel 1)                  7 gun (keybox, panel 2)
//   8 axe (s21)               9 rope bag (s22, panel 3)                      10 to 13 meat (knifecup)
//   14 hole key (s35, s37 or s39)                    15 wood, three pieces   16 bullets, four pieces
//   17 loaded gun (agigun17 in the gun's panel)      18 rope and hook (aanger18 in the rope clip)
#include "levels/level3/level3.h"

namespace level3 {

using namespace engine;

namespace {
// Each bullet loaded starts the holes when the room is shown.
void bulletLoaded(Level& level) {
    if (auto* l = dynamic_cast<level3*>(&level)) l->holeStartTest();
}
}  // namespace

int itemCount() { return 18; }

// Tested by selectfn in this order. The gun opens its panel only once it has failed on the axe
// figure; before that it is selected like any item.
std::vector<Panel> panels() {
    std::vector<Panel> p = {
        {6, "panel1_mc", "close1", Cond::always(), {{"use5", 4}}, "n7", "a7"},
        {7, "panel2_mc", "close2", "use10",
         {{"ph12", 2}, {"ph14", 4}, {"ph15", 6}, {"ph16", 8}, {"ph17", 10}, {"ph13", 11}}, "n17", "a17"},
        {9, "panel3_mc", "close3", Cond::always(), {{"ph20", 2}, {"use18", 3}}, "n18", "a18"},
    };
    return p;
}

std::vector<CountedItem> counted() {
    CountedItem wood;
    wood.item = 15;
    wood.pieceLetter = 'k';
    wood.counter = "ggcout";
    wood.complete = "ggvar";
    wood.threshold = 3;
    wood.textField = "wood_txt";
    wood.lowestPiece = 15;
    wood.highestPiece = 17;
    wood.target = 15;
    wood.useFlag = "use15";
    wood.targetClip = "knifecup";
    wood.hideTargetAtZero = true;

    CountedItem bullets;
    bullets.item = 16;
    bullets.pieceLetter = 'l';
    bullets.counter = "gcout";
    bullets.complete = "gvvar";
    bullets.threshold = 4;
    bullets.textField = "bullet_txt";
    bullets.target = 16;
    bullets.useFlag = "use16";
    bullets.targetClip = "panel2_mc.gunload";
    bullets.afterUse = bulletLoaded;
    return {wood, bullets};
}

// The number lock takes the torch out of the bar once it is open.
std::vector<FreeFun> freeFuns() { return {{"freefun1", 4, Cond::always(), "fr1"}}; }

}  // namespace level3
