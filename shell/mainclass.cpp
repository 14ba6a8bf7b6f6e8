// Start-up, the screens of the root timeline and the fields the player reads.
#include "shell/mainclass.h"

#include <cmath>
#include <iterator>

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

// The strip's buttons on a page: nextlevel leads toward page 1, prevlevel toward the last page.
void Mainclass::showPage(int page) { pageTo(kStripPageX[page - 1], page != 1, page != kStripPages); }

namespace {
// The page flags hfj1 .. hfj3, one for each page that holds a level (shell/levelcount.h).
constexpr bool Mainclass::*kPageFlags[] = {&Mainclass::hfj1, &Mainclass::hfj2, &Mainclass::hfj3};
static_assert(std::size(kPageFlags) == kLevelPages, "the root has a page flag for each page that holds a level");
}  // namespace

void Mainclass::setPageFlags(int page) {
    for (int p = 1; p <= kLevelPages; ++p) this->*kPageFlags[p - 1] = p == page;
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
        // the page of the last level chosen: the first page whose flag is set
        for (int p = 1; p <= kLevelPages; ++p)
            if (this->*kPageFlags[p - 1]) {
                showPage(p);
                break;
            }
    } else if (double n = selectCnt; n >= 1 && n <= kTilesPerPage * kStripPages && n == std::trunc(n)) {
        // the page of the last open tile; on the first page the strip stays where it stands
        int page = pageOfTile(static_cast<int>(n));
        if (page > 1)
            showPage(page);
        else if (n == 1)
            show(child("nextlevel"), false);
        else
            setButtons(false, true);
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

// One page toward page 1 (by -1) or the last page (by 1). A press counts only while the strip
// stands on a page: not on the end page, not while it moves. The buttons take the new page's looks
// at once, as the strip sets off.
void Mainclass::turnPage(int by) {
    auto s = strip();
    if (!s) return;
    for (int page = 1; page <= kStripPages; ++page) {
        if (s->x != kStripPageX[page - 1]) continue;
        int to = page + by;
        if (to < 1 || to > kStripPages) return;
        setButtons(to != 1, to != kStripPages);
        plat::rt().tweens.to(s, 1.0, util::moveTo(kStripPageX[to - 1], kStripY));
        return;
    }
}

void Mainclass::nextfunction() { turnPage(-1); }

void Mainclass::prevlevelfun() { turnPage(1); }

void Mainclass::levelSelected(Event& e) {
    if (!e.currentTarget) return;
    int n = nature::trailingNumber(e.currentTarget->name());
    if (n == 0) return;
    lev = n;
    gotoAndStop("addlevel");
    setPageFlags(isLevel(lev) ? pageOfTile(lev) : 0);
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
    setPageFlags(1);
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
