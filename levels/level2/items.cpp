// Level 2's items and close-up panels.
//
// Items 1 to 17, each picked up by the pick-up object "object" + N:
//   1 torch (s1, panel 1)    2 battery (s2)        3 cloth (s6)          4 bag (s20, panel 5)
//   5 oil can (s21)          6 small case (box on s3, panel 2)           7 bottle case (box, panel 4)
//   8, 9 bulbs (panels 1, 2) 10 key (keycups)      11 axe (axecup)       12 note (s19, panel 3)
//   13 glass eye (vilcup)    14 vial (panel 4)     15 matches (panel 5)  16 red key (bloodfill)
//   17 green key (keytakes)
#include "levels/level2/level2.h"

namespace level2 {

using namespace engine;

namespace {

// Closing the note once its back has been read, with the room shown, starts the climb to the top
// floor at once; anywhere else the next entry of the room starts it.
void noteClosed(Level& level) {
    const Scene* shown = level.sceneShown();
    if (level.flag("ph6") && shown && shown->label == "bg1" && !level.flag("ph12"))
        level.run(toFrame("topfloor", 2), level);
}

}  // namespace

int itemCount() { return 17; }

// Tested by selectfn in this order.
std::vector<Panel> panels() {
    std::vector<Panel> p = {
        {.item = 1,
         .panel = "panel1_mc",
         .close = "close1",
         .looks = {{.when = "use1", .frame = 3}, {.when = "ph2", .frame = 4}},
         .taken = "n8",
         .guard = "a8"},
        {.item = 6,
         .panel = "panel2_mc",
         .close = "close2",
         .looks = {{.when = "ph3", .frame = 2}},
         .taken = "n9",
         .guard = "a9"},
        {.item = 12,
         .panel = "panel3_mc",
         .close = "close3",
         .looks = {{.when = "ph5", .frame = 2}, {.when = "ph6", .frame = 3}},
         .afterClose = noteClosed},
        {.item = 7,
         .panel = "panel4_mc",
         .close = "close4",
         .looks = {{.when = "ph7", .frame = 2}},
         .taken = "n14",
         .guard = "a14"},
        {.item = 4,
         .panel = "panel5_mc",
         .close = "close5",
         .opens = "ph10",
         .looks = {{.when = "use14", .frame = 2}},
         .taken = "n15",
         .guard = "a15"},
    };
    return p;
}

}  // namespace level2
