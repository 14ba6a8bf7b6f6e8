// Start-up, the screens of the root timeline and the fields the player reads.
#include "shell/mainclass.h"

#include "shell/util.h"
#include "nature/names.h"

namespace shell {

using plat::Ev;
using plat::Event;
using util::show;
using util::wire;

namespace {
constexpr double kStripY = -24.9;

// Writes into a text field, or into the one a clip holds.
void setText(const plat::ClipPtr& c, const std::string& text) {
    if (!c) return;
    if (c->isText) {
        c->text = text;
        return;
    }
    for (auto& k : c->children())
        if (k->isText) {
            k->text = text;
            return;
        }
}
}  // namespace

Mainclass* Mainclass::instance() {
    if (!plat::Runtime::exists()) return nullptr;
    auto& rt = plat::rt();
    if (rt.root) return dynamic_cast<Mainclass*>(rt.root.get());
    // while the root is being made the runtime does not hold it yet, but it stands on the stage
    if (rt.stage)
        for (auto& c : rt.stage->children())
            if (auto* m = dynamic_cast<Mainclass*>(c.get())) return m;
    return nullptr;
}

// ---------------------------------------------------------------- start-up

void Mainclass::construct() {
    addFrameScript(1, [this] { frame1(); });
    addFrameScript(3, [this] { titleScreen(); });
    addFrameScript(4, [this] { levelSelectScreen(); });
    addFrameScript(5, [this] { levelScreen(); });
    addFrameScript(6, [this] { escapeScreen(); });
    addFrameScript(7, [this] { scoreScreen(); });
    if (onStage())
        initFun2();
    else  // the stage's per-frame event reaches a clip only once it stands on the stage
        on(Ev::EnterFrame, this, "initFun2", [this](Event&) { initFun2(); });
    auto& app = plat::rt().device.app;
    app.keepAwake();
    app.onKeyDown(this, "handleKeys", [this](plat::KeyEvent& e) { handleKeys(e); });
    show(child("stopPanel"), false);
    // The exit dialog blocks nothing: only its two buttons take presses.
    if (auto d = child("gamesClose_mc")) {
        d->mouseEnabled = false;
        if (auto q = d->child("question")) q->mouseEnabled = false;
    }
    loadStore();
}

void Mainclass::initFun2() {
    off(Ev::EnterFrame, this, "initFun2");
    auto& rt = plat::rt();
    rt.device.app.keepAwake();
    rt.stage->align = "TL";
    rt.stage->scaleMode = "exactFit";
    rt.stage->fullScreenInteractive = true;
}

void Mainclass::frame1() { stop(); }

// ---------------------------------------------------------------- title

void Mainclass::titleScreen() {
    stop();
    mainAdCallFun();
    show(child("stopPanel"), false);
    wire(child("play_btn"), Ev::Press, this, "playfun", [this](Event&) { playfun(); });
    auto& sound = plat::rt().device.sound;
    if (!pauseSoundVar)
        sound.playLoop("bgSound");
    else
        sound.stopAll();
    titleAdSteps();
    wire(child("more_btn"), Ev::Click, this, "decorefun", [this](Event&) { decorefun(); });
}

void Mainclass::playfun() {
    auto& rt = plat::rt();
    adId = every(3000, [this] { adCallFun(); });  // the root's own: it ends only when cleared
    rt.stage->on(Ev::Press, this, "checkClickFun", [this](Event&) { checkClickFun(); });
    gotoAndStop("levelpage");
}

void Mainclass::decorefun() {
    if (auto p = child("gamesPanel_mc")) plat::rt().tweens.to(p, 0.7, util::moveTo(std::nullopt, 364));
}

// ---------------------------------------------------------------- level select

plat::ClipPtr Mainclass::strip() const {
    auto c = child("coml");
    return c ? c->child("comlevel") : nullptr;
}

void Mainclass::setButtons(bool nextShown, bool prevShown) {
    show(child("nextlevel"), nextShown);
    show(child("prevlevel"), prevShown);
}

void Mainclass::pageTo(double x, bool nextShown, bool prevShown) {
    if (auto s = strip()) {
        s->x = x;
        s->y = kStripY;
    }
    setButtons(nextShown, prevShown);
}

void Mainclass::openTile(int k) {
    auto s = strip();
    auto t = s ? s->child("levl" + std::to_string(k)) : nullptr;
    if (!t) return;
    t->gotoAndStop(2);
    t->buttonMode = true;
    t->on(Ev::Press, this, "levelSelected", [this](Event& e) { levelSelected(e); });
}

void Mainclass::levelSelectScreen() {
    stop();
    if (selvar) {
        if (hfj1)
            pageTo(60, false, true);
        else if (hfj2)
            pageTo(-1000, true, true);
        else if (hfj3)
            pageTo(-2000, true, true);
    } else {
        double n = selectCnt;
        if (n == 1) {
            show(child("nextlevel"), false);
        } else if (n == 2) {
            setButtons(false, true);
        } else if (n == 3 || n == 4) {
            pageTo(-1000, true, true);
        } else if (n == 5 || n == 6) {
            pageTo(-2000, true, true);
        } else if (n == 7 || n == 8) {
            pageTo(-3000, true, false);
        }
    }
    wire(child("nextlevel"), Ev::Press, this, "nextfunction", [this](Event&) { nextfunction(); });
    wire(child("prevlevel"), Ev::Press, this, "prevlevelfun", [this](Event&) { prevlevelfun(); });
    if (selectCnt == 1) {
        show(child("nextlevel"), false);
        openTile(1);
        return;
    }
    // the strip ends at its last tile, whatever count the store holds
    auto s = strip();
    for (int k = 1; k <= selectCnt && s && s->child("levl" + std::to_string(k)); ++k) openTile(k);
}

namespace {
struct PageMove {
    double from, to;
    bool nextShown, prevShown;
};
constexpr PageMove kNextMoves[] = {{-1000, 60, false, true}, {-2000, -1000, true, true}, {-3000, -2000, true, true}};
constexpr PageMove kPrevMoves[] = {{60, -1000, true, true}, {-1000, -2000, true, true}, {-2000, -3000, true, false}};

// A press counts only while the strip stands on a page: not on the end page, not while it moves.
template <size_t N>
void page(const plat::ClipPtr& s, const PageMove (&moves)[N], const std::function<void(bool, bool)>& buttons) {
    if (!s) return;
    for (const PageMove& m : moves)
        if (s->x == m.from) {
            buttons(m.nextShown, m.prevShown);
            plat::rt().tweens.to(s, 1.0, util::moveTo(m.to, kStripY));
            return;
        }
}
}  // namespace

void Mainclass::nextfunction() {
    page(strip(), kNextMoves, [this](bool n, bool p) { setButtons(n, p); });
}

void Mainclass::prevlevelfun() {
    page(strip(), kPrevMoves, [this](bool n, bool p) { setButtons(n, p); });
}

void Mainclass::levelSelected(Event& e) {
    if (!e.currentTarget) return;
    int n = nature::trailingNumber(e.currentTarget->name());
    if (n == 0) return;
    lev = n;
    gotoAndStop("addlevel");
    hfj1 = lev == 1 || lev == 2;
    hfj2 = lev == 3 || lev == 4;
    hfj3 = lev == 5;
}

// ---------------------------------------------------------------- escape and score screens

void Mainclass::escapeScreen() {
    stop();
    wire(child("nextbtnn"), Ev::Press, this, "nextfunc", [this](Event&) { nextfunc(); });
    // the rate button of this entry only: gone with the screen, it is not wired
    plat::ClipWeak rate = child("rate_mc");
    later(10, [this, rate] {
        if (auto r = rate.lock(); r && r->parent() == this) rateCallFun();
    });
    removeEventFun();
}

void Mainclass::nextfunc() { gotoAndStop("scorepage"); }

void Mainclass::scoreScreen() {
    stop();
    totalScrCalculation();
    setText(child("totaltime_mc"), minutesAndSeconds(overallTime));
    setText(child("totalscore_mc"), std::to_string(overallScore));
    wire(child("Again_btn"), Ev::Press, this, "againfunc", [this](Event&) { againfunc(); });
    util::pulse(child("newlevel_mc"), 0.9);
    wire(child("backbtnn"), Ev::Press, this, "backfunc", [this](Event&) { backfunc(); });
    wire(child("more_btn"), Ev::Click, this, "decorefun", [this](Event&) { decorefun(); });
}

void Mainclass::backfunc() { gotoAndStop("escapepage"); }

void Mainclass::againfunc() {
    plat::rt().device.sound.stopAll();
    hfj1 = true;
    hfj2 = false;
    hfj3 = false;
    selvar = true;
    final_refresh();
    gotoAndStop("playPage");
}

// ---------------------------------------------------------------- fields

namespace {
struct BoolField {
    const char* name;
    bool Mainclass::*member;
};
struct NumberField {
    const char* name;
    double (*get)(const Mainclass&);
};
constexpr BoolField kBools[] = {
    {"selvar", &Mainclass::selvar},       {"hfj1", &Mainclass::hfj1},         {"hfj2", &Mainclass::hfj2},
    {"hfj3", &Mainclass::hfj3},           {"pauseSoundVar", &Mainclass::pauseSoundVar},
    {"soundVar", &Mainclass::soundVar},   {"adCallVar", &Mainclass::adCallVar},
    {"adDisplay", &Mainclass::adDisplay}, {"adTimer", &Mainclass::adTimer},
};
const NumberField kNumbers[] = {
    {"lev", [](const Mainclass& m) { return double(m.lev); }},
    {"selectCnt", [](const Mainclass& m) { return m.selectCnt; }},
    {"overallScore", [](const Mainclass& m) { return double(m.overallScore); }},
    {"overallTime", [](const Mainclass& m) { return double(m.overallTime); }},
    {"adCnt", [](const Mainclass& m) { return double(m.adCnt); }},
    {"adId", [](const Mainclass& m) { return double(m.adId); }},
};
struct Family {
    const char* prefix;
    Mainclass::PerLevel Mainclass::*member;
};
constexpr Family kFamilies[] = {
    {"tId", &Mainclass::tId}, {"timeCount", &Mainclass::timeCount}, {"gameScore", &Mainclass::gameScore}};
}  // namespace

std::optional<plat::Value> Mainclass::field(const std::string& f) const {
    if (f == "bgClip") return plat::Value{bgClip};
    for (auto& b : kBools)
        if (f == b.name) return plat::Value{this->*b.member};
    for (auto& n : kNumbers)
        if (f == n.name) return plat::Value{n.get(*this)};
    for (auto& fam : kFamilies)
        for (int k = 1; k <= kLevelCount; ++k)
            if (f == fam.prefix + std::to_string(k)) return plat::Value{double((this->*fam.member)[k])};
    return Clip::field(f);
}

std::vector<std::string> Mainclass::fieldNames() const {
    std::vector<std::string> out{"bgClip"};
    for (auto& n : kNumbers) out.push_back(n.name);
    for (auto& b : kBools) out.push_back(b.name);
    for (auto& fam : kFamilies)
        for (int k = 1; k <= kLevelCount; ++k) out.push_back(fam.prefix + std::to_string(k));
    for (auto& n : Clip::fieldNames()) out.push_back(n);
    return out;
}

}  // namespace shell
