// Level 4's items, close-up panels, counted item and removal handler.
//
// Items 1 to 18, each picked up by the pick-up object "object" + N (3 and 18 never enter the bar):
//   1 on s1, opens keycup          5 in keycup, opens bowlcup       2 in bowlcup, for the man
//   6 from the man; panel 2 until 7 is out, then for the fight      7 in panel 2; panel 1, the clue
//   8 to 16 the coins in boxx      17 counted: object17 (s12), object18 (s13), for the board's head
//   4 after the fight (s17), for the exit's lock
#include "levels/level4/level4.h"

namespace level4 {

using namespace engine;

int itemCount() { return 18; }

// Tested by selectfn in this order. Neither panel's content takes the item away: item 6 and item 7
// come back to the bar at every close, item 7 showing its read look once its clue has been seen.
std::vector<Panel> panels() {
    std::vector<Panel> p = {
        {.item = 6, .panel = "panel2_mc", .close = "close2", .opens = !flag("n7")},
        {.item = 7, .panel = "panel1_mc", .close = "close1", .looks = {{.when = "ph1", .frame = 2}}},
    };
    return p;
}

// Item 17 gathers the two eyes; each use on the open board moves its head one frame on.
std::vector<CountedItem> counted() {
    return {{.item = 17,
             .counter = "ggcout",
             .complete = "ggvar",
             .threshold = 2,
             .textField = "eye_txt",
             .target = 5,
             .useFlag = "use5",
             .targetClip = "puzz.objhead",
             .showBlocker = true}};
}

// The clue card has done its work once the shape lock is open.
std::vector<FreeFun> freeFuns() { return {{.name = "freefun2", .item = 7, .when = "openshape", .guard = "fr2"}}; }

}  // namespace level4
