// The tables that make one level of the engine: scenes, hotspots, panels, use rules, counted items.
// A level writes them once as static data; the engine reads them and nothing else.
#pragma once

#include <string>
#include <vector>

#include "engine/bar.h"
#include "engine/cond.h"
#include "engine/step.h"
#include "platform/clip.h"

namespace engine {

// A jump hotspot: a press sends the level to one fixed scene. Its handler is keyed name + "fun".
struct Jump {
    std::string name{};  // "hita1"
    std::string target{};  // "s9"
    Cond hiddenOnce = Cond::never();  // hidden from entry once this holds ("opennumber")
};

// A set of hotspots on a hub scene: prefix + K sends the level to zoomarr[K].
struct Hotspots {
    std::string prefix = "hit";
    int count = 0;  // prefix1 .. prefix<count>
    std::vector<std::string> zoomarr{};  // indexed by K; entry 0 an empty placeholder
    std::vector<int> hiddenAtEntry{};  // hidden before the restores ("hit6" .. "hit16")
};

// One scene frame of the level. A row with an empty parent is a hub scene.
struct Scene {
    std::string label{};  // "bg1", "s1", ...
    std::string parent{};  // pushed on backArray at every entry
    std::vector<std::string> pickups{};  // to addfun; hidden once their picked flag is set
    std::vector<std::string> pieces1{};  // to addfun1; hidden once their piece flag k<P> is set
    std::vector<std::string> pieces2{};  // to addfun2; hidden once their piece flag l<P> is set
    std::vector<std::string> targets{};  // to hitfunction
    std::vector<Jump> jumps{};
    Steps restores{};  // in order; the last move of a clip decides
    // A zoom scene that is a second hub has hotspots of its own ("hitj" + K through "hitjfun").
    Hotspots hotspots{};
};

// What a close-up panel makes of its item's look when it closes.
struct Look {
    Cond when{};
    int frame = 1;
};

// A close-up panel: item `item` opens `panel` (while `opens` holds) instead of being selected.
struct Panel {
    int item = 0;
    std::string panel{};  // "panel1_mc"
    std::string close{};  // its close button, "close1"
    Cond opens{};  // always, or a step flag ("ph10")
    std::vector<Look> looks{};  // the item clip's frame at close, tested in order
    Cond taken = Cond::never();  // the content is taken: the item leaves the bar once
    std::string guard{};  // the once guard of that removal ("a8")
    // A step of this panel's own, right after the closing tween has started.
    void (*afterClose)(Level& level) = nullptr;
    // Level 1's panels differ from the others' in these: their blocker, a close acting on the
    // press, the selection kept through opening and closing, the panel's frame 1 again at close.
    std::string blocker = "panel_stop";  // shown behind the open panel
    plat::Ev closeOn = plat::Ev::Click;
    bool keepsSelection = false;
    bool backToFrame1 = false;
    void (*afterOpen)(Level& level) = nullptr;  // a step of its own, once the panel is opening
};

// A use rule: the selected item `item` on target `target` while `extra` holds.
struct UseRule {
    int item = 0;
    int target = 0;
    Cond extra{};
    Steps effect{};
};

// A counted item: several pieces under one item clip with a count.
struct CountedItem {
    int item = 0;  // the item clip obj<item>
    char pieceLetter = 'k';  // piece flags k<P> (first) or l<P> (second)
    std::string counter{};  // "ggcout" / "gcout"
    std::string complete{};  // "ggvar" / "gvvar"
    int threshold = 0;
    std::string textField{};  // child of the item clip showing the count ("wood_txt")
    int lowestPiece = 0, highestPiece = 0;  // piece flags set only for P in range; 0, 0: any P
    int target = 0;  // the use target's number
    std::string useFlag{};  // "use15"
    std::string targetClip{};  // moved one frame on at each use ("knifecup", "panel2_mc.gunload")
    bool showBlocker = false;  // levels 4 and 5: the target clip's step hides it again
    bool hideTargetAtZero = false;
    // A step of this item's own after the count is written (level 3's hole pop-up test).
    void (*afterUse)(Level& level) = nullptr;
};

// An item-removal handler (freefun1, freefun2): item leaves the bar once, while `when` holds.
struct FreeFun {
    std::string name{};  // "freefun1"
    int item = 0;
    Cond when{};
    std::string guard{};  // "fr1"
};

// The numbered flag families every level has, false from its creation: n<K> (item K picked up),
// use<K> (a use rule done), ph<K> (a step of a scene clip). A row may name no flag beyond them.
struct FlagFamily {
    const char* prefix;
    int last;
};
inline constexpr FlagFamily kFlagFamilies[] = {{"n", 40}, {"use", 40}, {"ph", 50}};

// Everything that makes one of levels 2 to 5. Level 1 gives only its number, items and panels and
// the names its clip has for the bar, the panel flag and the back stack.
struct LevelParams {
    // tId<number>, timerFunc<number>, scoreFunc<number>; the last level's end is another
    // (shell/levelcount.h)
    int number = 2;
    int sceneFrames = 1;  // a frame script is registered on each
    int itemCount = 0;  // obj1 .. obj<itemCount>
    Hotspots hub{};  // on "bg1" (frame 1)
    std::vector<Scene> scenes{};  // the hub "bg1" and every zoom scene, by label
    std::vector<Panel> panels{};  // tested by selectfn in this order
    std::vector<UseRule> rules{};  // tested by hitfunction in this order
    std::vector<CountedItem> counted{};  // 0 to 2: first, second
    std::vector<FreeFun> freeFuns{};
    // The selection lights the item alone, not its slot, and a panel's close clears only the glow
    // of the item it shows again (level 4).
    bool itemGlowOnly = false;
    // The level's own named flags (false) and counters (0), there from its creation like the
    // numbered families, so that each reads the same before and after the step that sets it.
    std::vector<std::string> ownFlags{};
    std::vector<std::string> ownCounters{};
    BarNames bar{};  // the bar and its page buttons, as the level's clip names them
    BarLayout barLayout{};  // its slots, pages and the looks of its page buttons
    std::string panelFlag = "panelvar1";  // a close-up panel is open
    std::string backStackField = "backArray";  // the field that reads the back stack's depth
    std::string traceName = "level";  // a step's missing child is traced as "<traceName>: no ..."
};

}  // namespace engine
