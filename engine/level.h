// The level engine of levels 2 to 5: one clip whose labelled frames are the level's scenes, driven
// by the level's tables (engine/tables.h). level2 .. level5 derive from Level and add only what is
// really their own through the hooks at the end:
//
//   class level2 : public engine::Level { public: level2() : Level(level2::params()) {} };
//   library.registerClass("level2", [] { return std::make_shared<level2>(); });
//   engine::registerClips(library, clips);   // the level's scene clips (engine/clips.h)
//
// Handlers are wired with the level as owner and the handler's name ("addfun", "hita1fun"), so a
// frame script that wires again adds nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/tables.h"
#include "platform/runtime.h"

namespace shell {
class Mainclass;
}

namespace engine {

class SceneClip;
struct ClipTable;

class Level : public plat::Clip {
public:
    explicit Level(const LevelParams& params);
    ~Level() override;

    const LevelParams& tables() const { return params_; }

    // The level that scene clips and puzzles talk to: the root's bgClip, or, while there is none
    // (the level is being made, or the root is not the game's), the nearest level above `from`.
    static Level* current(const plat::Clip* from = nullptr);
    // The game's root, or null under a plain root (then root calls are skipped).
    static shell::Mainclass* mainRoot();

    // ---- fields (the clip's field map, readable by name)
    std::vector<std::string> backArray;   // the back stack
    std::vector<double> xpos, ypos;       // slot homes, indexed 1..30

    // ---- scenes and navigation
    void startGame();
    void hitfun(plat::Event& e);          // press on a hotspot of the hub "bg1"
    // Press on a hotspot of a second hub's own set: the scene of its number, with no hub extras.
    void hotspotPress(const Hotspots& set, plat::Event& e);
    void backfun(plat::Event& e);
    void showScene(const std::string& label);  // go to a scene label and stop there
    const Scene* sceneOf(const std::string& label) const;
    const Scene* sceneShown() const;

    // ---- inventory bar
    plat::ClipPtr inventory() const { return child("inventory"); }
    plat::ClipPtr slot(int k) const;      // "pos" + k
    plat::ClipPtr item(int n) const;      // "obj" + n
    void addfun(plat::Event& e);
    void addfun1(plat::Event& e);
    void addfun2(plat::Event& e);
    void addstorage(const plat::ClipPtr& item, int n);
    int getfreespace();
    void placeobj(const plat::ClipPtr& item);
    void move_inv();
    void removeItem(int n);               // item removal: hidden, slot emptied, compaction
    void freefun1();
    void freefun2();
    void freefun(const std::string& name);

    // ---- paging
    void movenext_inv(plat::Event& e);
    void moveprev_inv(plat::Event& e);
    void checkout();

    // ---- selection and close-up panels
    void selectfn(plat::Event& e);
    plat::ClipPtr dummy() const { return ref("dummy"); }
    void clearHighlights();
    void openPanel(const Panel& p);
    void closePanel(const Panel& p);      // the close handler of p

    // ---- use rules
    void hitfunction(plat::Event& e);
    void stagefix();

    // ---- the level's end
    void endfnn();
    void tweeningFunc();
    void finalTweeingFn33();
    void finish2ndLevel();

    // ---- steps of the tables, done with `scope` as the place child names are found in
    void run(const Step& s, plat::Clip& scope, plat::Clip* pressed = nullptr);
    void run(const Steps& steps, plat::Clip& scope, plat::Clip* pressed = nullptr);
    plat::ClipPtr find(plat::Clip& scope, const std::string& path) const;  // "a.b.c"
    void showBlocker(bool on);
    void showBack(bool on);

    // ---- timed runs of scene clips (see SceneClip). A step already scheduled comes due on the
    // level's clock and, its clip gone, does only its level part (runLeft); the frames after it
    // never come, so what they set and show comes true when the next scene shows, their jumps aside.
    void runStarted(SceneClip& clip, const ClipTable& table, int frame);
    void runEnded(SceneClip& clip);
    void finishLeftRuns();
    void runLeft(const Steps& steps);  // the steps that act on the level, none on the gone clip
    bool stands(const plat::Clip* c) const;  // c is on the stage, inside this level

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
    struct Run {
        plat::ClipWeak clip;
        const ClipTable* table;
        int frame;
    };
    std::vector<Run> runs_;
    void addPiece(plat::Event& e, int which);
    void useCounted(int which, plat::Clip* pressed);
};

}  // namespace engine
