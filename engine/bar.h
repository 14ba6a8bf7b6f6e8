// The inventory bar's compaction and paging, as every level runs them through engine::Level,
// each under the bar names of its LevelParams.
//
//   engine::Bar(level, names, xpos, ypos).compact();    // move_inv
#pragma once

#include <string>
#include <vector>

#include "platform/clip.h"

namespace engine {

// The bar's slots, "pos1" .. "pos30", in every level.
constexpr int kSlots = 30;

// The slot k and the item m of a bar clip (null when the bar or the child is missing).
plat::ClipPtr barSlot(const plat::ClipPtr& bar, int k);  // "pos" + k
plat::ClipPtr barItem(const plat::ClipPtr& bar, int m);  // "obj" + m
// At a level's first start: every slot empty, and where it stands kept as its home.
void homeSlots(const plat::ClipPtr& bar, std::vector<double>& xpos, std::vector<double>& ypos);
// The first empty slot among first .. last, marked taken; 0 when all are.
int takeFreeSlot(const plat::ClipPtr& bar, int first, int last);
// Item `id` shown on slot `at`, both knowing the other.
void placeItem(plat::Clip& item, plat::Clip& slot, int id, int at);
// Item m is in the bar: the slot its `refid` names is taken and holds it. A removed item keeps its
// `refid`, but that slot has been emptied or has taken the item behind it.
bool holdsItem(const plat::ClipPtr& bar, int m);

// The children a level's bar is made of. The level clip holds the bar, its page buttons with their
// covers, and the page fields (scount1, the page shown, and inVar1 .. inVar4).
struct BarNames {
    std::string inventory = "inventory";
    std::string next = "next_inv", prev = "prev_inv";
    std::string nextHit = "next_hit", prevHit = "prev_hit";
};

class Bar {
public:
    // xpos and ypos hold the slots' homes, indexed 1 .. 30.
    Bar(plat::Clip& level, const BarNames& names, const std::vector<double>& xpos, const std::vector<double>& ypos)
        : level_(level), names_(names), xpos_(xpos), ypos_(ypos) {}

    plat::ClipPtr slot(int k) const;  // "pos" + k
    plat::ClipPtr item(int m) const;  // "obj" + m

    // After a pick-up or a removal: the items behind the emptied slot move one slot left, and the
    // next page button follows what lies after the page shown.
    void compact();
    // inVar1 .. inVar4: something lies after page 0, 1, 2, 3 (from slot 6, 11, 16, 21 on). The
    // next button leads on while it does, so every page that holds an item can be reached.
    void checkout();
    void next();  // one page forward
    void prev();  // one page back

private:
    plat::Clip& level_;
    const BarNames& names_;
    const std::vector<double>& xpos_;
    const std::vector<double>& ypos_;
    void refreshNext();
    bool holdsSomething(int k) const;
    bool laterPageHolds(int page) const;
    void pageButton(const std::string& btn, const std::string& cover, bool enabled, double offAlpha);
    void layoutSlot(int k, double x, double y);
};

}  // namespace engine
