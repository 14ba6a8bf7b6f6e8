// The level engine: one clip whose labelled frames are the level's scenes, driven by the level's
// tables (engine/tables.h). level2 .. level5 derive from Level and add only what is really their
// own through the hooks at the end; level1 derives from it too, for the bar, the panels, the steps
// and the level's end, and replaces its construct() with scenes of its own:
//
//   class level2 : public engine::Level { public: level2() : Level(params()) {} };
//   library.registerClass("level2", [] { return std::make_shared<level2>(); });
//   engine::registerClips(library, clips);   // the level's scene clips (engine/clips.h)
//
// Handlers are wired with the level as owner and the handler's name ("addfun", "hita1fun"), so a
// frame script that wires again adds nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/runs.h"
#include "engine/tables.h"
#include "platform/runtime.h"
#include "shell/host.h"

namespace engine {

// The highlight of the selected item and its slot in every level: white, blur 7 by 7, strength 7,
// quality 7, fully opaque.
inline const plat::Glow glowVarh{};

// The flags (false) and counters (0) a level of these tables has from its creation: the numbered
// families, the bar's and the panels' fields, and the level's own. Its rows may name no others.
struct StartFields {
    std::vector<std::string> flags, counters;
};
StartFields startFields(const LevelParams& params);

// The level's state is here: its parameters, its fields (the clip's field map, and the back stack
// and slot homes below) and its scene clips' runs. Each mechanism is in a file of its own name:
//   level.cpp       creation, scene frame scripts, fields, the steps it owns for its clips
//   scenes.cpp      scene scripts, hotspots, navigation and the back stack, the level's start
//   inventory.cpp   the bar as the level uses it: storing, removal, removal handlers, page buttons
//   counted.cpp     counted items: pieces picked up, uses counted down
//   selection.cpp   the selected item and its highlight
//   panels.cpp      close-up panels
//   rules.cpp       use rules
//   completion.cpp  the completion sequence
//   step.cpp        what each step kind does (run) and what it still does once left (leftPart)
//   runs.h          the bookkeeping of scene-clip runs left with their scene
// The level reaches the shell only through the host the level screen hands it (host()).
class Level : public plat::Clip, public shell::Hosted {
public:
    explicit Level(const LevelParams& params);
    ~Level() override;

    // The parameters it was made with (levelN::params() of its folder; levelN::tables() is all
    // the check at start reads, engine/check.h).
    const LevelParams& levelParams() const { return params_; }

    // The level c stands in: the nearest level at or above it, or null. A clip keeps the level it
    // was made in (SceneClip, DialPuzzle), so that a clip of a discarded level reaches no other.
    static Level* of(const plat::Clip& c);

    // ---- fields (the clip's field map, readable by name)
    std::vector<std::string> backArray;   // the back stack
    std::vector<double> xpos, ypos;       // slot homes, indexed 1 .. the layout's slots

    // ---- scenes and navigation (scenes.cpp)
    void startGame();
    void hitfun(plat::Event& e);          // press on a hotspot of the hub "bg1"
    // Press on a hotspot of a second hub's own set: the scene of its number, with no hub extras.
    void hotspotPress(const Hotspots& set, plat::Event& e);
    virtual void backfun(plat::Event& e);  // the back button: the scene on top of the back stack
    void showScene(const std::string& label);  // go to a scene label and stop there
    const Scene* sceneOf(const std::string& label) const;
    const Scene* sceneShown() const;

    // ---- the bar as the level uses it (inventory.cpp)
    plat::ClipPtr inventory() const { return child(params_.bar.inventory); }
    plat::ClipPtr slot(int k) const;      // "pos" + k
    plat::ClipPtr item(int n) const;      // "obj" + n
    void addfun(plat::Event& e);
    void addstorage(const plat::ClipPtr& item, int n);
    int getfreespace();
    void placeobj(const plat::ClipPtr& item);
    void move_inv();
    // Item removal: hidden, slot emptied, compaction (level 1 keeps the slot's objId).
    virtual void removeItem(int n);
    void freefun1();
    void freefun2();
    void freefun(const std::string& name);
    // Item n is in the bar: the slot its refid names is taken and holds it.
    virtual bool holds(int item) const;
    // paging
    void movenext_inv(plat::Event& e);
    void moveprev_inv(plat::Event& e);
    void checkout();
    Bar bar();  // the bar under the level's names and layout

    // ---- counted items (counted.cpp)
    void addfun1(plat::Event& e);         // a piece of the first
    void addfun2(plat::Event& e);         // a piece of the second

    // ---- selection (selection.cpp) and close-up panels (panels.cpp)
    void selectfn(plat::Event& e);
    plat::ClipPtr dummy() const { return ref("dummy"); }
    void clearHighlights();
    void openPanel(const Panel& p);
    void closePanel(const Panel& p);      // the close handler of p

    // ---- use rules (rules.cpp)
    void hitfunction(plat::Event& e);
    void stagefix();                      // after a use: nothing selected, nothing lit

    // ---- the level's end (completion.cpp): endfnn stops the level's timer and slides the
    // completion banner `levelCompleted` in (tweeningFunc); 1800 ms later finalTweeingFn33 slides
    // it out, and 1000 ms after that finish2ndLevel sends the host on to the screen after the
    // level (the level select, or the escape screen after the last level:
    // shell::screenAfterLevel). The later steps are the level's: they end if it leaves the stage.
    void endfnn();
    void tweeningFunc();
    void finalTweeingFn33();
    void finish2ndLevel();

    // ---- steps of the tables, done with `scope` as the place child names are found in (step.cpp)
    void run(const Step& s, plat::Clip& scope, plat::Clip* pressed = nullptr);
    void run(const Steps& steps, plat::Clip& scope, plat::Clip* pressed = nullptr);
    // Which of a row's steps still run once its clip is gone (leftPart): those of a step that
    // comes due, or those the frames that never come leave on the level.
    enum class LeftPart { Due, Kept };
    // A row's steps: all of them on the clip while it is shown, only the level's part once it is
    // gone (shown null). The timed step and the replay of a left run both read rows through it.
    void runRow(const Steps& steps, plat::Clip* shown, LeftPart part);
    plat::ClipPtr find(plat::Clip& scope, const std::string& path) const;  // "a.b.c"
    plat::ClipPtr find(const std::string& path) const;  // "a.b.c" from the level
    void showBlocker(bool on);
    void showBack(bool on);

    // ---- steps later: the one way the engine and the levels wait for a step that reaches past
    // the clip it serves. The level owns it (Clip::later): it ends when the level leaves the stage
    // or is discarded, and it outlives the clip. By default fn gets the clip while it stands in
    // this level, else null, and then does only the level's part; a step that carries its clip on
    // (Carry::Clip) keeps the clip until it has run and gets it, shown or not, so the clip's own
    // frames still come and what they set on the level comes true. The level waits for itself
    // with laterFor(*this, ...), a step of a use rule or a restore with its `self`.
    enum class Carry { LevelPart, Clip };
    void laterFor(plat::Clip& clip, double ms, std::function<void(Level&, plat::Clip* shown)> fn,
                  Carry carry = Carry::LevelPart);
    bool stands(const plat::Clip* c) const;  // c is on the stage, inside this level

    // ---- timed runs of scene clips (runs.h)
    SceneRuns& runs() { return runs_; }

    std::optional<plat::Value> field(const std::string& f) const override;
    std::vector<std::string> fieldNames() const override;

protected:
    void construct() override;

    // ---- hooks of the levels' own behaviour
    virtual void onStartGame() {}         // every startGame, once the input blocker is down
    virtual void onFirstStart() {}        // the once-only set-up, after it is done
    virtual void onHitfun(plat::Event&) {}  // before a hotspot leads on
    virtual void onBackfun() {}           // before the back button leads on
    virtual void onAddfun(int) {}         // a pick-up's flag is set, its item not yet stored
    // The script of a scene frame; the engine's hub and zoom scripts unless a level has its own.
    virtual void sceneScript(const Scene& scene);
    void hubScript(const Scene& scene);
    void zoomScript(const Scene& scene);
    void wireScene(const Scene& scene);   // pick-ups, pieces, targets, jumps, its own hotspots
    void restore(const Scene& scene);

private:
    const LevelParams& params_;
    SceneRuns runs_;
    void addPiece(plat::Event& e, int which);
    void useCounted(int which, plat::Clip* pressed);
};

}  // namespace engine
