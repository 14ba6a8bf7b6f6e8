// Counted items: several pieces under one item clip with a count. A piece picked up raises the
// count (the item takes a slot with the first), a use lowers it, and at 0 the item leaves the bar.
#include "engine/level.h"

#include "engine/find.h"
#include "nature/names.h"

namespace engine {

namespace {
using nature::str;
}  // namespace

void Level::addfun1(plat::Event& e) { addPiece(e, 1); }

void Level::addfun2(plat::Event& e) { addPiece(e, 2); }

void Level::addPiece(plat::Event& e, int which) {
    auto* c = e.currentTarget;
    if (!c || which < 1 || which > static_cast<int>(params_.counted.size())) return;
    const CountedItem& ci = params_.counted[which - 1];
    c->visible = false;
    int p = nature::trailingNumber(c->name());
    setNum(ci.counter, num(ci.counter) + 1);
    bool inRange = ci.lowestPiece == 0 && ci.highestPiece == 0 ? true : p >= ci.lowestPiece && p <= ci.highestPiece;
    if (inRange) setFlag(std::string(1, ci.pieceLetter) + str(p), true);
    if (static_cast<int>(num(ci.counter)) == ci.threshold) setFlag(ci.complete, true);
    auto it = item(ci.item);
    if (!it) return;
    if (auto t = it->child(ci.textField)) t->text = str(static_cast<int>(num(ci.counter)));
    addstorage(it, ci.item);
    move_inv();
}

void Level::useCounted(int which, plat::Clip* pressed) {
    if (which < 1 || which > static_cast<int>(params_.counted.size())) return;
    const CountedItem& ci = params_.counted[which - 1];
    setFlag("fix", true);
    setFlag(ci.useFlag, true);
    int count = static_cast<int>(num(ci.counter)) - 1;
    setNum(ci.counter, count);
    if (ci.showBlocker) showBlocker(true);
    if (auto c = find(*this, ci.targetClip)) c->gotoAndStop(c->currentFrame() + 1);
    auto it = item(ci.item);
    if (it)
        if (auto t = it->child(ci.textField)) t->text = str(count);
    if (ci.afterUse) ci.afterUse(*this);
    if (count == 0) {
        if (ci.hideTargetAtZero && pressed) pressed->visible = false;
        removeItem(ci.item);
    }
}

}  // namespace engine
