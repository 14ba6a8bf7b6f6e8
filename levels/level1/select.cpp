// Taking an item of the bar into the hand: the selected copy, its glow, the tool flag the use rules
// test, and the two tools that are dragged under the pointer (the nail puller on the nail-table
// scenes, the nail gun on a boarded figure's scene).
#include <string>

#include "engine/level.h"
#include "levels/level1/level1.h"
#include "nature/names.h"

namespace level1 {

namespace {
// The highest number of a hitvar flag. A tool numbered above it would not be cleared when another
// item is taken.
constexpr int kTools = 12;

// Any scene other than page12 is answered with the flags of page13; objtake calls it for these two
// only.
bool nailTableDone(const level1& l, const std::string& scene) {
    if (scene == "page12") return l.flag("var12") || l.flag("btable1var");
    return l.flag("var13") || l.flag("var7");
}

// The pointer is in stage coordinates and the copy lies in the level, so the position is converted
// before it is set.
void takeInHand(level1& l, const plat::ClipPtr& copy) {
    copy->visible = true;
    copy->scaleX = copy->scaleY = 2;
    plat::rt().stage->startDrag(copy, true);
    plat::Point at = l.globalToLocal(plat::rt().stage->pointer());
    copy->x = at.x;
    copy->y = at.y;
}
}  // namespace

void level1::objtake(plat::Event& e) {
    disarmObjvar();
    auto* pressed = e.currentTarget;
    if (!pressed) return;
    int n = nature::trailingNumber(pressed->name());
    setNum("num", n);
    // Must come before dumobj is replaced: its id is the only way here to the item held until now,
    // which gets full alpha back.
    if (auto d = dumobj())
        if (auto it = item(static_cast<int>(d->num("id")))) it->alpha = 1;
    clearHighlights();
    pressed->filters = {engine::glowVarh};
    if (auto s = slot(static_cast<int>(pressed->num("refid")))) s->filters = {engine::glowVarh};

    const Item* row = itemOf(n);
    auto* st = plat::rt().stage.get();
    std::string scene = currentLabel();
    // A panel item is selected itself, without a copy, so hideCopy in a use rule hides the item of
    // the bar.
    if (row && row->panel) {
        pressed->setNum("id", n);
        setRef("dumobj", pressed->self());
    } else {
        auto copy = newCopy(n);
        if (!copy) return;
        copy->setNum("id", n);
        // Most tools stay unseen in the hand: the copy just carries the id, and takeInHand shows
        // the two that are dragged.
        copy->visible = false;
        setRef("dumobj", copy);
        if (n == 9 && (scene == "page12" || scene == "page13")) {
            takeInHand(*this, copy);
            if (auto it = item(9)) it->alpha = 0.5;
            copy->on(plat::Ev::Press, this, "obj11hitfuns", [this](plat::Event& ev) { obj11hitfuns(ev); });
            // A finished table needs no puller, so the copy just put under the pointer is taken
            // away again.
            if (nailTableDone(*this, scene)) {
                removeChild(copy.get());
                copy->visible = false;
                st->stopDrag();
            }
        } else if (flag("gunvar")) {
            if (n == 7) {
                for (auto& f : figures()) {
                    auto closeup = f.scene == scene ? find(f.clip) : nullptr;
                    // The gun is dragged only where the figure stands at its boarded frame and is
                    // armed; the first match ends the search.
                    if (!closeup || closeup->currentFrame() != f.boarded || !f.armed(*this)) continue;
                    copy->gotoAndStop(2);
                    takeInHand(*this, copy);
                    const FigureRow* fp = &f;
                    copy->on(plat::Ev::Press, this, f.gunHandler, [this, fp](plat::Event& ev) { nailGunPress(*fp, ev); });
                    break;
                }
            }
        } else {
            st->stopDrag();
        }
    }

    // All are cleared before one is set, so at most one tool flag holds and rules for different
    // tools cannot both match.
    for (int k = 1; k <= kTools; ++k) setFlag("hitvar" + std::to_string(k), false);
    if (row && !row->tool.empty()) setFlag(row->tool, true);
    if (row && row->dims)
        if (auto it = item(n)) it->alpha = 0.5;

    if (row && row->panel && !flag("pc"))
        for (auto& p : levelParams().panels)
            if (p.item == n) openPanel(p);
}

// The tool flag stays set; with dumobj empty, objhitfuns returns before it tests a rule.
void level1::stagefixfun() {
    clearHighlights();
    setRef("dumobj", nullptr);
}

}  // namespace level1
