// The panel clips of the four container items, whose objects give the items they hold. The panels
// open and close as the engine's (their rows: items.cpp).
#include <string>

#include "engine/find.h"
#include "levels/level1/clipkit.h"

namespace level1 {

namespace {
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
