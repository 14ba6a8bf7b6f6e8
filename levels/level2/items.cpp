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
        {1, "panel1_mc", "close1", Cond::always(), {{"use1", 3}, {"ph2", 4}}, "n8", "a8"},
        {6, "panel2_mc", "close2", Cond::always(), {{"ph3", 2}}, "n9", "a9"},
        {12, "panel3_mc", "close3", Cond::always(), {{"ph5", 2}, {"ph6", 3}}, Cond::never(), "", noteClosed},
        {7, "panel4_mc", "close4", Cond::always(), {{"ph7", 2}}, "n14", "a14"},
        {4, "panel5_mc", "close5", "ph10", {{"use14", 2}}, "n15", "a15"},
    };
    return p;
}

}  // namespace level2
