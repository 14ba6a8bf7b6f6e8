// The bar as a level uses it: a pick-up stored in the first free slot, an item removed, the
// removal handlers of the tables, and the page buttons (the bar's own compaction and paging are
// engine/bar.h's).
#include "engine/level.h"

#include "engine/bar.h"
#include "nature/names.h"

namespace engine {

namespace {
using nature::str;
}  // namespace

plat::ClipPtr Level::slot(int k) const { return barSlot(inventory(), k); }

plat::ClipPtr Level::item(int n) const { return barItem(inventory(), n); }

void Level::addfun(plat::Event& e) {
    auto* c = e.currentTarget;
    if (!c) return;
    c->visible = false;
    int n = nature::trailingNumber(c->name());
    if (n >= 1 && n <= params_.itemCount) setFlag("n" + str(n), true);
    onAddfun(n);
    // a name without an item of the bar gives nothing rather than a broken slot
    auto it = item(n);
    if (!it) return;
    addstorage(it, n);
    move_inv();
}

int Level::getfreespace() { return takeFreeSlot(inventory(), 1, params_.barLayout.searched); }

void Level::addstorage(const plat::ClipPtr& it, int n) {
    if (!it) return;
    // a later piece of a counted item only raises the count
    for (auto& ci : params_.counted)
        if (ci.item == n && num(ci.counter) > 1) return;
    int space = getfreespace();
    if (space == 0) return;
    it->setNum("refid", space);
    it->setNum("id", n);
    placeobj(it);
}

void Level::placeobj(const plat::ClipPtr& it) {
    if (!it) return;
    int id = static_cast<int>(it->num("id"));
    auto obj = item(id);
    auto s = slot(static_cast<int>(it->num("refid")));
    if (!obj || !s) return;
    placeItem(*obj, *s, id, static_cast<int>(it->num("refid")));
}

Bar Level::bar() { return Bar(*this, params_.bar, params_.barLayout, xpos, ypos); }

void Level::move_inv() { bar().compact(); }

void Level::removeItem(int n) {
    auto it = item(n);
    if (!it) return;
    it->visible = false;
    if (auto s = slot(static_cast<int>(it->num("refid")))) {
        s->setNum("free", 0);
        s->setNum("objId", 0);
    }
    move_inv();
}

void Level::freefun1() { freefun("freefun1"); }

void Level::freefun2() { freefun("freefun2"); }

void Level::freefun(const std::string& name) {
    for (auto& f : params_.freeFuns) {
        if (f.name != name || !f.when(*this)) continue;
        if (!f.guard.empty()) {
            if (flag(f.guard)) continue;
            setFlag(f.guard, true);
        }
        removeItem(f.item);
    }
}

bool Level::holds(int item) const { return holdsItem(inventory(), item); }

void Level::checkout() { bar().checkout(); }

void Level::movenext_inv(plat::Event&) { bar().next(); }

void Level::moveprev_inv(plat::Event&) { bar().prev(); }

}  // namespace engine
