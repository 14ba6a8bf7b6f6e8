/*
 * Makes the clip of a gun being loaded from one GunLoadRow, and tweens a notice in and out.
 * Presses lead from frame 1 to 2 and from the last landing to the final frame, where the gun can
 * be picked up. In between, a press on the target goes to the level's hitfunction, and each
 * stepFrame moves on to its landing by a timed step.
 */
#include "engine/gunload.h"

#include <map>

#include "engine/level.h"

namespace engine {

namespace {
constexpr plat::Point kNoticeIn{560.8, 313.1};
constexpr plat::Point kNoticeGone{560.8, 1129.1};

ClipTable build(const GunLoadRow& g) {
    ClipTable c{.className = g.className,
                .frames = {{.frame = 1, .arms = {armPress(g.openChild, {setFlag(g.openFlag)}, 2)}},
                           {.frame = 2, .arms = {armTarget(g.target)}}}};
    for (size_t i = 0; i < g.steps.size(); ++i) {
        const LoadStep& s = g.steps[i];
        Steps onStep;
        if (g.stepShowsBlocker) onStep.push_back(showBlocker());
        c.frames.push_back({.frame = s.stepFrame, .steps = onStep, .timed = {stepTo(s.landing)}});
        // With two steps, the first landing arms the target again and the second arms closeChild,
        // which leads to finalFrame.
        bool last = i + 1 == g.steps.size();
        Arm next = last ? armPress(g.closeChild, {setFlag(g.closeFlag)}, g.finalFrame) : armTarget(g.target);
        c.frames.push_back({.frame = s.landing, .steps = {setFlag(s.flag), hideBlocker()}, .arms = {next}});
    }
    Steps onFinal;
    if (g.finalHidesBlocker) onFinal.push_back(hideBlocker());
    c.frames.push_back({.frame = g.finalFrame, .steps = onFinal, .arms = {armPickup(g.loadedGun)}});
    return c;
}
}  // namespace

const ClipTable& gunLoadClip(const GunLoadRow& row) {
    // node-based, so the clips registered with a library keep their rows
    static std::map<std::string, ClipTable> built;
    // The class name alone is the key: a second row with the same className gets the table built
    // for the first.
    auto it = built.find(row.className);
    if (it == built.end()) it = built.emplace(row.className, build(row)).first;
    return it->second;
}

void registerGunLoad(plat::Library& library, const GunLoadRow& row) {
    const ClipTable* table = &gunLoadClip(row);
    library.registerClass(table->className, [table] { return std::make_shared<SceneClip>(*table); });
}

void showNoBullet(Level& level) {
    auto notice = level.child("no_bullet");
    if (!notice || !plat::Runtime::exists()) return;
    // The callback holds the notice weakly, so the second tween is skipped if the notice has gone
    // by then.
    plat::ClipWeak weak = notice;
    plat::TweenTo in;
    in.x = kNoticeIn.x;
    in.y = kNoticeIn.y;
    plat::rt().tweens.to(notice, 1, in, [weak] {
        auto n = weak.lock();
        if (!n || !plat::Runtime::exists()) return;
        plat::TweenTo gone;
        gone.x = kNoticeGone.x;
        gone.y = kNoticeGone.y;
        plat::rt().tweens.to(n, 2, gone);
    });
}

Step noBulletNotice() {
    return call([](Level& level, plat::Clip&) { showNoBullet(level); });
}

}  // namespace engine
