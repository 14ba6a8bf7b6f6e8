/*
 * Turns pointer positions into presses, clicks and drags on the display list, and gathers the
 * areas to redraw. A press or release first moves the pointer, and any dragged clip with it, so
 * the hit test sees the clip at its new place. A click needs the same clip under the pointer at
 * both ends. The pressed and dragged clips are held weakly, so holding them here does not keep
 * them alive.
 */
#include "platform/stage.h"

#include <algorithm>
#include <functional>

namespace plat {

Stage::Stage(double w, double h) : width(w), height(h) { rect = {0, 0, w, h}; }

namespace {
// The deepest clip under p that takes the press, or null. A container whose children take no
// presses answers for them; one that takes none itself and whose children take none is see-through.
Clip* hitIn(Clip& c, Point p) {
    if (!c.visible) return nullptr;
    if (!c.mouseEnabled && !c.mouseChildren) return nullptr;
    const auto& kids = c.children();
    // Walks from the last child back, so the topmost one answers first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Clip* h = hitIn(**it, p);
        if (!h) {
            // With mouseChildren off, a child that gave no hit still counts by its bounds, and the
            // container answers for it.
            if (!c.mouseChildren && (*it)->visible && (*it)->bounds().contains(p)) return c.mouseEnabled ? &c : nullptr;
            continue;
        }
        if (c.mouseChildren) return h;
        return c.mouseEnabled ? &c : nullptr;
    }
    if (!c.mouseEnabled || c.rect.empty()) return nullptr;
    Point l = c.globalToLocal(p);
    return c.rect.contains(l) ? &c : nullptr;
}
}  // namespace

Clip* Stage::hitTest(Point p) {
    const auto& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Clip* h = hitIn(**it, p)) return h;
    return this;
}

void Stage::pointerMove(Point p) {
    pointer_ = p;
    followDrag();
}

void Stage::pointerDown(Point p) {
    pointerMove(p);
    Clip* t = hitTest(p);
    down_ = t->weak();
    bubble(Ev::Press, t);
}

void Stage::pointerUp(Point p) {
    pointerMove(p);
    Clip* t = hitTest(p);
    auto d = down_.lock();
    down_.reset();
    if (d && d.get() == t) bubble(Ev::Click, t);
}

void Stage::startDrag(const ClipPtr& c, bool lockCentre) {
    drag_ = c;
    if (!c) return;
    if (lockCentre || !c->parent()) {
        dragOffset_ = {0, 0};
    } else {
        Point at = c->parent()->globalToLocal(pointer_);
        // Keeps the grip point: a clip at x 100 grabbed at 130 gets offset -30, so a pointer at
        // 150 puts it at 120.
        dragOffset_ = {c->x - at.x, c->y - at.y};
    }
    followDrag();
}

void Stage::stopDrag() { drag_.reset(); }

void Stage::followDrag() {
    auto c = drag_.lock();
    if (!c || !c->parent()) return;
    Point at = c->parent()->globalToLocal(pointer_);
    c->x = at.x + dragOffset_.x;
    c->y = at.y + dragOffset_.y;
}

void Stage::bubble(Ev type, Clip* target) {
    std::vector<ClipPtr> path;
    for (Clip* c = target; c; c = c->parent()) path.push_back(c->self());
    // A target whose ancestors do not end at this stage still has its event reach the stage last.
    if (path.empty() || path.back().get() != this) path.push_back(self());
    Event e;
    e.type = type;
    e.target = target;
    for (auto& c : path) c->dispatchHere(e);
}

void Stage::broadcast(Ev type) {
    // Listeners are gathered before any handler runs: a clip added meanwhile misses this event,
    // and one taken off the stage is skipped below.
    std::vector<ClipPtr> listening;
    std::function<void(const ClipPtr&)> walk = [&](const ClipPtr& c) {
        if (c->hasHandlers(type)) listening.push_back(c);
        for (auto& k : c->children()) walk(k);
    };
    walk(self());
    Event e;
    e.type = type;
    for (auto& c : listening) {
        if (!c->onStage()) continue;
        e.target = c.get();
        c->dispatchHere(e);
    }
}

std::vector<Rect> Stage::takeDamage() {
    // Taking the list and clearing it makes each departed clip's area count for one call only.
    std::vector<Rect> found = std::move(damage_);
    damage_.clear();
    for (auto& c : children()) {  // the stage's own transform is the identity
        Rect extent, drawn;
        c->look(true, Transform{}.of(*c), found, extent, drawn);
    }
    const Rect area{0, 0, width, height};
    std::vector<Rect> out;
    for (const Rect& r : found) {
        if (!r.overlaps(area)) continue;
        // Clips to the stage: x -10 with width 30 becomes x 0 with width 20.
        double x0 = std::max(r.x, 0.0), y0 = std::max(r.y, 0.0);
        double x1 = std::min(r.x + r.w, width), y1 = std::min(r.y + r.h, height);
        out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    return out;
}

}  // namespace plat
