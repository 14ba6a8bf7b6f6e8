// The inventory bar's compaction and paging, as every level runs them through engine::Level,
// each under the bar names and the layout of its LevelParams.
//
//   engine::Bar(level, names, layout, xpos, ypos).compact();    // move_inv
#pragma once

#include <string>
#include <vector>

#include "platform/clip.h"

namespace engine {

// How a level's bar is laid out and paged: the one place its numbers are written. Every level
// has the default but for level 1's search, which stops at slot 7 (levels/level1/register.cpp).
struct BarLayout {
    int slots = 30;  // "pos1" .. "pos<slots>"
    int perPage = 5;  // the slots shown at once: page p shows slots p * perPage + 1 onward
    // The pages are 0 .. lastPage (the field scount1). The flags inVar1 .. inVar<lastPage> say
    // that something lies after page 0 .. lastPage - 1, from its watched slot on: 6, 11, 16, 21.
    int lastPage = 4;
    // A pick-up looks for a free slot among slots 1 .. searched.
    int searched = 30;
    // Where a slot before the page shown waits, out of view.
    plat::Point parked{0.45, -428.6};
    // A page button that leads nowhere is dimmed to offAlpha and covered, so that it takes no
    // press; the next button that a turn forward to page p leaves so takes turnedOffAlpha[p]
    // instead, fainter on pages 2 and 3 (a refresh or a turn back dims it to offAlpha).
    double offAlpha = 0.5;
    std::vector<double> turnedOffAlpha{0.5, 0.5, 0.58, 0.58, 0.5};

    // The first slot of page p, and the slot whose holding leads on from it.
    int firstOf(int page) const { return page * perPage + 1; }
    int watchedAfter(int page) const { return firstOf(page + 1); }
    double turnedOff(int page) const;
};

// The slot k and the item m of a bar clip (null when the bar or the child is missing).
plat::ClipPtr barSlot(const plat::ClipPtr& bar, int k);  // "pos" + k
plat::ClipPtr barItem(const plat::ClipPtr& bar, int m);  // "obj" + m
// At a level's first start: every slot empty, and where it stands kept as its home (xpos and
// ypos hold one more entry than the layout has slots, index 0 unused).
void homeSlots(const plat::ClipPtr& bar, const BarLayout& layout, std::vector<double>& xpos, std::vector<double>& ypos);
// The first empty slot among first .. last, marked taken; 0 when all are.
int takeFreeSlot(const plat::ClipPtr& bar, int first, int last);
// Item `id` shown on slot `at`, both knowing the other.
void placeItem(plat::Clip& item, plat::Clip& slot, int id, int at);
// Item m is in the bar: the slot its `refid` names is taken and holds it. A removed item keeps its
// `refid`, but that slot has been emptied or has taken the item behind it.
bool holdsItem(const plat::ClipPtr& bar, int m);
// Slot k shows an item that knows the slot, taken or not (level 1 lays an item on slot 8 without
// marking the slot taken).
bool showsItemOn(const plat::ClipPtr& bar, int k);

// The children a level's bar is made of. The level clip holds the bar, its page buttons with their
// covers, and the page fields (scount1, the page shown, and inVar1 .. inVar4).
struct BarNames {
    std::string inventory = "inventory";
    std::string next = "next_inv", prev = "prev_inv";
    std::string nextHit = "next_hit", prevHit = "prev_hit";
};

class Bar {
public:
    // xpos and ypos hold the slots' homes, indexed 1 .. layout.slots.
    Bar(plat::Clip& level, const BarNames& names, const BarLayout& layout, const std::vector<double>& xpos,
        const std::vector<double>& ypos)
        : level_(level), names_(names), layout_(layout), xpos_(xpos), ypos_(ypos) {}

    plat::ClipPtr slot(int k) const;  // "pos" + k
    plat::ClipPtr item(int m) const;  // "obj" + m

    // After a pick-up or a removal: the items behind the emptied slot move one slot left, and the
    // next page button follows what lies after the page shown.
    void compact();
    // inVar1 .. inVar<lastPage>: something lies after page 0, 1, ... (from its watched slot on).
    // The next button leads on while it does, so every page that holds an item can be reached.
    void checkout();
    void next();  // one page forward
    void prev();  // one page back

private:
    plat::Clip& level_;
    const BarNames& names_;
    const BarLayout& layout_;
    const std::vector<double>& xpos_;
    const std::vector<double>& ypos_;
    void refreshNext();
    bool holdsSomething(int k) const;
    bool laterPageHolds(int page) const;
    void pageButton(const std::string& btn, const std::string& cover, bool enabled, double offAlpha);
    void pageButton(const std::string& btn, const std::string& cover, bool enabled) {
        pageButton(btn, cover, enabled, layout_.offAlpha);
    }
    void layoutSlot(int k, double x, double y);
};

}  // namespace engine
