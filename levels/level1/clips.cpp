// Level 1's scene clips by family: the three containers, the view-only copies of the two boxes,
// the door to the second room, and the nail targets on the figures' boards.
#include <string>

#include "levels/level1/clipkit.h"

namespace level1 {

namespace {

// A pick-up's name must end in the number of its bar item, because objstorefun reads the item from
// it: "sobj16" stores item 16. The first row names no toggles, so that container stays open at
// frame 3; the two boxes can go back and forth between frames 3 and 4.
std::vector<ContainerRow> makeContainers() {
    return {
        {.symbol = "ppipipi_601", .step = "movfun", .ms = 150, .pickups = {"sobj5"}, .openSet = {"keyvar"}},
        {.symbol = "o8908909890_443", .step = "goframe", .ms = 100, .pickups = {"sobj6", "sobj16"},
         .openSet = {"rboxopn"}, .openClear = {"rboxclos"}, .closeToggle = "dclose", .closeHandler = "dclose1",
         .openToggle = "dopn", .openHandler = "opnfun", .closedSet = {"rboxclos"}, .closedClear = {"rboxopn"}},
        {.symbol = "iopopip_452", .step = "movenxt", .ms = 100, .pickups = {"sobj8", "sobj9", "sobj15"},
         .openSet = {"bboxopn"}, .openClear = {"box_clos"}, .closeToggle = "boxclose", .closeHandler = "boxfun",
         .openToggle = "boxopn", .openHandler = "bopn_fun", .closedSet = {"box_clos"}, .closedClear = {"bboxopn"}},
    };
}

// These lists repeat the pick-ups of the box rows in makeContainers, 6 and 16 for one box, 8, 9
// and 15 for the other. An item added to a box there must be added here too, or the copies go on
// showing it after it is taken.
std::vector<ViewRow> makeViews() {
    return {
        {.symbol = "o8908909890_195", .takenHide = {"sobj6", "sobj16"}},
        {.symbol = "o8908909890_327", .takenHide = {"sobj6", "sobj16"}},
        {.symbol = "iopopip_201", .takenHide = {"sobj8", "sobj9", "sobj15"}},
        {.symbol = "iopopip_339", .takenHide = {"sobj8", "sobj9", "sobj15"}},
        {.symbol = "iopopip_553", .takenHide = {"sobj8", "sobj9", "sobj15"}},
    };
}

// Rows with driven = false are registered like the others, but NailTarget::onFrame returns at once
// for them, so this class neither hides the gun nor moves them on.
std::vector<NailTargetRow> makeTargets() {
    return {
        {.symbol = "b2fvb_381", .step = "goto_frame"},
        {.symbol = "b2fvbcopy_383", .step = "goto_frame1"},
        {.symbol = "sdfdsfdsfdsfdsf_384", .step = "gotoframe1", .driven = false},
        {.symbol = "dfgdsfsdfdfdsff_392", .step = "moving32"},
        {.symbol = "dsfdsfdfds_394", .step = "p5objmoving4"},
        {.symbol = "sdfsdfdsfdf_395", .step = "p5objmoving"},
        {.symbol = "sdfsdffdfdf_396", .step = "p5objmoving3"},
        {.symbol = "dfgsdfdffdfdf_397", .step = "p5move1", .driven = false},
        {.symbol = "dsfsdfdfdfdfdsfdf_398", .step = "p5move2", .driven = false},
        {.symbol = "sdfdfdvcasdrferwe_399", .step = "p5moving4", .driven = false},
        {.symbol = "dsfsfdferfasdasd_400", .step = "p5movefun", .driven = false},
        {.symbol = "dsfdsfdsffd_568", .step = "p14hmoving1"},
        {.symbol = "sdfdsfdsfsf_569", .step = "p14hmoving2"},
        {.symbol = "dfsdfdfdsfdd_570", .step = "fungo3", .driven = false},
        {.symbol = "dfgdsfsdfds_571", .step = "fun1go3", .driven = false},
        {.symbol = "sdfsdfdffdf_579", .step = "p15hfun1"},
        {.symbol = "dsfdsfdfdf_581", .step = "p15hfun2"},
        {.symbol = "dsfsfdfdfdfdfdf_583", .step = "p15hfun3"},
        {.symbol = "sdfsffdfddf_582", .step = "p15hfun4"},
        {.symbol = "dsfdsfdfdsff_598", .step = "p16hitfun1"},
        {.symbol = "dsfdfsfdf_596", .step = "p16hitfun2"},
        {.symbol = "dfgdfgdfgdgdfg_600", .step = "p16fun1", .driven = false},
        {.symbol = "dfgdfgdetrtert_599", .step = "p16fun2", .driven = false},
        {.symbol = "dfgdsfsdfdfdsff_616", .step = "p19mfun"},
        {.symbol = "sdfsdfdsfdf_619", .step = "p19mfun1"},
        {.symbol = "sdfsdffdfdf_620", .step = "p19mfun2"},
        {.symbol = "dsfdsfdfds_618", .step = "p19mfun3"},
        {.symbol = "dfgsdfdffdfdf_621", .step = "p19move1", .driven = false},
        {.symbol = "dsfsdfdfdfdfdsfdf_622", .step = "p19move2", .driven = false},
        {.symbol = "sdfdfdvcasdrferwe_623", .step = "p19moving4", .driven = false},
        {.symbol = "dsfsfdferfasdasd_624", .step = "p19movefun", .driven = false},
    };
}

// A container: closed, opening, open with its items on offer, and for the boxes closed again.
class Container : public RowClip<ContainerRow> {
public:
    using RowClip::RowClip;

private:
    void onFrame(level1& l, int frame) override {
        switch (frame) {
            case 2:
                // the box opens even when its scene is left meanwhile: its item is already spent
                toFrameLater(row_.ms, 3);
                break;
            case 3:
                // For the boxes the open and closed flags exclude each other: here rboxopn goes on
                // and rboxclos off, and frame 4 does the reverse.
                for (auto& f : row_.openSet) l.setFlag(f, true);
                for (auto& f : row_.openClear) l.setFlag(f, false);
                // This runs at each entry to frame 3, so a box reopened from frame 4 gets its
                // items wired again and those already taken, whose picked flag objstorefun has
                // set, hidden again.
                for (auto& p : row_.pickups) {
                    auto c = child(p);
                    if (!c) continue;
                    l.wirePress(c, "objstorefun", &level1::objstorefun, true);
                    if (l.flag(pickedFlag(p))) c->visible = false;
                }
                toggle(row_.closeToggle, row_.closeHandler, 4);
                break;
            case 4:
                for (auto& f : row_.closedSet) l.setFlag(f, true);
                for (auto& f : row_.closedClear) l.setFlag(f, false);
                toggle(row_.openToggle, row_.openHandler, 3);
                break;
            default: break;
        }
    }

    // Wires a one-shot press that moves the clip to the given frame. Frames 3 and 4 each wire the
    // way to the other, so the pair alternates. An empty name or a missing child leaves the frame
    // without a way on.
    void toggle(const std::string& name, const std::string& handler, int to) {
        if (name.empty()) return;
        auto c = child(name);
        if (!c) return;
        c->on(plat::Ev::Press, this, handler, [this, handler, to](plat::Event& e) {
            // Unwired before the move, since the new frame wires its own toggle and coming back
            // here wires this one afresh.
            if (e.currentTarget) e.currentTarget->off(plat::Ev::Press, this, handler);
            gotoAndStop(to);
        });
    }
};

// A view-only copy of a box: it mirrors the box and hides what was taken.
class BoxView : public RowClip<ViewRow> {
public:
    using RowClip::RowClip;

private:
    // The picked flags are read only on entry to frame 2, so an item taken later is hidden at the
    // next entry.
    void onFrame(level1& l, int frame) override {
        if (frame != 2) return;
        for (auto& n : row_.takenHide)
            if (l.flag(pickedFlag(n)))
                if (auto c = child(n)) c->visible = false;
    }
};

// The door of "page9": open once the code lock is, leading into the second room.
class iop_194 : public Level1Clip {
    void onFrame(level1& l, int frame) override {
        if (frame != 2) return;
        l.setFlag("dooropn", true);
        if (auto c = child("dooropn_mc")) {
            c->buttonMode = true;
            c->on(plat::Ev::Press, this, "gotobg2_fun", [this](plat::Event& e) { gotobg2_fun(e); });
        }
    }
    // The press is unwired before the scene changes, so it leads over once; frame 2 wires it again
    // when it is entered again.
    void gotobg2_fun(plat::Event& e) {
        if (e.currentTarget) e.currentTarget->off(plat::Ev::Press, this, "gotobg2_fun");
        if (auto* l = level()) l->showScene("mpage2");
    }
};

// A nail target: the gun hides while the nail goes in, then the board shows nailed.
class NailTarget : public RowClip<NailTargetRow> {
public:
    using RowClip::RowClip;

private:
    // Frame 2 hides dumobj and waits 100 ms, then frame 3 shows it again. The two frames belong
    // together: without the step to 3 dumobj would stay hidden.
    void onFrame(level1& l, int frame) override {
        if (!row_.driven) return;
        if (frame == 2) {
            if (auto d = l.dumobj()) d->visible = false;
            later(100, [this] { gotoAndStop(3); });
        } else if (frame == 3) {
            if (auto d = l.dumobj()) d->visible = true;
        }
    }
};

}  // namespace

const std::vector<ContainerRow>& containers() { return madeOnce<makeContainers>(); }

const std::vector<ViewRow>& views() { return madeOnce<makeViews>(); }

const std::vector<NailTargetRow>& nailTargets() { return madeOnce<makeTargets>(); }

// Binds each symbol to a class and the row that goes with it, so one class serves many symbols.
// The rows are passed by address, which is why the loops and the three accessors work with
// references: a copy made in the loop would be gone after its pass.
void registerClips(plat::Library& library) {
    for (auto& c : containers()) registerAs<Container>(library, c.symbol, &c);
    for (auto& v : views()) registerAs<BoxView>(library, v.symbol, &v);
    for (auto& t : nailTargets()) registerAs<NailTarget>(library, t.symbol, &t);
    library.registerClass("iop_194", [] { return std::make_shared<iop_194>(); });
    registerPanels(library);
    registerFigures(library);
    registerNailTables(library);
}

}  // namespace level1
