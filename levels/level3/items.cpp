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
        {.item = 6,
         .panel = "panel1_mc",
         .close = "close1",
         .looks = {{.when = "use5", .frame = 4}},
         .taken = "n7",
         .guard = "a7"},
        {.item = 7,
         .panel = "panel2_mc",
         .close = "close2",
         .opens = "use10",
         .looks = {{.when = "ph12", .frame = 2},
                   {.when = "ph14", .frame = 4},
                   {.when = "ph15", .frame = 6},
                   {.when = "ph16", .frame = 8},
                   {.when = "ph17", .frame = 10},
                   {.when = "ph13", .frame = 11}},
         .taken = "n17",
         .guard = "a17"},
        {.item = 9,
         .panel = "panel3_mc",
         .close = "close3",
         .looks = {{.when = "ph20", .frame = 2}, {.when = "use18", .frame = 3}},
         .taken = "n18",
         .guard = "a18"},
    };
    return p;
}

std::vector<CountedItem> counted() {
    return {
        // the wood: pieces k15 .. k17 into the knife cupboard
        {.item = 15,
         .counter = "ggcout",
         .complete = "ggvar",
         .threshold = 3,
         .textField = "wood_txt",
         .lowestPiece = 15,
         .highestPiece = 17,
         .target = 15,
         .useFlag = "use15",
         .targetClip = "knifecup",
         .hideTargetAtZero = true},
        // the bullets: pieces l16 .. l19 into the gun
        {.item = 16,
         .pieceLetter = 'l',
         .counter = "gcout",
         .complete = "gvvar",
         .threshold = 4,
         .textField = "bullet_txt",
         .target = 16,
         .useFlag = "use16",
         .targetClip = "panel2_mc.gunload",
         .afterUse = bulletLoaded},
    };
}

// The number lock takes the torch out of the bar once it is open.
std::vector<FreeFun> freeFuns() { return {{.name = "freefun1", .item = 4, .guard = "fr1"}}; }

}  // namespace level3
