// Level 4's puzzles: the shape lock on "s8" and the number lock on "s15" are rows of dialRows(), on the
// engine's dial mechanism; the hand puzzle on "s9" is the level's own pop-up cycle over the nine slots of
// its board.
#include <algorithm>
#include <string>

#include "engine/dial.h"
#include "levels/level4/level4.h"
#include "nature/randomnumber.h"
#include "nature/names.h"

namespace level4 {

namespace {
using nature::str;
}  // namespace

const std::vector<engine::DialRow>& dialRows() {
    static const std::vector<engine::DialRow> rows{
        {.className = "puzzled1", .frames = 3, .targets = {1, 3, 2}, .gates = {"ph1"},
         .solved = "openshape", .removal = "freefun2", .returnLabel = "s7"},
        {.className = "puzzled2", .frames = 10, .targets = {8, 4, 7}, .gates = {"ph7"},
         .solved = "opennumber", .returnLabel = "s14"},
    };
    return rows;
}

void registerPuzzles(plat::Library& library) {
    engine::registerDialPuzzles(library, dialRows());
}

int coinOf(int slot) {
    static const int coin[kSlots + 1] = {0, 13, 10, 16, 12, 8, 11, 15, 9, 14};
    return slot >= 1 && slot <= kSlots ? coin[slot] : 0;
}

// The rotation is dealt once per level object.
void level4::onFirstStart() { handarr = nature::randomNumber::generateRandom(1, kSlots); }

// Any hotspot of the hub leaves the board where it stands.
void level4::onHitfun(plat::Event&) { stopHandCycle(); }

void level4::startHandCycle() { hands.start(); }
void level4::stopHandCycle() { hands.stop(); }

// Every slot of the board shown goes back to rest, then the next of the rotation rises. The last
// entry of a rotation of two or more is passed over until a coin shortens the rotation under it.
void level4::handfun() {
    auto board = child("puzz");
    auto slots = board ? board->child("puz") : nullptr;
    if (!slots) return;  // no board on the scene shown: the tick changes nothing
    for (int k = 1; k <= kSlots; ++k)
        if (auto s = slots->child("s" + str(k))) s->gotoAndStop(1);
    int han = static_cast<int>(num("han"));
    int length = static_cast<int>(handarr.size());
    if (han >= 0 && han < length) {
        engine::popUp(*slots, "s" + str(handarr[han]));
        ++han;
    }
    if (han >= length - 1) han = 0;
    setNum("han", han);
    if (num("myvarin") == kSlots) {
        setFlag("myvar10", true);
        stopHandCycle();
    }
}

// The coin's slot leaves the rotation; han stays, so the entry behind it is passed over once.
void level4::coinStep(int slot) {
    setNum("myvarin", num("myvarin") + 1);
    if (num("myvarin") == kSlots) {
        setFlag("myvar10", true);
        stopHandCycle();
    }
    std::erase(handarr, slot);
    bool all = true;
    for (int k = 1; k <= kSlots; ++k) all = all && flag("use" + str(k + 6));
    if (!all) return;
    later(400, [this] {
        if (auto board = child("puzz")) board->gotoAndStop(2);
        host()->interAdFun();
    });
}

std::optional<plat::Value> level4::field(const std::string& f) const {
    if (f == "handarr") return static_cast<double>(handarr.size());
    return Level::field(f);
}

std::vector<std::string> level4::fieldNames() const {
    auto names = Level::fieldNames();
    names.push_back("handarr");
    return names;
}

}  // namespace level4
