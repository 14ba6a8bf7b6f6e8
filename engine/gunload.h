// The gun-loading clip and the no-bullet notice, shared by levels 3 and 5.
//
// The gun-loading clip sits in the gun's close-up panel: a press opens the gun, each bullet used on
// its target moves the clip one frame on to a step frame, which lands 300 ms later on the next
// frame; the last landing frame arms the closing press, and the final frame offers the loaded gun.
// Each level that has one holds its row beside its scene clips; the row is turned into a scene clip of the engine
// (engine/clips.h), so the clip wires its own children on every frame it shows.
//
//   engine::registerGunLoad(library, gunLoad);   // the level's row
//
// The no-bullet notice: the level's child `no_bullet` slides to (560.8, 313.1) in 1 s and, when that
// slide completes, to (560.8, 1129.1) in 2 s. A use rule shows it with the step noBulletNotice(); it
// sets no flag and shows no blocker. A showing that starts while an earlier one runs takes over from
// where the notice stands.
#pragma once

#include <string>
#include <vector>

#include "engine/clips.h"
#include "engine/step.h"
#include "platform/runtime.h"

namespace engine {

class Level;

// One bullet: the rule moves the clip onto `stepFrame`, which lands on `landing` 300 ms later.
struct LoadStep {
    int stepFrame = 0;
    int landing = 0;
    std::string flag{};  // set by the landing frame
};

struct GunLoadRow {
    std::string className{};  // the clip's symbol ("rfgt5ry_971")
    std::string openChild{};  // frame 1: its press sets openFlag and shows frame 2
    std::string openFlag{};
    std::string target{};  // the bullets' use target, armed on frame 2 and on every landing but the last
    std::vector<LoadStep> steps{};  // in loading order; the last one lands on the closing frame
    bool stepShowsBlocker = true;  // level 3: the step frame shows stop_mc; level 5: the rule does
    std::string closeChild{};  // armed on the last landing: its press sets closeFlag, shows finalFrame
    std::string closeFlag{};
    int finalFrame = 0;
    std::string loadedGun{};  // the pick-up object on the final frame (addfun; hidden once taken)
    bool finalHidesBlocker = false;  // level 5's final frame hides stop_mc as well
};

// The scene clip that a row makes (built once, kept for the library's life).
const ClipTable& gunLoadClip(const GunLoadRow& row);

// Registers the gun-loading clip of a row (a level's static row, which outlives the library).
void registerGunLoad(plat::Library& library, const GunLoadRow& row);

// The no-bullet notice on `level`'s child no_bullet; nothing when the level has none.
void showNoBullet(Level& level);
// The same as a step of a use rule's effect.
Step noBulletNotice();

}  // namespace engine
