// One step of a restore, a use rule's effect or a scene clip's frame, as a table row. The kinds
// (Do), what each does (Level::run) and what each still does once its clip has left with its scene
// (leftPart) are written side by side: step.cpp holds both switches, with no default, and the
// engine builds with -Werror=switch, so a new kind that one of them forgets does not build.
//
// A child name is looked up from the step's scope: the level for scene restores and use rules
// (scene children stand on the level; "panel1_mc.light1" reaches into a panel), the clip itself for
// a scene clip's frames. Every step may carry a condition; it is skipped while that does not hold.
#pragma once

#include <string>
#include <vector>

#include "engine/cond.h"

namespace plat {
class Clip;
}

namespace engine {

class Level;

enum class Do {
    SetFlag,  // name = true on the level
    ClearFlag,  // name = false on the level
    Hide,  // child `name` hidden
    Show,  // child `name` shown
    NoPress,  // child `name` and its children take no presses
    Frame,  // child `name` to frame n (its script runs)
    NextFrame,  // child `name` one frame on
    FullAlpha,  // child `name` at full alpha (its authored look is dimmed)
    ShowBlocker,  // the level's stop_mc
    HideBlocker,
    ShowBack,  // the level's backbtn
    HideBack,
    HideOptions,  // the root's options button
    ShowItem,  // item clip "obj" + n shown in the bar (its slot is untouched)
    HideItem,  // item clip "obj" + n hidden, its slot stays taken
    ItemShownIf,  // item clip "obj" + n shown while `test` holds, hidden otherwise
    RemoveItem,  // item n leaves the bar; with a guard, only once (the guard is set)
    InterAd,  // the root's interAdFun
    HideTarget,  // the use target that was pressed
    Goto,  // the level to the scene label `name`
    EndLevel,  // the level's ending step endfnn, 400 ms later
    UseCounted,  // the use of counted item n (1 first, 2 second of the level)
    Call,  // fn, for a step that no other does
};

// What a step of a scene clip's run still does once its clip has gone with its scene.
enum class Left {
    Dropped,  // the clip's own: nothing once the clip is gone
    Due,      // asks of the level or the host: done by a step already scheduled when it comes due
    Kept,     // leaves state on the level: done when due, and by the frames that never come
};
Left leftPart(Do what);

struct Step {
    Do what = Do::SetFlag;
    std::string name{};
    int n = 0;
    std::string guard{};  // RemoveItem: once guard
    Cond when{};
    Cond test{};  // ItemShownIf
    // Call: self is the clip whose frame runs the step (the level for restores and rules).
    void (*fn)(Level& level, plat::Clip& self) = nullptr;

    // The same step, done only while c holds (and any condition it had).
    Step only(Cond c) const;
};

// Builders, so that tables read like the design.
Step setFlag(std::string flag);
Step clearFlag(std::string flag);
Step hide(std::string child);
Step show(std::string child);
Step noPress(std::string child);
Step toFrame(std::string child, int frame);
Step nextFrame(std::string child);
Step fullAlpha(std::string child);
Step showBlocker();
Step hideBlocker();
Step showBack();
Step hideBack();
Step hideOptions();
Step showItem(int item);
Step hideItem(int item);
// Shown while c holds, hidden otherwise ("item 11 comes back unless use14").
Step itemShownIf(int item, Cond c);
Step removeItem(int item, std::string guard = {});
Step interAd();
Step hideTarget();
Step gotoScene(std::string label);
Step endLevel();
Step useCounted(int which);
Step call(void (*fn)(Level&, plat::Clip&));

using Steps = std::vector<Step>;

// Tables joined: the steps of b after those of a.
Steps operator+(Steps a, const Steps& b);
// Every step of s, done only while c holds.
Steps when(const Cond& c, const Steps& s);

}  // namespace engine
