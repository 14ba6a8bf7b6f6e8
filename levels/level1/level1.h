// Level 1: two rooms, a third view of the second, 19 zoom scenes and six figures to stop. Unlike
// levels 2 to 5 it has an interaction engine of its own (storing and taking, dragged tools, item
// panels, a code lock, the figures, two nail-pull tables and a nail gun), driven by the tables of
// this folder; the bar's compaction and paging and the completion sequence are the engine's.
//   scenes.cpp     scene table, hotspots, navigation, frame scripts
//   items.cpp      items, container rules, storing, taking and removal
//   rules.cpp      use rules, in the order they are tested
//   clips.cpp      containers, box views, the door, nail targets
//   puzzles.cpp    the code lock
//   start.cpp      the level's start, its clock and the stage press handler
//   select.cpp     selection and the dragged tools
//   panels.cpp     the close-up panels of the container items
//   figures.cpp    the six figures: roaming clips and close-ups
//   nailtables.cpp the two nail-pull tables and the planks
//   nailgun.cpp    the nail gun and the level's end
//   register.cpp   the level class and its registration
//   check.cpp      its tables checked against its clips when the game starts
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/cond.h"
#include "platform/runtime.h"
#include "shell/host.h"

namespace level1 {

using engine::Cond;
class level1;

// ---------------------------------------------------------------- scenes

enum class SceneDo {
    Pickup,  // press to objstorefun, hand cursor; hidden once its item is picked up
    Target,  // press to objhitfuns
    Frame,   // child to frame n
    Hide,
    Show,
    Alpha,   // child's alpha to n
    Figure,  // the close-up of figure n wired and restored from its flags
    Roam,    // the roaming clip of figure n sent to the end frame its flags give
    Call,    // fn, for a step no other scene has
};

struct SceneOp {
    SceneDo what = SceneDo::Call;
    std::string child{};  // "a.b" reaches into a clip
    double n = 0;
    Cond when{};  // the step is skipped while this does not hold
    bool hand = false;  // Target: with a hand cursor
    void (*fn)(level1&) = nullptr;
};

struct RoomScene {
    std::string label{};
    std::string parent{};  // pushed on bckaray at every entry ("" none)
    bool rearm = true;  // the entry arms objvarfun again
    std::vector<SceneOp> ops{};  // after stopping, the buttons and the push, in order
    void (*first)(level1&) = nullptr;  // before the push
};

// A hub hotspot "hit" + k, wired by its hub's entry while `wired` holds.
struct Hotspot {
    std::string hub{};
    int k = 0;
    Cond wired{};
};

const std::vector<RoomScene>& scenes();
const std::vector<Hotspot>& hotspots();
const RoomScene* sceneOf(const std::string& label);

// ---------------------------------------------------------------- items

// What pressing item n in the bar does: its tool flag, or its close-up panel.
struct Item {
    int n = 0;
    std::string tool{};  // "hitvar1"; "" none
    bool dims = false;  // items 7 and 9 go to half alpha while selected
    int panel = 0;  // 1..4: a container item with a close-up panel
};

// Taking a container's content takes the container item out of the bar, once.
struct ContainerRule {
    Cond when{};
    std::string guard{};
    std::string alsoHide{};  // a look that goes with the content
    int item = 0;
};

struct PanelRow {
    int item = 0;
    std::string panel{}, close{}, handler{};
    bool backToFrame1 = true;
    Cond taken{};  // the content has been taken: the item does not come back
    std::string opened{};  // the panel's object, "" when the item's look never changes
};

const std::vector<Item>& items();
const Item* itemOf(int n);
const std::vector<ContainerRule>& containerRules();
const std::vector<PanelRow>& panels();

// ---------------------------------------------------------------- use rules

struct AtFrame {
    int frame = 0;
    Cond ok{};
};

enum class Fx { Set, Clear, UseUp, To, HideCopy, Count2Down, Bcount, Unwire };

struct Effect {
    Fx what = Fx::Set;
    std::string name{};  // flag, or the clip for To and Unwire ("" the rule's clip)
    int n = 0;  // item or frame
    int at = 0;  // only when the clip stood at this frame at the press (0 always)
};

struct ToolRule {
    std::string scene{};  // "" any scene
    std::string tool{};
    int num = 0;  // the last pressed item; 0 not tested
    int copyId = 0;  // the selected copy's id; 0 not tested
    std::string clip{};  // the clip whose frame is tested
    std::string via{};  // the press must come through a clip of this name ("" any)
    std::vector<AtFrame> at{};
    Cond needs{};
    std::vector<Effect> effect{};
};

const std::vector<ToolRule>& toolRules();

// ---------------------------------------------------------------- figures

enum class Wire { UseTarget, Board };

struct StageWire {
    std::string child{};
    Wire kind = Wire::UseTarget;
    int board = 0;  // Board: index into the figure's boards
    bool hand = false;
    Cond when{};
};

struct FigureFrame {
    int frame = 0;
    std::vector<std::string> set{};
    std::vector<StageWire> wires{};
    int next = 0, ms = 0;  // a run frame moves on to `next` after ms
    int onTo = 0;  // goes on at once to this frame while onWhen holds
    Cond onWhen = Cond::never();
    void (*extra)(level1&) = nullptr;
};

// A board press of a two-plank figure: a plank goes on without a use target.
struct BoardPress {
    std::string handler{}, child{}, need{};
    int frame = 0, to = 0;
    std::vector<std::string> clear{};
};

struct FigureRow {
    std::string name{};  // "head"
    std::string symbol{}, scene{}, clip{};
    std::vector<FigureFrame> frames{};
    int boarded = 0, done = 0;
    std::vector<std::string> nails{};  // targets on the boarded frame, in test order
    std::vector<std::string> nailFlags{};
    std::vector<BoardPress> boards{};
    // zoom-scene entry: the scene-level target ("" the clip itself), unwired once `unwireWhen`
    std::string target{};
    bool targetHand = true;
    Cond unwireWhen{};
    std::vector<std::pair<int, Cond>> restore{};  // frame lines, the last that holds decides
    // the nail gun: armed with the close-up at `boarded` while `armed` holds
    std::string gunHandler{};
    Cond armed{};
};

struct RoamRow {
    std::string name{};
    std::string symbol{}, clip{}, hub{};
    int link = 0;
    std::string hotspot{}, linkChild{}, handler{}, saved{}, zoom{};
    int loopEnd = 0;
    int branch = 0, skipTo = 0;  // at `branch` it plays on while branchOn holds, else skips
    Cond branchOn{};
    std::string down{};  // the resume waits while the figure is down
    std::string cut{};  // hotspot presses keep its frame unless this is set
    bool storesRoom = false;  // its link press keeps all three frames of its room
    int boarded = 0;
    std::vector<std::pair<std::string, Cond>> boards{};  // shown on the boarded frame
    std::vector<int> ends{};
    std::vector<std::pair<int, Cond>> restore{};
};

const std::vector<FigureRow>& figures();
const std::vector<RoamRow>& roams();
const FigureRow* figureOnScene(const std::string& scene);

// ---------------------------------------------------------------- clips

struct ContainerRow {
    std::string symbol{}, step{};
    int ms = 100;
    std::vector<std::string> pickups{};
    std::vector<std::string> openSet{}, openClear{};
    std::string closeToggle{}, closeHandler{};
    std::string openToggle{}, openHandler{};
    std::vector<std::string> closedSet{}, closedClear{};
};

struct ViewRow {
    std::string symbol{};
    std::vector<std::string> takenHide{};  // hidden on frame 2 once picked up
};

struct NailTargetRow {
    std::string symbol{}, step{};
    bool driven = true;  // the nail gun drives it; the others stay on frame 1
};

const std::vector<ContainerRow>& containers();
const std::vector<ViewRow>& views();
const std::vector<NailTargetRow>& nailTargets();

// ---------------------------------------------------------------- nail-pull tables

struct Nail {
    std::string target{};  // on the level ("nhit1") or in the table ("nhit2")
    bool onLevel = false;
    bool ad = false;  // the root's interAdFun after this pull
};

struct NailTableRow {
    std::string symbol{}, scene{}, clip{};
    std::vector<Nail> nails{};  // nail k waits on frame 2k - 1
    int boardsFrame = 0, doneFrame = 0;
    std::string savedFrame{};  // the level's note of where an interrupted table resumes
};

const std::vector<NailTableRow>& nailTables();

// ---------------------------------------------------------------- the level

// It reaches the shell only through the host the level screen hands it (host()).
class level1 : public plat::Clip, public shell::Hosted {
public:
    level1();
    ~level1() override;

    // ---- scenes and navigation
    std::vector<std::string> bckaray;
    void sceneScript(const RoomScene& s);
    void change_frame(const std::string& label);
    void gozoomfun(plat::Event& e);
    void typezoom(plat::Event& e);
    void zoomfun1(plat::Event& e);
    void backfun(plat::Event& e);
    void nxtfun(plat::Event& e);
    void frntfun(plat::Event& e);
    void showScene(const std::string& label);
    void wireHub(const std::string& hub);

    // ---- start and clock
    std::vector<double> xpos, ypos;  // slot homes, 1..30
    std::string min, sec;  // the clock's two parts
    void startfun();
    void stimer();
    void armObjvar();
    void disarmObjvar();

    // ---- inventory
    plat::ClipPtr inv() const { return child("inv_mc"); }
    plat::ClipPtr slot(int k) const;
    plat::ClipPtr item(int n) const;
    void objstorefun(plat::Event& e);
    void storetakeinv(const plat::ClipPtr& copy, int n, int mode);
    int getfspace();
    void changeobj(const plat::ClipPtr& copy, int mode);
    void useUp(int n);  // item removal
    void move_inv();
    void checkout();
    void inextfun(plat::Event& e);
    void prevfun(plat::Event& e);

    // ---- selection and dragged tools
    void objtake(plat::Event& e);
    void stagefixfun(bool drop);
    void clearGlows();
    plat::ClipPtr dumobj() const { return ref("dumobj"); }
    int lastItem() const { return static_cast<int>(num("num")); }  // the field `num`

    // ---- panels
    void openPanel(const PanelRow& p, plat::Clip& itemClip);
    void closefun(const PanelRow& p);

    // ---- use rules
    void objhitfuns(plat::Event& e);
    void bcountfun();
    void invisborad_fun();

    // ---- figures
    void zombiefun1();
    void zombiefun2();
    void keepFrames(const std::string& hub, bool all);
    void restoreFigure(const FigureRow& f);
    void restoreRoam(const RoamRow& r);
    void boardPress(const FigureRow& f, const BoardPress& b, plat::Clip& closeup);

    // ---- code lock
    void lockEntry();
    void butfun(plat::Event& e);
    void gotofun();

    // ---- nail-pull tables
    void obj11hitfuns(plat::Event& e);
    void obj12storefun1(plat::Event& e);
    void restoreTable(const NailTableRow& t);

    // ---- nail gun and the level's end
    void nailGunPress(const FigureRow& f, plat::Event& e);
    void putDown(plat::Clip& tool);  // hidden and out of the hand
    void invisnailgun_fun();
    void textvisfun();
    void finalpagefun();
    void endStep();
    void tweeningFunc();
    void finalTweeingFn33();
    void finish2ndLevel();

    // ---- helpers
    plat::ClipPtr find(const std::string& path) const;  // "a.b.c" from the level
    void wirePress(const plat::ClipPtr& c, const std::string& handler, void (level1::*fn)(plat::Event&), bool hand);
    void showBack(bool on);
    plat::ClipPtr newCopy(int n);  // a fresh "lobj" + n on top of the level's children
    // A step that acts on the level: it runs while the level stands on the stage.
    void after(double ms, std::function<void()> fn) { later(ms, std::move(fn)); }

    std::optional<plat::Value> field(const std::string& f) const override;
    std::vector<std::string> fieldNames() const override;

protected:
    void construct() override;

private:
    std::vector<int> butaray_;
    void runOp(const SceneOp& op);
};

// Clip classes of the level: figures, containers, views, the door, panels, tables, nail targets.
void registerClips(plat::Library& library);

}  // namespace level1
