// The close-up panels of the four container items: opening in place of a selection, the close
// handlers, and the panel clips whose objects give the items they hold.
#include <string>

#include "engine/find.h"
#include "levels/level1/clipkit.h"
#include "shell/util.h"

namespace level1 {

namespace {
constexpr plat::Point kOpen{533.05, 251.05};
constexpr plat::Point kClosed{533.05, -522.95};

using shell::util::slide;

// A pick-up object inside a panel: wired to the level, hidden once its item is taken.
void offer(level1& l, const plat::ClipPtr& c, const std::string& picked) {
    if (!c) return;
    l.wirePress(c, "objstorefun", &level1::objstorefun, true);
    if (l.flag(picked)) c->visible = false;
}

// panel1: item 6's close-up; its object takes item 14.
class hgtr_305 : public Level1Clip {
    void onFrame(level1& l, int) override {
        l.setFlag("yobj", true);
        auto p = child("pobj1");
        l.wirePress(p, "objhitfuns", &level1::objhitfuns, true);
        if (p && l.flag("oilvar")) p->off(plat::Ev::Press, &l, "objhitfuns");
    }
};

// pobj1: untreated, then treated with item 14, offering item 10.
class fgfdgrertrtr6_306 : public Level1Clip {
    void onFrame(level1& l, int frame) override {
        if (frame != 2) return;
        auto s = child("sobj10");
        offer(l, s, "s10");
        if (l.flag("s10"))
            if (auto o = child("obj8")) o->visible = false;
    }
};

// panel2 and panel3: a press on the panel's object opens it (the object itself, or a clip inside it).
class PanelObject : public Level1Clip {
public:
    PanelObject(const char* object, const char* opens) : object_(object), opens_(opens) {}

private:
    void onFrame(level1&, int) override {
        if (auto p = child(object_)) {
            p->buttonMode = true;
            p->on(plat::Ev::Press, this, "panfun", [this](plat::Event&) { panfun(); });
        }
    }
    void panfun() {
        if (auto c = engine::findPath(*this, opens_)) c->gotoAndStop(2);
    }
    const char* object_;
    const char* opens_;
};

class dsfadsdsdscopy_301 : public Level1Clip {
    void onFrame(level1& l, int frame) override {
        if (frame == 2) offer(l, child("sobj14"), "s14");
    }
};

class l_281 : public Level1Clip {
    void onFrame(level1& l, int frame) override {
        if (frame == 2) offer(l, child("sobj13"), "s13");
    }
};

// panel4: item 16's close-up; item 13 fitted on its object gives the nail gun.
class yhrhy_316 : public Level1Clip {
    void onFrame(level1& l, int frame) override {
        if (frame == 1) {
            l.setFlag("joinvar", true);
            l.wirePress(child("pobj4"), "objhitfuns", &level1::objhitfuns, true);
        } else if (frame == 2 && l.flag("gunvar")) {
            offer(l, child("pobj7"), "s7");
        }
    }
};

template <class T>
void reg(plat::Library& library, const char* symbol) {
    library.registerClass(symbol, [] { return std::make_shared<T>(); });
}
}  // namespace

void level1::openPanel(const PanelRow& p, plat::Clip& itemClip) {
    host()->shade(true);
    setFlag("pc", true);
    itemClip.visible = false;
    auto panel = child(p.panel);
    if (panel) slide(panel, kOpen);
    if (auto b = child("hom_panel_mc")) b->visible = true;
    disarmObjvar();
    if (auto close = panel ? panel->child(p.close) : nullptr) {
        const PanelRow* pp = &p;
        close->buttonMode = true;
        close->on(plat::Ev::Press, this, p.handler, [this, pp](plat::Event&) { closefun(*pp); });
    }
}

void level1::closefun(const PanelRow& p) {
    host()->shade(false);
    plat::rt().stage->stopDrag();
    setFlag("pc", false);
    auto panel = child(p.panel);
    if (panel && p.backToFrame1) panel->gotoAndStop(1);
    if (auto it = item(p.item)) {
        if (!p.taken(*this)) it->visible = true;
        auto opened = panel && !p.opened.empty() ? find(p.panel + "." + p.opened) : nullptr;
        if (opened && opened->currentFrame() == 2) it->gotoAndStop(2);
    }
    if (panel) slide(panel, kClosed);
    if (auto b = child("hom_panel_mc")) b->visible = false;
    armObjvar();
    clearGlows();
}

void registerPanels(plat::Library& library) {
    reg<hgtr_305>(library, "hgtr_305");
    reg<fgfdgrertrtr6_306>(library, "fgfdgrertrtr6_306");
    library.registerClass("grt_299", [] { return std::make_shared<PanelObject>("pobj2", "pobj2"); });
    reg<dsfadsdsdscopy_301>(library, "dsfadsdsdscopy_301");
    library.registerClass("hrtf_303", [] { return std::make_shared<PanelObject>("pobj3", "pobj3.in_obj3"); });
    reg<l_281>(library, "l_281");
    reg<yhrhy_316>(library, "yhrhy_316");
}

}  // namespace level1
