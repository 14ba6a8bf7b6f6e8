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
        {.item = 6, .panel = "panel1_mc", .close = "close1", .taken = "n7", .guard = "a7"},
        {.item = 9,
         .panel = "panel2_mc",
         .close = "close2",
         .taken = allOf({"l10", "l11", "l12"}),
         .guard = "a10",
         .afterClose = boxxLook},
        {.item = 7,
         .panel = "panel3_mc",
         .close = "close3",
         .opens = "use6",
         .looks = {{.when = "ph6", .frame = 2},
                   {.when = "ph10", .frame = 4},
                   {.when = "ph11", .frame = 6},
                   {.when = "ph12", .frame = 8},
                   {.when = "ph9", .frame = 13}},
         .taken = "n11",
         .guard = "a11"},
        {.item = 22, .panel = "panel4_mc", .close = "close4", .looks = {{.when = "ph21", .frame = 2}}},
        {.item = 23,
         .panel = "panel5_mc",
         .close = "close5",
         .opens = "use6",
         .looks = {{.when = "ph22", .frame = 2}, {.when = "ph23", .frame = 3}, {.when = "ph24", .frame = 5}},
         .taken = "n25",
         .guard = "a25"},
        {.item = 20,
         .panel = "panel6_mc",
         .close = "close6",
         .looks = {{.when = "use23", .frame = 3}},
         .taken = "n27",
         .guard = "a27"},
    };
    return p;
}

std::vector<CountedItem> counted() {
    return {
        // the four rods, each use moves the rods' case one step on
        {.item = 1,
         .counter = "ggcout",
         .complete = "ggvar",
         .threshold = 4,
         .textField = "rod_txt",
         .target = 1,
         .useFlag = "use1",
         .targetClip = "rodsclick",
         .showBlocker = true,
         .hideTargetAtZero = true},
        // the three bullets, each loaded into the gun in panel 3
        {.item = 10,
         .pieceLetter = 'l',
         .counter = "gcout",
         .complete = "gvar",
         .threshold = 3,
         .textField = "bullet_txt",
         .target = 7,
         .useFlag = "use7",
         .targetClip = "panel3_mc.bulletfill",
         .showBlocker = true},
    };
}

// The shape lock's solve takes the clue's item away, once.
std::vector<FreeFun> freeFuns() { return {{.name = "freefun1", .item = 22, .when = "openshape", .guard = "fr1"}}; }

}  // namespace level5
