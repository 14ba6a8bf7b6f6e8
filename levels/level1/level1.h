// Level 1: two rooms, a third view of the second, 19 zoom scenes and six figures to stop. It is an
// engine::Level for what it shares with levels 2 to 5: the bar with its compaction and paging, the
// highlight, the back stack, the engine's steps in its scene scripts and use rules, the close-up
// panels, the completion sequence and the ending step. Its own are what only it has: the storing
// rule for slot 8 and the container rules, the selection with its dragged tools, the use handler
// that tests scenes and frames, the code lock, the figures, two nail-pull tables and a nail gun.
//   scenes.cpp     scene rows, hotspots, navigation, frame scripts
//   items.cpp      items, container rules, panel rows, storing, taking and removal
//   rules.cpp      use rules, in the order they are tested, and the use handler
//   clips.cpp      containers, box views, the door, nail targets
//   puzzles.cpp    the code lock
//   start.cpp      the level's start, its clock and the stage press handler
//   select.cpp     selection and the dragged tools
//   panels.cpp     the panel clips of the container items
//   figures.cpp    the six figures: roaming clips and close-ups, and their scene steps
//   nailtables.cpp the two nail-pull tables and the planks
//   nailgun.cpp    the nail gun and the level's end
//   register.cpp   the level's parameters, own fields and registration
//   check.cpp      its tables checked against its clips when the game starts
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/cond.h"
#include "engine/level.h"
#include "nature/names.h"
#include "platform/runtime.h"
#include "shell/host.h"

namespace level1 {

using engine::Cond;
class level1;

// A table made once, on its first use: the level's clip classes keep pointers to its rows.
template <auto Make>
const auto& madeOnce() {
    static const auto t = Make();
    return t;
}

// ---------------------------------------------------------------- scenes

// A scene's frame script: after stopping, the navigation buttons and the push of its parent, its
// pick-ups and use targets are wired, then its steps run in order (scope: the level; the last move
// of a clip decides). Level 1's own steps are engine::call steps: the figures' (figures.cpp) and
// the few that only one scene has.
struct RoomScene {
    std::string label{};
    std::string parent{};  // pushed on the back stack at every entry ("" none)
    bool rearm = true;  // the entry arms objvarfun again
    std::vector<std::string> pickups{};  // to objstorefun, hand cursor; hidden and unwired once picked
    std::vector<std::string> targets{};  // to objhitfuns, hand cursor
    engine::Steps steps{};
    void (*first)(level1&) = nullptr;  // before the push
};

// A hub hotspot "hit" + k, wired by its hub's entry while `wired` holds.
struct Hotspot {
    std::string hub{};
    int k = 0;
    Cond wired{};
};

const std::vector<RoomScene>& scenes();
level1& as1(engine::Level& l);  // a step's level is level 1 in level 1's tables
const std::vector<Hotspot>& hotspots();

// ---------------------------------------------------------------- items

// The picked flag of item n: "s" + n, set once its pick-up object has been pressed.
inline constexpr const char* kPickedPrefix = "s";
inline std::string pickedFlag(int item) { return kPickedPrefix + nature::str(item); }
// The picked flag of the item a pick-up object gives: the number that ends its name ("sobj16", "pobj7").
inline std::string pickedFlag(const std::string& object) { return pickedFlag(nature::trailingNumber(object)); }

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

const std::vector<Item>& items();
const Item* itemOf(int n);
const std::vector<ContainerRule>& containerRules();
// The close-up panels of the container items, on the engine's panels (its LevelParams' panels).
std::vector<engine::Panel> panels();

// ---------------------------------------------------------------- use rules

// The panels' use targets: "pobj" + T, the only numbered ones of the level.
inline constexpr const char* kPanelObject = "pobj";

// An effect step of a use rule, done only when the rule's clip stood at frame `at` at the press
// (0 always). Every such step comes before the rule moves its clip, so it is tested when it runs.
struct Effect {
    Effect(engine::Step s, int f = 0) : step(std::move(s)), at(f) {}  // NOLINT: a plain step reads as itself
    engine::Step step;
    int at = 0;
};

struct AtFrame {
    int frame = 0;
    Cond ok{};
};

// A use rule as level 1's table writes it: on `scene`, with `tool` set and `num` the item last
// pressed, while `clip` stands at a frame that `at` accepts and `needs` holds.
struct RuleRow {
    std::string scene{};  // "" any scene
    std::string tool{};
    int num = 0;  // the last pressed item; 0 not tested
    int selected = 0;  // the selected copy's item; 0 not tested
    std::string clip{};  // the clip whose frame is tested
    int through = 0;  // the press came through the panel object "pobj" + through (0 any press)
    std::vector<AtFrame> at{};
    Cond needs{};
    std::vector<Effect> effect{};
};

// The rows as written, and the engine's use rules made of them, tested by objhitfuns in this order:
// the item is the last pressed (0 not tested), the target the panel object's number (0 any press),
// the rest is the rule's condition.
const std::vector<RuleRow>& ruleRows();
const std::vector<engine::UseRule>& useRules();
// The clip at `clip` (a path from the level) stands at that frame.
Cond standsAt(std::string clip, int frame);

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
    // zoom-scene entry: the scene-level target ("" the clip itself), with a hand cursor, unwired
    // once `unwireWhen`
    std::string target{};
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
// Scene steps: the close-up of the figure of the scene shown, wired and restored from its flags;
// the roaming figures of the hub shown, sent to the end frames their flags give.
engine::Step figureStep();
engine::Step roamsStep();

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
// Items 8, 9 and 15 all taken out of the box of "page11": the box's link on "page13" goes, and once
// the second table is done the box leaves that scene.
Cond boxEmptied();
// Both nail tables done: from then on the downed figures take planks.
Cond tablesDone();

// ---------------------------------------------------------------- the level

// The level on the engine: its bar, slots and items, highlight, back stack, the completion sequence
// and its ending step (endfnn) are the engine's; the rest below is level 1's own. It reaches the
// shell only through the host the level screen hands it (host(), the engine's).
class level1 : public engine::Level {
public:
    level1();
    ~level1() override;

    // ---- scenes and navigation (the back stack is the engine's backArray, the field "bckaray")
    void roomScript(const RoomScene& s);
    void change_frame(const std::string& label);
    void gozoomfun(plat::Event& e);
    void typezoom(plat::Event& e);
    void zoomfun1(plat::Event& e);
    void backfun(plat::Event& e) override;  // the engine's, then the stage press armed again
    void nxtfun(plat::Event& e);
    void frntfun(plat::Event& e);
    void wireHub(const std::string& hub);

    // ---- start and clock
    std::string min, sec;  // the clock's two parts
    void startfun();
    void stimer();
    void armObjvar();
    void disarmObjvar();

    // ---- inventory
    void objstorefun(plat::Event& e);
    void storetakeinv(const plat::ClipPtr& copy, int n);
    int getfspace();
    void changeobj(const plat::ClipPtr& copy);
    void useUp(int n);  // item removal: the slot keeps its objId, unlike the engine's removeItem
    void removeItem(int n) override { useUp(n); }  // so the engine's removal steps are level 1's

    // ---- selection and dragged tools
    void objtake(plat::Event& e);
    void stagefixfun();
    plat::ClipPtr dumobj() const { return ref("dumobj"); }
    int lastItem() const { return static_cast<int>(num("num")); }  // the field `num`

    // ---- panels: the engine's, with level 1's blocker and flag; a container item is in the bar
    // exactly until its content is taken (an item beyond slot 7 lies on a slot marked empty)
    bool holds(int item) const override;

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
    void boardPress(const BoardPress& b, plat::Clip& closeup);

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

    // ---- helpers
    void wirePress(const plat::ClipPtr& c, const std::string& handler, void (level1::*fn)(plat::Event&), bool hand);
    plat::ClipPtr newCopy(int n);  // a fresh "lobj" + n on top of the level's children

protected:
    void construct() override;

private:
    std::vector<int> butaray_;
};

// Clip classes of the level: figures, containers, views, the door, panels, tables, nail targets.
void registerClips(plat::Library& library);

}  // namespace level1
