// Level 5's items, close-up panels, counted items and its item-removal handler.
//
// Items 1 to 27 by where they come from; "opens" names the close-up panel an item shows:
//   1  four rods, counted (s1)          2, 3  rodsclick (s2)        4  s4
//   6  brainman (s3), opens panel 1     7  panel 1, opens panel 3   8  s43
//   9  s5, opens panel 2                10  three bullets, counted (panel 2)
//   11 the loaded gun (panel 3)         12 to 14  s6                15 to 18  s7
//   19 to 22  stonefit (s11); 20 opens panel 6, 22 panel 4          23  pluessymbol, opens panel 5
//   24 keywash (s8)   25 panel 5   26 firehole (hub)   27 panel 6   5 is never given
#include "levels/level5/level5.h"

namespace level5 {

using namespace engine;

namespace {

// The bullet box's look in item 9's clip follows the box in the panel: open once the knife has
// been used, without the bullets already taken (hidden again at every close, also when the look
// is already open).
void boxxLook(Level& level) {
    if (!level.flag("use6")) return;
    auto it = level.item(9);
    auto boxx = it ? it->child("boxx") : nullptr;
    if (!boxx) return;
    boxx->gotoAndStop(4);
    for (int k = 10; k <= 12; ++k)
        if (level.flag("l" + std::to_string(k)))
            if (auto b = boxx->child("bullet" + std::to_string(k))) b->visible = false;
}

}  // namespace

int itemCount() { return 27; }

// Tested by selectfn in this order.
std::vector<Panel> panels() {
    std::vector<Panel> p = {
        {6, "panel1_mc", "close1", Cond::always(), {}, "n7", "a7"},
        {9, "panel2_mc", "close2", Cond::always(), {}, allOf({"l10", "l11", "l12"}), "a10", boxxLook},
        {7, "panel3_mc", "close3", "use6", {{"ph6", 2}, {"ph10", 4}, {"ph11", 6}, {"ph12", 8}, {"ph9", 13}}, "n11", "a11"},
        {22, "panel4_mc", "close4", Cond::always(), {{"ph21", 2}}, Cond::never(), ""},
        {23, "panel5_mc", "close5", "use6", {{"ph22", 2}, {"ph23", 3}, {"ph24", 5}}, "n25", "a25"},
        {20, "panel6_mc", "close6", Cond::always(), {{"use23", 3}}, "n27", "a27"},
    };
    return p;
}

std::vector<CountedItem> counted() {
    std::vector<CountedItem> c(2);
    // the four rods, each use moves the rods' case one step on
    c[0].item = 1;
    c[0].pieceLetter = 'k';
    c[0].counter = "ggcout";
    c[0].complete = "ggvar";
    c[0].threshold = 4;
    c[0].textField = "rod_txt";
    c[0].target = 1;
    c[0].useFlag = "use1";
    c[0].targetClip = "rodsclick";
    c[0].showBlocker = true;
    c[0].hideTargetAtZero = true;
    // the three bullets, each loaded into the gun in panel 3
    c[1].item = 10;
    c[1].pieceLetter = 'l';
    c[1].counter = "gcout";
    c[1].complete = "gvar";
    c[1].threshold = 3;
    c[1].textField = "bullet_txt";
    c[1].target = 7;
    c[1].useFlag = "use7";
    c[1].targetClip = "panel3_mc.bulletfill";
    c[1].showBlocker = true;
    return c;
}

// The shape lock's solve takes the clue's item away, once.
std::vector<FreeFun> freeFuns() { return {{"freefun1", 22, "openshape", "fr1"}}; }

}  // namespace level5
