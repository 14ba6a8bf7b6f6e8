// Level 3's puzzles: the finger lock on "s6" and the number lock on "s13" are rows of dialRows(), on the
// engine's dial mechanism; the swap puzzle in the swap box of "s14" and the memory puzzle in the knife
// cupboard of "s25" are the level's own.
#include <memory>
#include <string>

#include "engine/dial.h"
#include "levels/level3/level3.h"
#include "nature/names.h"
#include "nature/randomnumber.h"

namespace level3 {

namespace {

using nature::str;

// The match glow: white, blur 5 by 5, strength 4, quality 4.
plat::Glow matchGlow() { return {.blurX = 5, .blurY = 5, .strength = 4, .quality = 4}; }

// The exit step of a solved puzzle, 300 ms after the solve: the solved flag counts even when the
// player has left the puzzle's scene meanwhile, but the holder moves on only while the puzzle is
// still shown (there is nothing to move otherwise).
void exitStep(plat::Clip& puzzle, std::string solved, std::string holder, int frame) {
    engine::Level* l = engine::Level::of(puzzle);
    if (!l) return;
    l->laterFor(puzzle, 300, [solved, holder, frame](engine::Level& lv, plat::Clip* shown) {
        lv.setFlag(solved, true);
        if (!shown) return;
        if (auto h = lv.child(holder)) h->gotoAndStop(frame);
    });
}

}  // namespace

const std::vector<engine::DialRow>& dialRows() {
    static const std::vector<engine::DialRow> rows{
        {.className = "puzzlec1", .frames = 10, .targets = {3, 5, 3}, .gates = {"ph1", "ph2", "ph3"},
         .solved = "openfinger", .returnLabel = "s5"},
        {.className = "puzzlec2", .frames = 10, .targets = {4, 5, 9}, .gates = {"ph4"},
         .solved = "opennumber", .removal = "freefun1", .returnLabel = "s12"},
    };
    return rows;
}

void registerPuzzles(plat::Library& library) {
    engine::registerDialPuzzles(library, dialRows());
    library.registerClass("puzzlecswap", [] { return std::make_shared<puzzlecswap>(); });
    library.registerClass("puzzlematch", [] { return std::make_shared<puzzlematch>(); });
}

// ---------------------------------------------------------------- swap puzzle

void puzzlecswap::construct() {
    setFlag("count", false);
    setNum("st", 0);
    setNum("cf1", 0);
    // the deal waits for the frame scripts of the frame that made the puzzle
    later(0, [this] { startfun(); });
}

void puzzlecswap::startfun() {
    std::vector<int> deal = nature::randomNumber::generateRandom(1, 9);
    for (int k = 1; k <= 9; ++k) {
        auto t = child("s" + str(k));
        if (!t) continue;
        t->buttonMode = true;
        t->on(plat::Ev::Press, this, "click_fun", [this](plat::Event& e) { click_fun(e); });
        t->gotoAndStop(deal[k - 1]);
    }
}

void puzzlecswap::click_fun(plat::Event& e) {
    auto* tile = e.currentTarget;
    if (!tile) return;
    int j = nature::trailingNumber(tile->name());
    int f = tile->currentFrame();
    if (!flag("count")) {
        setFlag("count", true);
        setNum("st", j);
        setNum("cf1", f);
    } else {
        setFlag("count", false);
        if (auto first = child("s" + str(static_cast<int>(num("st"))))) first->gotoAndStop(f);
        tile->gotoAndStop(static_cast<int>(num("cf1")));
    }
    if (!solvedNow()) return;
    for (int k = 1; k <= 9; ++k) {
        auto t = child("s" + str(k));
        if (!t) continue;
        t->buttonMode = false;
        t->off(plat::Ev::Press, this, "click_fun");
    }
    exitStep(*this, "openswap", "swappuzz", 3);
    if (auto* l = engine::Level::of(*this)) l->host()->interAdFun();
}

bool puzzlecswap::solvedNow() const {
    for (int k = 1; k <= 9; ++k) {
        auto t = child("s" + str(k));
        if (!t || t->currentFrame() != k) return false;
    }
    return true;
}

// ---------------------------------------------------------------- memory puzzle

plat::ClipPtr puzzlematch::card(int k) const {
    auto p = child("puz");
    return p ? p->child("s" + str(k)) : nullptr;
}

void puzzlematch::construct() {
    setFlag("count", false);
    setNum("st", 0);
    setNum("ccnt", 0);
    later(500, [this] { startfun(); });
}

void puzzlematch::startfun() {
    std::vector<int> cards = nature::randomNumber::generateRandom(1, kCards);
    std::vector<int> faces = nature::randomNumber::generateRandom(1, 6);
    for (int j = 1; j <= kCards; ++j) {
        if (auto c = card(j)) {
            c->buttonMode = true;
            c->on(plat::Ev::Press, this, "click_fun", [this](plat::Event& e) { click_fun(e); });
        }
        // elements i and i + 6 of the card order carry the same face
        int face = faces[(j - 1) % 6];
        if (auto c = card(cards[j - 1])) {
            c->gotoAndStop(face);
            c->setNum("prob", face);
        }
    }
    later(1500, [this] {
        for (int k = 1; k <= kCards; ++k)
            if (auto c = card(k)) c->gotoAndStop(kBack);
    });
}

void puzzlematch::click_fun(plat::Event& e) {
    auto* c = e.currentTarget;
    if (!c) return;
    int j = nature::trailingNumber(c->name());
    c->gotoAndStop(static_cast<int>(c->num("prob")));
    c->off(plat::Ev::Press, this, "click_fun");
    if (!flag("count")) {
        setFlag("count", true);
        setNum("st", j);
        return;
    }
    setFlag("count", false);
    setNum("ccnt", num("ccnt") + 1);
    auto first = card(static_cast<int>(num("st")));
    if (first && first->num("prob") == c->num("prob")) {
        for (plat::Clip* m : {first.get(), c}) {
            m->buttonMode = false;
            m->filters = {matchGlow()};
            m->off(plat::Ev::Press, this, "click_fun");
        }
        if (num("ccnt") == 6) {
            exitStep(*this, "ph11", "knifecup", 5);
            if (auto* l = engine::Level::of(*this)) l->host()->interAdFun();
        }
        return;
    }
    setNum("ccnt", 0);
    later(100, [this] { turnBack(); });
}

// A card pressed in the 100 ms before this was turned up as the first of a new pair; it goes face
// down with the rest, so the pair starts over too: no card can be taken twice for one pair.
void puzzlematch::turnBack() {
    setFlag("count", false);
    for (int k = 1; k <= kCards; ++k) {
        auto c = card(k);
        if (!c) continue;
        c->gotoAndStop(kBack);
        c->filters.clear();
        c->buttonMode = true;
        c->on(plat::Ev::Press, this, "click_fun", [this](plat::Event& e) { click_fun(e); });
    }
}

}  // namespace level3
