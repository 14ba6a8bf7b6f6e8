#include "engine/bar.h"

#include "platform/runtime.h"
#include "nature/names.h"
#include "shell/util.h"

namespace engine {

namespace {
constexpr plat::Point kParked{0.45, -428.6};

using nature::str;
using shell::util::slide;

}  // namespace

plat::ClipPtr barSlot(const plat::ClipPtr& bar, int k) { return bar ? bar->child("pos" + str(k)) : nullptr; }

plat::ClipPtr barItem(const plat::ClipPtr& bar, int m) { return bar ? bar->child("obj" + str(m)) : nullptr; }

void homeSlots(const plat::ClipPtr& bar, std::vector<double>& xpos, std::vector<double>& ypos) {
    for (int k = 1; k <= kSlots; ++k) {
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
        if (s && s->num("free") == 0) {
            s->setNum("free", 1);
            return k;
        }
    }
    return 0;
}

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

plat::ClipPtr Bar::slot(int k) const { return barSlot(level_.child(names_.inventory), k); }

plat::ClipPtr Bar::item(int m) const { return barItem(level_.child(names_.inventory), m); }

void Bar::compact() {
    for (int pass = 0; pass < kSlots; ++pass) {
        int j = 0;
        for (int k = 1; k <= kSlots; ++k) {
            auto s = slot(k);
            if (s && s->num("free") == 0) {
                j = k;
                break;
            }
        }
        refreshNext();
        if (j == 0 || j + 1 > kSlots) continue;
        auto a = slot(j), b = slot(j + 1);
        if (!a || !b) continue;
        int m = static_cast<int>(b->num("objId"));
        if (b->num("free") != 1 || m == 0) continue;
        a->setNum("free", 1);
        a->setNum("objId", m);
        if (auto it = item(m)) {
            it->setNum("refid", j);
            it->x = a->x;
            it->y = a->y;
        }
        b->setNum("free", 0);
        b->setNum("objId", 0);
    }
}

// Something the player can select lies on slot k: an item the slot holds, or one shown there that
// knows the slot (level 1 lays an item on slot 8 without marking the slot taken).
bool Bar::holdsSomething(int k) const {
    auto s = slot(k);
    if (!s) return false;
    if (s->num("free") == 1) return true;
    int m = static_cast<int>(s->num("objId"));
    auto it = m ? item(m) : nullptr;
    return it && it->visible && static_cast<int>(it->num("refid")) == k;
}

// Anything lies on a page after `page`. Taken slots form one run from slot 1, so this is the first
// slot of the next page taken, save for what lies beyond the run.
bool Bar::laterPageHolds(int page) const {
    for (int k = (page + 1) * 5 + 1; k <= kSlots; ++k)
        if (holdsSomething(k)) return true;
    return false;
}

// The next button follows what lies after the page shown.
void Bar::refreshNext() {
    int page = static_cast<int>(level_.num("scount1"));
    if (page < 0 || page > 3) return;
    std::string f = "inVar" + str(page + 1);
    bool taken = laterPageHolds(page);
    if (taken && !level_.flag(f)) {
        level_.setFlag(f, true);
        pageButton(names_.next, names_.nextHit, true, 0.5);
    } else if (!taken && level_.flag(f)) {
        level_.setFlag(f, false);
        pageButton(names_.next, names_.nextHit, false, 0.5);
    }
}

void Bar::checkout() {
    for (int page = 0; page < 4; ++page) level_.setFlag("inVar" + str(page + 1), laterPageHolds(page));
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
    int m = static_cast<int>(s->num("objId"));
    if (m == 0) return;
    if (auto it = item(m)) {
        it->x = x;
        it->y = y;
    }
}

void Bar::next() {
    if (level_.num("scount1") < 4) {
        level_.setNum("scount1", level_.num("scount1") + 1);
        checkout();
    }
    int page = static_cast<int>(level_.num("scount1"));
    int parked = page * 5;
    pageButton(names_.prev, names_.prevHit, true, 0.5);
    switch (page) {
        case 1: pageButton(names_.next, names_.nextHit, level_.flag("inVar2"), 0.5); break;
        case 2: pageButton(names_.next, names_.nextHit, level_.flag("inVar3"), 0.58); break;
        case 3: pageButton(names_.next, names_.nextHit, level_.flag("inVar4"), 0.58); break;
        default: pageButton(names_.next, names_.nextHit, false, 0.5); break;  // no page after the last
    }
    for (int k = 1; k <= kSlots; ++k) {
        if (k <= parked) layoutSlot(k, kParked.x, kParked.y);
        else if (k - parked < static_cast<int>(xpos_.size())) layoutSlot(k, xpos_[k - parked], ypos_[k - parked]);
    }
}

void Bar::prev() {
    checkout();
    int page = static_cast<int>(level_.num("scount1"));
    if (page <= 0 || page > 4) return;
    int first = (page - 1) * 5 + 1;  // the first slot laid out again
    int offset = (page - 1) * 5;
    pageButton(names_.prev, names_.prevHit, page != 1, 0.5);
    pageButton(names_.next, names_.nextHit, level_.flag("inVar" + str(page)), 0.5);
    for (int k = kSlots; k >= first; --k)
        if (k - offset < static_cast<int>(xpos_.size())) layoutSlot(k, xpos_[k - offset], ypos_[k - offset]);
    level_.setNum("scount1", page - 1);
}

}  // namespace engine
