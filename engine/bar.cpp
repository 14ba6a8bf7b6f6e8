/*
 * Keeps numbered slots and the items lying on them in step, closes the gap a removed item leaves,
 * and turns pages by moving the slots themselves. The link is stored twice, as objId on the slot
 * and refid on the item, so a move has to write both. On a slot, free is 1 when it is taken and 0
 * when it is empty. Page turns recompute the inVar flags first, then set buttons and positions,
 * using homes that must have been recorded before the first turn.
 */
#include "engine/bar.h"

#include "platform/runtime.h"
#include "nature/names.h"
#include "shell/util.h"

namespace engine {

namespace {
using nature::str;
using shell::util::slide;

}  // namespace

plat::ClipPtr barSlot(const plat::ClipPtr& bar, int k) { return bar ? bar->child("pos" + str(k)) : nullptr; }

plat::ClipPtr barItem(const plat::ClipPtr& bar, int m) { return bar ? bar->child("obj" + str(m)) : nullptr; }

double BarLayout::turnedOff(int page) const {
    return page >= 0 && page < static_cast<int>(turnedOffAlpha.size()) ? turnedOffAlpha[page] : offAlpha;
}

// The present position is taken as the home, so this has to run before a page turn moves the
// slots. A missing slot leaves its entries in xpos and ypos as they were.
void homeSlots(const plat::ClipPtr& bar, const BarLayout& layout, std::vector<double>& xpos, std::vector<double>& ypos) {
    for (int k = 1; k <= layout.slots; ++k) {
        auto s = barSlot(bar, k);
        if (!s) continue;
        xpos[k] = s->x;
        ypos[k] = s->y;
        s->setNum("free", 0);
        s->setNum("objId", 0);
    }
}

int takeFreeSlot(const plat::ClipPtr& bar, int first, int last) {
    for (int k = first; k <= last; ++k) {
        auto s = barSlot(bar, k);
        // A missing slot is passed over, not handed out. Slots count from 1, which leaves 0 to
        // mean that none was found.
        if (s && s->num("free") == 0) {
            s->setNum("free", 1);
            return k;
        }
    }
    return 0;
}

// Leaves the slot's free field alone: marking the slot taken is the caller's part, as takeFreeSlot
// does.
void placeItem(plat::Clip& item, plat::Clip& slot, int id, int at) {
    item.setNum("id", id);
    item.setNum("refid", at);
    slot.setNum("objId", id);
    item.x = slot.x;
    item.y = slot.y;
}

bool holdsItem(const plat::ClipPtr& bar, int m) {
    auto it = barItem(bar, m);
    auto s = it ? barSlot(bar, static_cast<int>(it->num("refid"))) : nullptr;
    return s && s->num("free") == 1 && s->num("objId") == m;
}

bool showsItemOn(const plat::ClipPtr& bar, int k) {
    auto s = barSlot(bar, k);
    int m = s ? static_cast<int>(s->num("objId")) : 0;
    auto it = m ? barItem(bar, m) : nullptr;
    return it && it->visible && static_cast<int>(it->num("refid")) == k;
}

plat::ClipPtr Bar::slot(int k) const { return barSlot(level_.child(names_.inventory), k); }

plat::ClipPtr Bar::item(int m) const { return barItem(level_.child(names_.inventory), m); }

// Each pass moves one item one slot left, so the gap travels right. With items on slots 1 to 4 and
// slot 2 emptied, the first pass moves 3 to 2, the second 4 to 3, and the third finds slot 5 empty
// and moves nothing.
void Bar::compact() {
    const int slots = layout_.slots;
    for (int pass = 0; pass < slots; ++pass) {
        int j = 0;
        for (int k = 1; k <= slots; ++k) {
            auto s = slot(k);
            if (s && s->num("free") == 0) {
                j = k;
                break;
            }
        }
        // Runs before this pass's move, so a move is seen by the next pass. A gap at slot 1 of 30
        // needs at most 29 moves, which leaves the last pass to refresh the button.
        refreshNext();
        if (j == 0 || j + 1 > slots) continue;
        auto a = slot(j), b = slot(j + 1);
        if (!a || !b) continue;
        int m = static_cast<int>(b->num("objId"));
        if (b->num("free") != 1 || m == 0) continue;
        a->setNum("free", 1);
        a->setNum("objId", m);
        if (auto it = item(m)) {
            it->setNum("refid", j);
            // The slot's present position, not its home: on page 1 an item moving from slot 6 to
            // slot 5 goes out of view with the parked slot.
            it->x = a->x;
            it->y = a->y;
        }
        b->setNum("free", 0);
        b->setNum("objId", 0);
    }
}

// Something the player can select lies on slot k: an item the slot holds, or one shown there that
// knows the slot.
bool Bar::holdsSomething(int k) const {
    auto s = slot(k);
    if (!s) return false;
    return s->num("free") == 1 || showsItemOn(level_.child(names_.inventory), k);
}

// Anything lies on a page after `page`. Taken slots form one run from slot 1, so this is its
// watched slot taken, save for what lies beyond the run.
bool Bar::laterPageHolds(int page) const {
    for (int k = layout_.watchedAfter(page); k <= layout_.slots; ++k)
        if (holdsSomething(k)) return true;
    return false;
}

// The next button follows what lies after the page shown.
void Bar::refreshNext() {
    int page = static_cast<int>(level_.num("scount1"));
    // The last page has no inVar flag of its own, so there is nothing to refresh there.
    if (page < 0 || page >= layout_.lastPage) return;
    std::string f = "inVar" + str(page + 1);
    bool taken = laterPageHolds(page);
    // Acts on a change alone, so a button already off keeps the fainter alpha that next() may have
    // given it.
    if (taken && !level_.flag(f)) {
        level_.setFlag(f, true);
        pageButton(names_.next, names_.nextHit, true);
    } else if (!taken && level_.flag(f)) {
        level_.setFlag(f, false);
        pageButton(names_.next, names_.nextHit, false);
    }
}

void Bar::checkout() {
    for (int page = 0; page < layout_.lastPage; ++page) level_.setFlag("inVar" + str(page + 1), laterPageHolds(page));
}

void Bar::pageButton(const std::string& btn, const std::string& cover, bool enabled, double offAlpha) {
    if (auto b = level_.child(btn)) b->alpha = enabled ? 1 : offAlpha;
    if (auto c = level_.child(cover)) c->visible = !enabled;
}

void Bar::layoutSlot(int k, double x, double y) {
    auto s = slot(k);
    if (!s) return;
    s->x = x;
    s->y = y;
    // The item follows by objId whether or not the slot is marked taken, so one merely shown there
    // moves too.
    int m = static_cast<int>(s->num("objId"));
    if (m == 0) return;
    if (auto it = item(m)) {
        it->x = x;
        it->y = y;
    }
}

void Bar::next() {
    if (level_.num("scount1") < layout_.lastPage) {
        level_.setNum("scount1", level_.num("scount1") + 1);
        // The flags must be fresh here, since leadsOn below reads them.
        checkout();
    }
    int page = static_cast<int>(level_.num("scount1"));
    int parked = layout_.firstOf(page) - 1;
    pageButton(names_.prev, names_.prevHit, true);
    // no page after the last (nor before the first, where no turn forward arrives)
    bool leadsOn = page >= 1 && page < layout_.lastPage && level_.flag("inVar" + str(page + 1));
    pageButton(names_.next, names_.nextHit, leadsOn, layout_.turnedOff(page));
    for (int k = 1; k <= layout_.slots; ++k) {
        // On page 1 parked is 5: slots 1 to 5 wait out of view, slot 6 takes home 1 and slot 7
        // home 2.
        if (k <= parked) layoutSlot(k, layout_.parked.x, layout_.parked.y);
        else if (k - parked < static_cast<int>(xpos_.size())) layoutSlot(k, xpos_[k - parked], ypos_[k - parked]);
    }
}

void Bar::prev() {
    checkout();
    int page = static_cast<int>(level_.num("scount1"));
    if (page <= 0 || page > layout_.lastPage) return;
    // From page 2 this is slot 6 with offset 5, so slots 6 to 30 take homes 1 to 25 while slots 1
    // to 5 stay parked.
    int first = layout_.firstOf(page - 1);  // the first slot laid out again
    int offset = first - 1;
    pageButton(names_.prev, names_.prevHit, page != 1);
    // inVar<page> tells what lies after page - 1, the page being returned to.
    pageButton(names_.next, names_.nextHit, level_.flag("inVar" + str(page)));
    for (int k = layout_.slots; k >= first; --k)
        if (k - offset < static_cast<int>(xpos_.size())) layoutSlot(k, xpos_[k - offset], ypos_[k - offset]);
    level_.setNum("scount1", page - 1);
}

}  // namespace engine
