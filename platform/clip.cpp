/*
 * Keeps a tree of clips in step with their timelines, reports which parts of the stage need
 * drawing again, and delivers events to handlers. A goto sets the playing flag and calls
 * enterFrame, which swaps the timeline's children through buildChildren, initialises the new ones
 * from the inside out and then runs the frame's script. Parents own children through shared
 * pointers while a child points back with a raw one, so detach clears that link on removal.
 * Scripts, constructors and handlers may change the tree while it is being walked, so those walks
 * use copies and check again before each step.
 */
#include "platform/clip.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/assets.h"
#include "platform/runtime.h"
#include "platform/stage.h"

namespace plat {

// An empty side is dropped, so its position cannot stretch the result. {0,0,10,10} with
// {5,5,10,10} gives {0,0,15,15}, while an empty rectangle at 100,100 adds nothing.
Rect Rect::united(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(x + w, o.x + o.w), b = std::max(y + h, o.y + o.h);
    return {l, t, r - l, b - t};
}

// The child's offset is scaled by its parent before it is added. With sx 2 and tx 10, a child at x
// 5 with scaleX 3 gets sx 6 and tx 20, so its local x of 1 lands on 26.
Transform Transform::of(const Clip& child) const {
    return {sx * child.scaleX, sy * child.scaleY, tx + sx * child.x, ty + sy * child.y};
}

// With sx -1 and tx 100, x 10 and width 20 give the corners 90 and 70. Taking the smaller one and
// the absolute difference keeps the width at 20; a negative width would count as empty.
Rect Transform::of(const Rect& r) const {
    double x0 = tx + sx * r.x, x1 = tx + sx * (r.x + r.w);
    double y0 = ty + sy * r.y, y1 = ty + sy * (r.y + r.h);
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

namespace {
// A clip that leaves its parent takes a drag of it, or of one of its children, with it.
void stopDragOf(const Clip* gone) {
    if (!Runtime::exists()) return;
    auto* st = Runtime::current().stage.get();
    if (st && st->dragged() && (st->dragged() == gone || gone->isAncestorOf(st->dragged()))) st->stopDrag();
}

// A clip that leaves the stage takes the steps it and its children own with it.
void cancelStepsOf(const Clip& gone) {
    if (Runtime::exists()) Runtime::current().timers.cancelOwnedBy(gone);
}
}  // namespace

Clip::Clip() = default;
// A child can outlive its parent when someone else holds a reference to it, and must not keep a
// pointer to the destroyed parent.
Clip::~Clip() {
    for (auto& c : children_) c->parent_ = nullptr;
}

const std::string& Clip::symbolName() const {
    // Static because the function returns a reference, which has to outlive the call.
    static const std::string none;
    return symbol_ ? symbol_->name : none;
}

Stage* Clip::stage() const {
    const Clip* c = this;
    while (c->parent_) c = c->parent_;
    // The topmost clip is a Stage only for a tree that stands on one; for a detached tree the cast
    // gives null, which is what onStage() tests.
    return const_cast<Stage*>(dynamic_cast<const Stage*>(c));
}

ClipPtr Clip::child(std::string_view n) const {
    for (auto& c : children_)
        if (c->name_ == n) return c;
    // A second pass, so an instance name anywhere in the list wins over an earlier unnamed child
    // whose symbol has that name.
    for (auto& c : children_)
        if (c->name_.empty() && c->symbolName() == n) return c;
    return nullptr;
}

void Clip::addChild(const ClipPtr& c) {
    if (!c || c.get() == this) return;
    // Read before detach clears the parent, after which the clip would look as if it had never
    // stood on the stage.
    bool stood = c->onStage();
    if (c->parent_) c->parent_->detach(c.get(), false);
    c->parent_ = this;
    // From here on the timeline no longer counts the clip as its own, so buildChildren will not
    // remove it when a span ends.
    c->placement_ = -1;
    children_.push_back(c);
    c->lookStale_ = true;  // on top now: where it stands is drawn again
    // detach was told this is a move and left the steps alone; they end only when the new parent
    // is off the stage.
    if (stood && !onStage()) cancelStepsOf(*c);
}

void Clip::removeChild(Clip* c) { detach(c, true); }

void Clip::detach(Clip* c, bool leaves) {
    auto it = std::find_if(children_.begin(), children_.end(), [c](const ClipPtr& p) { return p.get() == c; });
    // Null or a clip that is not a direct child changes nothing.
    if (it == children_.end()) return;
    ClipPtr keep = *it;  // the caller may hold the last reference through a raw pointer
    left(*keep);
    bool stood = leaves && onStage();
    keep->parent_ = nullptr;
    children_.erase(it);
    // Works after the clip is cut loose, because the search climbs from the dragged clip up to
    // this one and the links below it are intact.
    stopDragOf(c);
    if (stood) cancelStepsOf(*keep);
}

// The climb starts at the parent of c, so a clip is not its own ancestor, and null gives false.
bool Clip::isAncestorOf(const Clip* c) const {
    for (const Clip* p = c ? c->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

// ---- what it shows

void Clip::look(bool shows, const Transform& at, std::vector<Rect>& damage, Rect& extent, Rect& drawn) {
    Look& l = look_;
    const Glow* g = filters.empty() ? nullptr : &filters.front();  // only the first one is drawn
    // Only the clip's own values are compared here. A child that keeps its place inside a moved
    // parent is not changed itself; the parent's drawn rectangle, which takes in its children,
    // covers it.
    bool changed = lookStale_ || l.visible != visible || l.alpha != alpha || l.x != x || l.y != y ||
                   l.scaleX != scaleX || l.scaleY != scaleY || l.rect != rect || l.frame != frame_ || l.isText != isText ||
                   l.glow != (g != nullptr) || (g && (l.glowColor != g->color || l.glowAlpha != g->alpha)) ||
                   l.text != text || l.name != name_;
    if (changed) {
        l.visible = visible, l.isText = isText, l.glow = g != nullptr;
        l.alpha = alpha, l.x = x, l.y = y, l.scaleX = scaleX, l.scaleY = scaleY;
        l.glowAlpha = g ? g->alpha : 0, l.glowColor = g ? g->color : 0;
        l.rect = rect, l.frame = frame_, l.text = text, l.name = name_;
        lookStale_ = false;
    }
    extent = {};
    drawn = {};
    if (visible) {  // a hidden clip shows nothing, whatever changes below
        if (!rect.empty()) extent = at.of(rect);
        // Passed down to the children, so one transparent ancestor keeps everything below it out
        // of drawn while extent still grows.
        shows = shows && alpha > 0;
        if (shows) drawn = extent;
        // the children of a transparent clip are still looked at: a glow above counts their extent
        for (auto& c : children_) {
            Rect e, d;
            c->look(shows, at.of(*c), damage, e, d);
            extent = extent.united(e);
            drawn = drawn.united(d);
        }
        // The glow widens drawn but not extent: an extent of {10,10,20,20} paints {7,7,26,26}.
        // Keeping it out of extent stops an outer glow from reaching around an inner one.
        if (shows && g && !extent.empty())
            drawn = drawn.united({extent.x - kGlowReach, extent.y - kGlowReach, extent.w + 2 * kGlowReach,
                                  extent.h + 2 * kGlowReach});
    }
    // a glow is drawn around the extent, which the children move
    bool glowMoved = g && l.extent != extent;
    if (changed || glowMoved) {
        // Both places are needed: the old one to wipe what was painted there, the new one to paint
        // it.
        if (!l.drawn.empty()) damage.push_back(l.drawn);
        if (!drawn.empty()) damage.push_back(drawn);
    }
    // Stored even when nothing was reported, since children may have moved: the next glow check
    // and left() need the latest rectangles.
    l.extent = extent;
    l.drawn = drawn;
}

// The child's last drawn rectangle becomes damage, as a later look no longer visits it here. One
// that painted nothing, or a parent off the stage, adds none.
void Clip::left(Clip& child) {
    if (child.look_.drawn.empty()) return;
    if (Stage* s = stage()) s->damage_.push_back(child.look_.drawn);
}

// ---- timeline

int Clip::totalFrames() const { return symbol_ ? symbol_->frames : 1; }

std::string Clip::currentLabel() const { return symbol_ ? symbol_->labelOf(frame_) : std::string(); }

// Frames count from 1, so 0 is free to mean that there is no such label; gotoLabel relies on it.
int Clip::frameOfLabel(std::string_view label) const {
    if (!symbol_) return 0;
    auto it = symbol_->labels.find(std::string(label));
    return it == symbol_->labels.end() ? 0 : it->second;
}

void Clip::gotoAndStop(int frame) {
    // Set before the frame is entered, so that the frame's script has the last word with play() or
    // stop(). It also takes effect when the clip is already on that frame and enterFrame returns
    // at once.
    playing_ = false;
    enterFrame(frame);
}

void Clip::gotoAndPlay(int frame) {
    playing_ = true;
    enterFrame(frame);
}

void Clip::gotoAndStop(std::string_view label) { gotoLabel(label, false); }

void Clip::gotoAndPlay(std::string_view label) { gotoLabel(label, true); }

void Clip::gotoLabel(std::string_view label, bool play) {
    int f = frameOfLabel(label);
    // An unknown label leaves both the frame and the playing state as they were.
    if (f == 0) {
        if (Runtime::exists())
            trace(std::string(play ? "gotoAndPlay" : "gotoAndStop") + ": no label \"" + std::string(label) + "\" on " +
                  symbolName());
        return;
    }
    playing_ = play;
    enterFrame(f);
}

// Only stores the script; one set for the frame already shown waits until the clip enters it
// again. A frame 1 script added in construct() does run, as initNew looks it up afterwards.
void Clip::addFrameScript(int frame, std::function<void()> script) { scripts_[frame] = std::move(script); }

// Entering a frame: the children of the frame left go or stay, the new ones are made, then the
// frame's script runs. Going to the frame already shown changes nothing.
void Clip::enterFrame(int frame) {
    // In a clip of 12 frames, 0 becomes 1 and 20 becomes 12. std::clamp needs totalFrames() to be
    // at least 1.
    frame = std::clamp(frame, 1, totalFrames());
    if (frame == frame_) return;
    int old = frame_;
    // Set before any child code runs, so a goto made from there starts from the new frame.
    frame_ = frame;
    std::vector<ClipPtr> made;
    buildChildren(old, frame, made);
    // All new children are in place before the first is initialised, so their constructors can
    // find each other. One that an earlier sibling's code took out is skipped.
    for (auto& c : made)
        if (c->parent_ == this) c->initTree();
    if (frame_ != frame) return;  // a new child's script moved us on
    auto it = scripts_.find(frame);
    // A script takes the place of the symbol's own stop on that frame; to halt there it has to
    // call stop() itself.
    if (it != scripts_.end()) {
        auto script = it->second;  // the script may replace itself
        script();
    } else if (symbol_ && std::find(symbol_->stops.begin(), symbol_->stops.end(), frame) != symbol_->stops.end()) {
        playing_ = false;
    }
}

void Clip::buildChildren(int from, int to, std::vector<ClipPtr>& made) {
    if (!symbol_) return;
    // the children whose span ends go
    for (size_t i = children_.size(); i-- > 0;) {
        auto& c = children_[i];
        // Clips added by code have placement -1 and stay through every frame; the test also keeps
        // -1 from being used as an index.
        if (c->placement_ >= 0 && !symbol_->children[c->placement_].covers(to)) detach(c.get(), true);
    }
    // the children whose span starts are made, stacked by their place in the list
    for (int p = 0; p < static_cast<int>(symbol_->children.size()); ++p) {
        const Placement& pl = symbol_->children[p];
        // With a span covering frames 3 to 5, going from 2 to 3 makes the child and going from 3
        // to 4 keeps it. If code removed it at 3, it is not made again at 4. A from below 1 means
        // no earlier frame, so everything covering the new one is made.
        if (!pl.covers(to) || (from >= 1 && pl.covers(from))) continue;
        ClipPtr c;
        if (pl.symbol.empty()) {
            c = std::make_shared<Clip>();
        } else {
            c = Runtime::current().library.build(pl.symbol);  // constructed once it stands here
            if (!c) continue;
        }
        // The placement's values are set before initTree runs, so construct() already sees them.
        c->name_ = pl.name;
        c->x = pl.x;
        c->y = pl.y;
        c->rect = pl.box;
        c->scaleX = pl.scaleX;
        c->scaleY = pl.scaleY;
        c->alpha = pl.alpha;
        c->visible = pl.visible;
        c->isText = pl.isText;
        c->text = pl.text;
        c->caption = pl.caption;
        c->placement_ = p;
        c->parent_ = this;
        // Goes in below the first child of a later placement or one added by code. Among
        // placements 0, 4 and -1, a new 2 lands between 0 and 4, and a new 7 just before the -1.
        auto at = std::find_if(children_.begin(), children_.end(),
                               [p](const ClipPtr& o) { return o->placement_ > p || o->placement_ < 0; });
        children_.insert(at, c);
        made.push_back(c);
    }
}

// A new subtree starts from the inside out: the children's constructors and frame 1 scripts run
// before their parent's.
void Clip::initTree() {
    // A copy, since a child's constructor or script may add or remove siblings during the loop.
    std::vector<ClipPtr> kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this) c->initTree();
    initNew();
}

void Clip::initNew() {
    construct();
    // construct() may have gone to another frame, and enterFrame has then already run that frame's
    // script.
    if (frame_ != 1) return;
    auto it = scripts_.find(1);
    if (it != scripts_.end()) {
        auto script = it->second;
        script();
    } else if (symbol_ && std::find(symbol_->stops.begin(), symbol_->stops.end(), 1) != symbol_->stops.end()) {
        playing_ = false;
    }
}

// ---- geometry

bool Clip::shown() const {
    for (const Clip* c = this; c; c = c->parent_)
        if (!c->visible) return false;
    return true;
}

// Goes from the innermost clip outwards: 1 in a clip with scaleX 3 at x 5 gives 8, and a parent
// with scaleX 2 at x 10 makes it 26, the same sum as Transform::of.
Point Clip::localToGlobal(Point p) const {
    for (const Clip* c = this; c; c = c->parent_) {
        if (!c->parent_) break;  // the stage's own transform is the identity
        p = {p.x * c->scaleX + c->x, p.y * c->scaleY + c->y};
    }
    return p;
}

Point Clip::globalToLocal(Point p) const {
    std::vector<const Clip*> chain;
    for (const Clip* c = this; c && c->parent_; c = c->parent_) chain.push_back(c);
    // The inverse must undo the outermost clip first: 26 becomes 8, then 1. A scale of 0 has no
    // inverse and is taken as 1 to avoid dividing by zero.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Clip* c = *it;
        p = {(p.x - c->x) / (c->scaleX == 0 ? 1 : c->scaleX), (p.y - c->y) / (c->scaleY == 0 ? 1 : c->scaleY)};
    }
    return p;
}

// Hidden children are left out, but the clip's own visible flag is not looked at, so a hidden clip
// still reports its rectangle and can be hit in hitTestObject.
Rect Clip::bounds() const {
    Rect r;
    if (!rect.empty()) {
        Point a = localToGlobal({rect.x, rect.y});
        Point b = localToGlobal({rect.x + rect.w, rect.y + rect.h});
        r = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    for (auto& c : children_)
        if (c->visible) r = r.united(c->bounds());
    return r;
}

bool Clip::hitTestObject(const Clip& other) const { return bounds().overlaps(other.bounds()); }

// ---- events

void Clip::on(Ev type, const void* owner, std::string name, Handler h) {
    // The first handler stays even when h is a different function; to replace it, call off first.
    if (hasHandler(type, owner, name)) return;
    // The shared pointer gives the handler an identity that dispatchHere can compare, which
    // std::function lacks, and keeps it alive if it removes itself while running.
    listeners_.push_back({type, owner, std::move(name), std::make_shared<Handler>(std::move(h))});
}

void Clip::off(Ev type, const void* owner, std::string_view name) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](const Listener& l) { return l.type == type && l.owner == owner && l.name == name; }),
                     listeners_.end());
}

bool Clip::hasHandler(Ev type, const void* owner, std::string_view name) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Listener& l) { return l.type == type && l.owner == owner && l.name == name; });
}

bool Clip::hasHandlers(Ev type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.type == type; });
}

void Clip::dispatchHere(Event& e) {
    // A snapshot keeps the order; a handler removed by an earlier one no longer runs.
    std::vector<std::shared_ptr<Handler>> snap;
    for (auto& l : listeners_)
        if (l.type == e.type) snap.push_back(l.fn);
    // A handler may drop the last reference to this clip while the loop still needs listeners_.
    // For a clip no shared pointer owns, lock() gives null where shared_from_this() would throw.
    ClipPtr keep = weak_from_this().lock();
    for (auto& fn : snap) {
        bool still = std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.fn == fn; });
        if (!still) continue;
        // Set anew for each handler, as they share one event and an earlier one may have passed it
        // to another clip.
        e.currentTarget = this;
        (*fn)(e);
    }
}

// ---- fields

bool Clip::flag(const std::string& f) const {
    // A missing field reads as false, a number as true unless it is 0, and a reference as true
    // when it holds a clip. The stored fields are read directly, so a subclass's field() has no
    // effect here.
    auto it = fields_.find(f);
    if (it == fields_.end()) return false;
    if (auto* b = std::get_if<bool>(&it->second)) return *b;
    if (auto* d = std::get_if<double>(&it->second)) return *d != 0;
    return std::get<ClipPtr>(it->second) != nullptr;
}

double Clip::num(const std::string& f) const {
    auto it = fields_.find(f);
    if (it == fields_.end()) return 0;
    if (auto* d = std::get_if<double>(&it->second)) return *d;
    if (auto* b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
    // A clip reference has no number and reads as 0.
    return 0;
}

ClipPtr Clip::ref(const std::string& f) const {
    auto it = fields_.find(f);
    if (it == fields_.end()) return nullptr;
    if (auto* c = std::get_if<ClipPtr>(&it->second)) return *c;
    return nullptr;
}

std::optional<Value> Clip::field(const std::string& f) const {
    auto it = fields_.find(f);
    // Unlike flag and num, this tells a missing field from one that holds false or 0.
    if (it == fields_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> Clip::fieldNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : fields_) out.push_back(k);
    return out;
}

// Needs a Runtime to exist, which is not checked here.
int Clip::later(double ms, std::function<void()> fn) { return Runtime::current().timers.later(*this, ms, std::move(fn)); }

int Clip::every(double ms, std::function<void()> fn) { return Runtime::current().timers.every(*this, ms, std::move(fn)); }

std::string formatValue(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* d = std::get_if<double>(&v)) {
        std::ostringstream s;
        // The stream's default of six significant digits applies: 0.5 prints as 0.5, but 1234567
        // as 1.23457e+06.
        s << *d;
        return s.str();
    }
    auto& c = std::get<ClipPtr>(v);
    if (!c) return "none";
    return c->name().empty() ? c->symbolName() : c->name();
}

}  // namespace plat
