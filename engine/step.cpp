/*
 * Carries out the rows that tables are made of. Builders fill in a Step, operator+ and when() join
 * or narrow whole tables, and Level::run performs the result in table order against a scope clip.
 * Each step's condition is read when its turn comes, so a flag changed by one step is already
 * visible to the next. When the clip that a row belongs to is gone, runRow lets leftPart decide
 * which steps are still performed on the level.
 */
#include "engine/step.h"

#include "engine/find.h"
#include "engine/level.h"

namespace engine {

Step Step::only(Cond c) const {
    Step s = *this;
    // An unconditional step takes c as its whole condition. A step that already has one must meet
    // both, so nested when() calls can only narrow it.
    s.when = when.isAlways() ? std::move(c) : (when && std::move(c));
    return s;
}

namespace {
Step make(Do what, std::string name = {}, int n = 0) { return {.what = what, .name = std::move(name), .n = n}; }
}  // namespace

Step setFlag(std::string f) { return make(Do::SetFlag, std::move(f)); }
Step clearFlag(std::string f) { return make(Do::ClearFlag, std::move(f)); }
Step hide(std::string c) { return make(Do::Hide, std::move(c)); }
Step show(std::string c) { return make(Do::Show, std::move(c)); }
Step noPress(std::string c) { return make(Do::NoPress, std::move(c)); }
Step toFrame(std::string c, int frame) { return make(Do::Frame, std::move(c), frame); }
Step nextFrame(std::string c) { return make(Do::NextFrame, std::move(c)); }
Step fullAlpha(std::string c) { return make(Do::FullAlpha, std::move(c)); }
Step showBlocker() { return make(Do::ShowBlocker); }
Step hideBlocker() { return make(Do::HideBlocker); }
Step showBack() { return make(Do::ShowBack); }
Step hideBack() { return make(Do::HideBack); }
Step hideOptions() { return make(Do::HideOptions); }
Step showItem(int item) { return make(Do::ShowItem, {}, item); }
Step hideItem(int item) { return make(Do::HideItem, {}, item); }
// test is kept apart from the step's own condition: a failed test hides the item, while a failed
// condition leaves it as it was.
Step itemShownIf(int item, Cond c) { return {.what = Do::ItemShownIf, .n = item, .test = std::move(c)}; }
Step removeItem(int item, std::string guard) { return {.what = Do::RemoveItem, .n = item, .guard = std::move(guard)}; }
Step interAd() { return make(Do::InterAd); }
Step hideTarget() { return make(Do::HideTarget); }
Step gotoScene(std::string label) { return make(Do::Goto, std::move(label)); }
Step endLevel() { return make(Do::EndLevel); }
Step useCounted(int which) { return make(Do::UseCounted, {}, which); }
Step call(void (*fn)(Level&, plat::Clip&)) { return {.what = Do::Call, .fn = fn}; }

// The left table is taken by value, so a static table used here is not changed.
Steps operator+(Steps a, const Steps& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Steps when(const Cond& c, const Steps& s) {
    Steps out;
    for (auto& step : s) out.push_back(step.only(c));
    return out;
}

// ---------------------------------------------------------------- what each kind does

void Level::run(const Steps& steps, plat::Clip& scope, plat::Clip* pressed) {
    for (auto& s : steps) run(s, scope, pressed);
}

void Level::run(const Step& s, plat::Clip& scope, plat::Clip* pressed) {
    if (!s.when(*this)) return;
    // The lookup runs only in the kinds that call it, because name is a flag or a scene label in
    // others. The last argument identifies the scope by its symbol when the clip has no instance
    // name.
    auto named = [&] { return findNamed(scope, s.name, params_.traceName, scope.name().empty() ? scope.symbolName() : scope.name()); };
    switch (s.what) {
        case Do::SetFlag: setFlag(s.name, true); break;
        case Do::ClearFlag: setFlag(s.name, false); break;
        case Do::Hide:
            if (auto c = named()) c->visible = false;
            break;
        case Do::Show:
            if (auto c = named()) c->visible = true;
            break;
        case Do::NoPress:
            if (auto c = named()) c->mouseEnabled = c->mouseChildren = false;
            break;
        case Do::Frame:
            if (auto c = named()) c->gotoAndStop(s.n);
            break;
        case Do::NextFrame:
            // The move is relative, so running the step twice moves the child on twice: from frame
            // 3 to 4, then to 5.
            if (auto c = named()) c->gotoAndStop(c->currentFrame() + 1);
            break;
        case Do::FullAlpha:
            if (auto c = named()) c->alpha = 1;
            break;
        case Do::ShowBlocker: showBlocker(true); break;
        case Do::HideBlocker: showBlocker(false); break;
        case Do::ShowBack: showBack(true); break;
        case Do::HideBack: showBack(false); break;
        case Do::HideOptions: host()->hideOptions(); break;
        case Do::ShowItem:
            if (auto it = item(s.n)) it->visible = true;
            break;
        case Do::HideItem:
            if (auto it = item(s.n)) it->visible = false;
            break;
        case Do::ItemShownIf:
            if (auto it = item(s.n)) it->visible = s.test(*this);
            break;
        case Do::RemoveItem:
            // The guard is a flag set just before the removal. With guard "a8", the first run
            // finds it false, sets it and removes the item; a second run stops at the test. An
            // empty guard removes on every run.
            if (!s.guard.empty()) {
                if (flag(s.guard)) break;
                setFlag(s.guard, true);
            }
            removeItem(s.n);
            break;
        case Do::InterAd: host()->interAdFun(); break;
        case Do::HideTarget:
            if (pressed) pressed->visible = false;
            break;
        case Do::Goto: showScene(s.name); break;
        // Only the ending waits; the steps after this one in the table run at once, before endfnn.
        case Do::EndLevel: later(400, [this] { endfnn(); }); break;
        case Do::UseCounted: useCounted(s.n, pressed); break;
        case Do::Call:
            if (s.fn) s.fn(*this, scope);
            break;
    }
}

// ---------------------------------------------------------------- what each kind does once left

// The level's state is kept: its flags, its bar, its back button. What a step asks of the level
// and the host besides is done when it comes due. The blocker is the clip's: a left run never
// raises it again, nor drops the blocker of another (the finish of a left run drops its own).
Left leftPart(Do what) {
    switch (what) {
        case Do::SetFlag:
        case Do::ClearFlag:
        case Do::ShowBack:
        case Do::HideBack:
        case Do::ShowItem:
        case Do::HideItem:
        case Do::ItemShownIf:
        case Do::RemoveItem: return Left::Kept;
        case Do::Goto:
        case Do::EndLevel:
        case Do::InterAd:
        case Do::HideOptions: return Left::Due;
        case Do::Hide:
        case Do::Show:
        case Do::NoPress:
        case Do::Frame:
        case Do::NextFrame:
        case Do::FullAlpha:
        case Do::ShowBlocker:
        case Do::HideBlocker:
        case Do::HideTarget:
        case Do::UseCounted:
        case Do::Call: return Left::Dropped;
    }
    // Every kind listed above returns inside the switch. This return stays outside it because a
    // default label would silence the compiler's warning about a forgotten kind.
    return Left::Dropped;
}

// With a clip, the whole row runs in that clip's scope. Without one, a row of setFlag, hide and
// gotoScene does the flag and the scene change for LeftPart::Due, and the flag alone otherwise.
void Level::runRow(const Steps& steps, plat::Clip* shown, LeftPart part) {
    if (shown) {
        run(steps, *shown);
        return;
    }
    for (auto& s : steps) {
        const Left left = leftPart(s.what);
        // The level stands in as scope. No Kept or Due kind looks up a child or uses the scope;
        // one that did would search the level instead of its clip.
        if (left == Left::Kept || (part == LeftPart::Due && left == Left::Due)) run(s, *this);
    }
}

}  // namespace engine
