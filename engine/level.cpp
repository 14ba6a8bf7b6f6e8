#include "engine/level.h"

#include <algorithm>
#include <set>

#include "engine/bar.h"
#include "engine/clips.h"
#include "engine/find.h"
#include "nature/names.h"
#include "shell/util.h"

namespace engine {

namespace {
constexpr plat::Point kPanelOpen{533.05, 251.05};
constexpr plat::Point kPanelClosed{533.05, -522.95};
constexpr plat::Point kBannerIn{831, -362};
constexpr plat::Point kBannerOut{831, -1023.5};

using nature::str;
using shell::util::slide;

}  // namespace

Level::Level(const LevelParams& params) : params_(params) {
    xpos.assign(kSlots + 1, 0);
    ypos.assign(kSlots + 1, 0);
}

Level::~Level() = default;

Level* Level::of(const plat::Clip& from) {
    for (const plat::Clip* c = &from; c; c = c->parent())
        if (auto* l = dynamic_cast<const Level*>(c)) return const_cast<Level*>(l);
    return nullptr;
}

void Level::laterFor(plat::Clip& clip, double ms, std::function<void(Level&, plat::Clip* shown)> fn) {
    // `this` is the step's owner: the step never runs once the level has gone
    later(ms, [this, served = clip.weak(), fn = std::move(fn)] {
        auto c = served.lock();
        fn(*this, stands(c.get()) ? c.get() : nullptr);
    });
}

// ---------------------------------------------------------------- creation and scenes

StartFields startFields(const LevelParams& p) {
    StartFields f{.flags = {"gameStart", p.panelFlag, "inVar1", "inVar2", "inVar3", "inVar4"},
                  .counters = {"str1", "space", "scount1", "scount2", "scount3"}};
    for (auto& c : p.counted) {
        f.counters.push_back(c.counter);
        f.flags.push_back(c.complete);
    }
    for (const FlagFamily& fam : kFlagFamilies)
        for (int k = 1; k <= fam.last; ++k) f.flags.push_back(fam.prefix + str(k));
    for (auto& r : p.freeFuns)
        if (!r.guard.empty()) f.flags.push_back(r.guard);
    for (auto& panel : p.panels)
        if (!panel.guard.empty()) f.flags.push_back(panel.guard);
    f.flags.insert(f.flags.end(), p.ownFlags.begin(), p.ownFlags.end());
    f.counters.insert(f.counters.end(), p.ownCounters.begin(), p.ownCounters.end());
    return f;
}

void Level::construct() {
    // Every flag and counter is there from the level's creation, set or not later.
    const StartFields start = startFields(params_);
    for (auto& f : start.flags) setFlag(f, false);
    for (auto& c : start.counters) setNum(c, 0);
    setRef("dummy", nullptr);
    // One script per scene frame; frames the tables do not name only stop.
    for (int f = 1; f <= params_.sceneFrames; ++f) {
        addFrameScript(f, [this, f] {
            const Scene* s = symbol() ? sceneOf(symbol()->labelOf(f)) : nullptr;
            if (s) {
                sceneScript(*s);
            } else {
                finishLeftRuns();
                stop();
            }
        });
    }
}

const Scene* Level::sceneOf(const std::string& label) const {
    if (label.empty()) return nullptr;
    for (auto& s : params_.scenes)
        if (s.label == label) return &s;
    return nullptr;
}

const Scene* Level::sceneShown() const { return sceneOf(currentLabel()); }

void Level::sceneScript(const Scene& scene) {
    finishLeftRuns();
    if (scene.parent.empty()) hubScript(scene);
    else zoomScript(scene);
}

void Level::hubScript(const Scene& scene) {
    stop();
    // startGame runs after this script, never inside it
    later(0, [this] { startGame(); });
    if (auto b = child(params_.bar.next)) b->on(plat::Ev::Press, this, "movenext_inv", [this](plat::Event& e) { movenext_inv(e); });
    if (auto b = child(params_.bar.prev)) b->on(plat::Ev::Press, this, "moveprev_inv", [this](plat::Event& e) { moveprev_inv(e); });
    const Hotspots& h = params_.hub;
    for (int k : h.hiddenAtEntry)
        if (auto c = child(h.prefix + str(k))) c->visible = false;
    for (int k = 1; k <= h.count; ++k) {
        auto c = child(h.prefix + str(k));
        if (!c) continue;
        c->buttonMode = true;
        c->on(plat::Ev::Press, this, "hitfun", [this](plat::Event& e) { hitfun(e); });
    }
    wireScene(scene);
    restore(scene);
}

void Level::zoomScript(const Scene& scene) {
    stop();
    backArray.push_back(scene.parent);
    if (auto b = child("backbtn")) {
        b->buttonMode = true;
        b->on(plat::Ev::Press, this, "backfun", [this](plat::Event& e) { backfun(e); });
    }
    wireScene(scene);
    restore(scene);
}

void Level::wireScene(const Scene& scene) {
    auto wire = [this](const std::string& name, const char* handler, void (Level::*fn)(plat::Event&)) {
        auto c = child(name);
        if (!c) return;
        c->buttonMode = true;
        c->on(plat::Ev::Press, this, handler, [this, fn](plat::Event& e) { (this->*fn)(e); });
    };
    for (auto& n : scene.pickups) wire(n, "addfun", &Level::addfun);
    for (auto& n : scene.pieces1) wire(n, "addfun1", &Level::addfun1);
    for (auto& n : scene.pieces2) wire(n, "addfun2", &Level::addfun2);
    for (auto& n : scene.targets) wire(n, "hitfunction", &Level::hitfunction);
    const Hotspots* set = &scene.hotspots;
    for (int k = 1; k <= set->count; ++k) {
        auto c = child(set->prefix + str(k));
        if (!c) continue;
        c->buttonMode = true;
        c->on(plat::Ev::Press, this, set->prefix + "fun", [this, set](plat::Event& e) { hotspotPress(*set, e); });
    }
    for (auto& j : scene.jumps) {
        auto c = child(j.name);
        if (!c) continue;
        c->buttonMode = true;
        std::string target = j.target;
        c->on(plat::Ev::Press, this, j.name + "fun", [this, target](plat::Event&) { showScene(target); });
    }
}

void Level::restore(const Scene& scene) {
    for (int k : scene.hotspots.hiddenAtEntry)
        if (auto c = child(scene.hotspots.prefix + str(k))) c->visible = false;
    auto hideIf = [this](const std::string& name, const std::string& f) {
        if (!flag(f)) return;
        if (auto c = child(name)) c->visible = false;
    };
    for (auto& n : scene.pickups) hideIf(n, "n" + str(nature::trailingNumber(n)));
    for (auto& n : scene.pieces1) hideIf(n, "k" + str(nature::trailingNumber(n)));
    for (auto& n : scene.pieces2) hideIf(n, "l" + str(nature::trailingNumber(n)));
    for (auto& j : scene.jumps)
        if (j.hiddenOnce(*this))
            if (auto c = child(j.name)) c->visible = false;
    run(scene.restores, *this);
}

void Level::startGame() {
    showBlocker(false);
    onStartGame();
    host()->shade(false);
    if (flag("gameStart")) return;
    host()->startLevelTimer(params_.number);
    clearHighlights();
    if (auto c = child("panel_stop")) c->visible = false;
    setRef("dummy", nullptr);
    homeSlots(inventory(), xpos, ypos);
    setFlag("gameStart", true);
    for (int n = 1; n <= params_.itemCount; ++n) {
        auto it = item(n);
        if (!it) continue;
        it->buttonMode = true;
        it->on(plat::Ev::Press, this, "selectfn", [this](plat::Event& e) { selectfn(e); });
    }
    onFirstStart();
}

void Level::hitfun(plat::Event& e) {
    auto* c = e.currentTarget;
    if (!c) return;
    const Hotspots& h = params_.hub;
    int k = nature::trailingNumber(c->name());
    onHitfun(e);
    if (k <= 0 || k >= static_cast<int>(h.zoomarr.size()) || h.zoomarr[k].empty()) return;
    showScene(h.zoomarr[k]);
}

void Level::hotspotPress(const Hotspots& set, plat::Event& e) {
    auto* c = e.currentTarget;
    if (!c) return;
    int k = nature::trailingNumber(c->name());
    if (k <= 0 || k >= static_cast<int>(set.zoomarr.size()) || set.zoomarr[k].empty()) return;
    showScene(set.zoomarr[k]);
}

void Level::backfun(plat::Event&) {
    onBackfun();
    if (backArray.empty()) return;
    std::string label = backArray.back();
    backArray.pop_back();
    showScene(label);
}

void Level::showScene(const std::string& label) { gotoAndStop(label); }

// ---------------------------------------------------------------- inventory bar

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

int Level::getfreespace() { return takeFreeSlot(inventory(), 1, kSlots); }

void Level::addstorage(const plat::ClipPtr& it, int n) {
    if (!it) return;
    // a later piece of a counted item only raises the count
    for (auto& ci : params_.counted)
        if (ci.item == n && num(ci.counter) > 1) return;
    int space = getfreespace();
    setNum("space", space);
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

void Level::move_inv() { Bar(*this, params_.bar, xpos, ypos).compact(); }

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

// ---------------------------------------------------------------- paging

void Level::checkout() { Bar(*this, params_.bar, xpos, ypos).checkout(); }

void Level::movenext_inv(plat::Event&) { Bar(*this, params_.bar, xpos, ypos).next(); }

void Level::moveprev_inv(plat::Event&) { Bar(*this, params_.bar, xpos, ypos).prev(); }

// ---------------------------------------------------------------- selection and panels

void Level::clearHighlights() {
    for (int k = 1; k <= params_.itemCount; ++k) {
        if (auto s = slot(k)) s->filters.clear();
        if (auto it = item(k)) it->filters.clear();
    }
}

void Level::selectfn(plat::Event& e) {
    auto* c = e.currentTarget;
    if (!c) return;
    if (dummy()) {
        clearHighlights();
        setRef("dummy", nullptr);
    }
    clearHighlights();
    c->filters = {glowVarh};
    if (!params_.itemGlowOnly)
        if (auto s = slot(static_cast<int>(c->num("refid")))) s->filters = {glowVarh};
    int n = nature::trailingNumber(c->name());
    setRef("dummy", c->self());
    c->setNum("id", n);
    for (auto& p : params_.panels) {
        if (p.item != n) continue;
        if (p.opens(*this) && !flag(params_.panelFlag)) openPanel(p);
        break;
    }
}

void Level::openPanel(const Panel& p) {
    host()->shade(true);
    if (auto c = child(p.blocker)) c->visible = true;
    if (!p.keepsSelection) setRef("dummy", nullptr);
    setFlag(params_.panelFlag, true);
    if (auto it = item(p.item)) it->visible = false;
    auto panel = child(p.panel);
    if (panel) {
        panel->visible = true;
        slide(panel, kPanelOpen);
        if (auto close = panel->child(p.close)) {
            close->buttonMode = true;
            const Panel* pp = &p;
            close->on(p.closeOn, this, "close:" + p.panel, [this, pp](plat::Event&) { closePanel(*pp); });
        }
    }
    if (p.afterOpen) p.afterOpen(*this);
}

bool Level::holds(int item) const { return holdsItem(inventory(), item); }

void Level::closePanel(const Panel& p) {
    host()->shade(false);
    if (auto panel = child(p.panel)) {
        if (p.backToFrame1) panel->gotoAndStop(1);
        slide(panel, kPanelClosed);
    }
    if (p.afterClose) p.afterClose(*this);
    if (!p.keepsSelection) setRef("dummy", nullptr);
    if (auto c = child(p.blocker)) c->visible = false;
    setFlag(params_.panelFlag, false);
    auto it = item(p.item);
    if (it)
        for (auto& l : p.looks)
            if (l.when(*this)) it->gotoAndStop(l.frame);
    // An item that left the bar while its panel was open (the bar takes presses between a puzzle's
    // solve and the exit step that removes it) neither comes back nor leaves a second time: its old
    // slot belongs to whatever has landed there since.
    const bool held = holds(p.item);
    if (held && p.taken(*this)) {
        if (p.guard.empty() || !flag(p.guard)) {
            if (!p.guard.empty()) setFlag(p.guard, true);
            removeItem(p.item);
        }
    } else if (held) {
        it->visible = true;
        it->filters.clear();
    }
    if (!params_.itemGlowOnly) clearHighlights();
}

// ---------------------------------------------------------------- use rules

void Level::hitfunction(plat::Event& e) {
    auto* target = e.currentTarget;
    if (!target) return;
    int t = nature::trailingNumber(target->name());
    setNum("str1", t);
    auto sel = dummy();
    if (!sel) return;
    int id = static_cast<int>(sel->num("id"));
    for (auto& r : params_.rules)
        if (r.item == id && r.target == t && r.extra(*this)) run(r.effect, *this, target);
    stagefix();
}

void Level::stagefix() {
    clearHighlights();
    setRef("dummy", nullptr);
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

// ---------------------------------------------------------------- the level's end

void Level::endfnn() {
    tweeningFunc();
    auto h = host();
    h->scoreFunc(params_.number);
    if (params_.incAtEnd) h->incFunc();
    h->interAdFun();
}

void Level::tweeningFunc() {
    host()->stopLevelTimer(params_.number);
    if (auto b = child("levelCompleted")) slide(b, kBannerIn);
    later(1800, [this] { finalTweeingFn33(); });
}

void Level::finalTweeingFn33() {
    if (auto b = child("levelCompleted")) slide(b, kBannerOut);
    later(1000, [this] { finish2ndLevel(); });
}

void Level::finish2ndLevel() { host()->finish(params_.endLabel); }

// ---------------------------------------------------------------- steps

plat::ClipPtr Level::find(plat::Clip& scope, const std::string& path) const { return findPath(scope, path); }

void Level::showBlocker(bool on) {
    if (auto c = child("stop_mc")) c->visible = on;
}

void Level::showBack(bool on) {
    if (auto c = child("backbtn")) c->visible = on;
}

void Level::run(const Steps& steps, plat::Clip& scope, plat::Clip* pressed) {
    for (auto& s : steps) run(s, scope, pressed);
}

void Level::run(const Step& s, plat::Clip& scope, plat::Clip* pressed) {
    if (!s.when(*this)) return;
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
        case Do::EndLevel: later(400, [this] { endfnn(); }); break;
        case Do::UseCounted: useCounted(s.n, pressed); break;
        case Do::Call:
            if (s.fn) s.fn(*this, scope);
            break;
    }
}

// ---------------------------------------------------------------- runs left with their scene

void Level::runStarted(SceneClip& clip, const ClipTable& table, int frame) {
    for (auto& r : runs_) {
        if (r.clip.lock().get() == &clip) {
            r.frame = frame;
            return;
        }
    }
    runs_.push_back({clip.weak(), &table, frame});
}

void Level::runEnded(SceneClip& clip) {
    std::erase_if(runs_, [&](const Run& r) { return r.clip.lock().get() == &clip; });
}

namespace {
// What a run leaves on the level itself, as opposed to its own clip and children.
bool keepsState(const Step& s) {
    switch (s.what) {
        case Do::SetFlag:
        case Do::ClearFlag:
        case Do::ShowBack:
        case Do::HideBack:
        case Do::ShowItem:
        case Do::HideItem:
        case Do::ItemShownIf:
        case Do::RemoveItem: return true;
        default: return false;
    }
}

// ...and what a step that comes due asks of the level and the host besides. The blocker is not
// among them: a left run never raises it again, nor drops the blocker of another.
bool actsOnLevel(const Step& s) {
    switch (s.what) {
        case Do::Goto:
        case Do::EndLevel:
        case Do::InterAd:
        case Do::HideOptions: return true;
        default: return keepsState(s);
    }
}
}  // namespace

bool Level::stands(const plat::Clip* c) const { return c && c->onStage() && isAncestorOf(c); }

void Level::runRow(const Steps& steps, plat::Clip* shown, LeftPart part) {
    if (shown) {
        run(steps, *shown);
        return;
    }
    for (auto& s : steps)
        if (part == LeftPart::Due ? actsOnLevel(s) : keepsState(s)) run(s, *this);
}

// A clip that left the stage mid-run: its pending step does its own level part when due; the
// frames after it never come, so their flags and items come true here, and the blocker comes down.
void Level::finishLeftRuns() {
    std::vector<Run> left;
    std::erase_if(runs_, [&](const Run& r) {
        bool gone = !stands(r.clip.lock().get());
        if (gone) left.push_back(r);
        return gone;
    });
    for (auto& r : left) {
        std::set<int> seen{r.frame};
        const FrameRow* f = r.table->at(r.frame);
        const Timed* t = f && !f->timed.empty() ? &f->timed.front() : nullptr;
        int frame = t && t->when(*this) ? t->to : 0;
        // frame 0: a jump to a scene, whose timeout never starts
        while (frame != 0 && seen.insert(frame).second) {
            f = r.table->at(frame);
            if (!f) break;
            runRow(f->steps, nullptr, LeftPart::Kept);
            if (f->timed.empty() || !f->timed.front().when(*this)) break;
            t = &f->timed.front();
            runRow(t->steps, nullptr, LeftPart::Kept);
            frame = t->to;
        }
        showBlocker(false);
    }
}

// ---------------------------------------------------------------- fields

std::optional<plat::Value> Level::field(const std::string& f) const {
    if (f == params_.backStackField) return static_cast<double>(backArray.size());
    return plat::Clip::field(f);
}

std::vector<std::string> Level::fieldNames() const {
    auto names = plat::Clip::fieldNames();
    names.push_back(params_.backStackField);
    return names;
}

}  // namespace engine
