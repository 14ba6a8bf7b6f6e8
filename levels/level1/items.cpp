// Level 1's items: what pressing each in the bar makes of it, the container items whose content
// takes them out of the bar, and the storing of every pick-up on the shared inventory bar.
#include <string>

#include "engine/bar.h"
#include "engine/level.h"
#include "levels/level1/level1.h"
#include "nature/names.h"

namespace level1 {

namespace {
constexpr double kCopiesX = -150;  // the stored copies wait left of the stage

using nature::str;
}  // namespace

const std::vector<Item>& items() {
    static const std::vector<Item> t{
        {.n = 1, .tool = "hitvar1"},
        {.n = 2, .tool = "hitvar2"},
        {.n = 3, .tool = "hitvar3"},
        {.n = 4, .tool = "hitvar4"},
        {.n = 5, .tool = "hitvar5"},
        {.n = 6, .panel = 1},
        {.n = 7, .tool = "hitvar9", .dims = true},
        {.n = 8, .tool = "hitvar6", .panel = 2},
        {.n = 9, .tool = "hitvar7", .dims = true},
        {.n = 10, .tool = "hitvar8"},
        {.n = 11},
        {.n = 12, .tool = "hitvar10"},
        {.n = 13, .tool = "hitvar12"},
        {.n = 14, .tool = "hitvar11"},
        {.n = 15, .panel = 3},
        {.n = 16, .panel = 4},
    };
    return t;
}

const Item* itemOf(int n) {
    for (auto& i : items())
        if (i.n == n) return &i;
    return nullptr;
}

const std::vector<ContainerRule>& containerRules() {
    static const std::vector<ContainerRule> t{
        {.when = engine::allOf({"s10", "oilvar"}), .guard = "dumvar", .alsoHide = "panel1.pobj1.obj8", .item = 6},
        {.when = "s14", .guard = "dumvar1", .item = 8},
        {.when = "s13", .guard = "dumvar2", .item = 15},
        {.when = "s7", .guard = "dumvar3", .item = 16},
    };
    return t;
}

namespace {
// Level 1's panels: its own blocker, closed on the press, the selection kept, the stage press
// handler off while a panel is open, and a drag in progress ended by the close.
engine::Panel levelOne(engine::Panel p) {
    p.blocker = "hom_panel_mc";
    p.closeOn = plat::Ev::Press;
    p.keepsSelection = true;
    p.afterOpen = [](engine::Level& l) { as1(l).disarmObjvar(); };
    p.afterClose = [](engine::Level& l) {
        plat::rt().stage->stopDrag();
        as1(l).armObjvar();
    };
    return p;
}

// The item shows its opened look once the panel's object has been opened.
engine::Look opened(std::string object) { return {.when = standsAt(std::move(object), 2), .frame = 2}; }
}  // namespace

std::vector<engine::Panel> panels() {
    return {
        levelOne({.item = 6, .panel = "panel1", .close = "close1", .looks = {opened("panel1.pobj1")}, .taken = "s10",
                  .backToFrame1 = true}),
        levelOne({.item = 8, .panel = "panel2", .close = "close2", .looks = {opened("panel2.pobj2")}, .taken = "s14",
                  .backToFrame1 = true}),
        levelOne({.item = 15, .panel = "panel3", .close = "close3", .looks = {opened("panel3.pobj3.in_obj3")},
                  .taken = "s13", .backToFrame1 = true}),
        levelOne({.item = 16, .panel = "panel4", .close = "close4", .taken = engine::allOf({"gunvar", "s7"})}),
    };
}

bool level1::holds(int n) const {
    for (auto& p : levelParams().panels)
        if (p.item == n) return item(n) && !p.taken(*this);
    return Level::holds(n);
}

plat::ClipPtr level1::newCopy(int n) { return plat::rt().library.create("lobj" + str(n), this); }

void level1::objstorefun(plat::Event& e) {
    disarmObjvar();
    auto* c = e.currentTarget;
    if (!c) return;
    c->visible = false;
    const int n = nature::trailingNumber(c->name());
    // a name that names no item of the bar gives nothing
    if (n < 1 || n > levelParams().itemCount) return;
    setFlag(pickedFlag(n), true);
    if (!item(n)) return;
    auto copy = newCopy(n);
    if (!copy) return;
    plat::Point at = globalToLocal(plat::rt().stage->pointer());
    copy->x = at.x;
    copy->y = at.y;
    for (auto& r : containerRules()) {
        if (!r.when(*this) || flag(r.guard)) continue;
        if (!r.alsoHide.empty())
            if (auto h = find(r.alsoHide)) h->visible = false;
        useUp(r.item);
        move_inv();
        setFlag(r.guard, true);
    }
    storetakeinv(copy, n);
    move_inv();
}

void level1::storetakeinv(const plat::ClipPtr& copy, int n) {
    if (!copy) return;
    // a further plank while planks are held lies on their slot and takes none
    if (n == 12 && num("count2") > 1 && num("fspace") != 0) {
        auto planks = item(12);
        int at = planks ? static_cast<int>(planks->num("refid")) : 0;
        copy->setNum("refid", at);
        copy->setNum("id", 12);
        if (auto s = slot(at)) {
            copy->x = s->x;
            copy->y = s->y;
        }
        changeobj(copy);
        return;
    }
    int space = getfspace();
    setNum("fspace", space);
    if (space == 0) return;
    copy->setNum("refid", space);
    copy->setNum("id", n);
    if (auto s = slot(space)) {
        plat::Point p = globalToLocal(s->localToGlobal({0, 0}));
        copy->x = p.x;
        copy->y = p.y;
    }
    changeobj(copy);
}

// A new item looks only among the slots its layout searches, 1 to 7 (levels/level1/register.cpp).
int level1::getfspace() {
    if (int k = getfreespace()) return k;
    // With the seven taken the item lies on slot 8, which stays marked empty. Should slot 8
    // already hold a shown item, the next slot that holds none serves the same way, so that no
    // item hides another.
    const engine::BarLayout& bar = levelParams().barLayout;
    for (int k = bar.searched + 1; k <= bar.slots; ++k) {
        if (!slot(k)) break;
        if (!engine::showsItemOn(inventory(), k)) return k;
    }
    return bar.searched + 1;
}

void level1::changeobj(const plat::ClipPtr& copy) {
    if (!copy) return;
    copy->x = kCopiesX;
    int n = static_cast<int>(copy->num("id"));
    int at = static_cast<int>(copy->num("refid"));
    auto it = item(n);
    auto s = slot(at);
    if (it && s) engine::placeItem(*it, *s, n, at);
    if (auto b = child("hom_panel_mc")) b->visible = false;
}

// The slot's objId stays: the compaction overwrites it when another item moves in.
void level1::useUp(int n) {
    auto it = item(n);
    if (!it) return;
    if (auto s = slot(static_cast<int>(it->num("refid")))) s->setNum("free", 0);
    it->visible = false;
    move_inv();
}

}  // namespace level1
