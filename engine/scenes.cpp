// Scenes and navigation: the frame script of each scene (a hub's and a zoom scene's), what it
// wires and restores, the hotspots, the back stack and the level's start on its hub.
#include "engine/level.h"

#include "nature/names.h"

namespace engine {

namespace {
using nature::str;
}  // namespace

void Level::sceneScript(const Scene& scene) {
    // Left runs are settled first because they can set flags, and restore reads flags to decide
    // what stays hidden.
    runs_.finishLeft(*this);
    if (scene.parent.empty()) hubScript(scene);
    else zoomScript(scene);
}

void Level::hubScript(const Scene& scene) {
    stop();
    // startGame runs after this script, never inside it
    later(0, [this] { startGame(); });
    if (auto b = child(params_.bar.next)) b->on(plat::Ev::Press, this, "movenext_inv", [this](plat::Event& e) { movenext_inv(e); });
    if (auto b = child(params_.bar.prev)) b->on(plat::Ev::Press, this, "moveprev_inv", [this](plat::Event& e) { moveprev_inv(e); });
    const Hotspots& h = params_.hub;
    for (int k : h.hiddenAtEntry)
        if (auto c = child(h.prefix + str(k))) c->visible = false;
    // Hotspots hidden just above are wired too, so making one visible later is enough to bring it
    // into use.
    for (int k = 1; k <= h.count; ++k) {
        auto c = child(h.prefix + str(k));
        if (!c) continue;
        c->buttonMode = true;
        c->on(plat::Ev::Press, this, "hitfun", [this](plat::Event& e) { hitfun(e); });
    }
    wireScene(scene);
    restore(scene);
}

void Level::zoomScript(const Scene& scene) {
    stop();
    // Pushed on every entry, a return by the back button included, so the top is this scene's
    // parent however it was reached. With hub A, zoom B under A and zoom C under B, going A, B, C
    // leaves A, B; back pops B, and B's script pushes A again, leaving A, A.
    backArray.push_back(scene.parent);
    if (auto b = child("backbtn")) {
        b->buttonMode = true;
        b->on(plat::Ev::Press, this, "backfun", [this](plat::Event& e) { backfun(e); });
    }
    wireScene(scene);
    restore(scene);
}

void Level::wireScene(const Scene& scene) {
    auto wire = [this](const std::string& name, const char* handler, void (Level::*fn)(plat::Event&)) {
        auto c = child(name);
        if (!c) return;
        c->buttonMode = true;
        c->on(plat::Ev::Press, this, handler, [this, fn](plat::Event& e) { (this->*fn)(e); });
    };
    for (auto& n : scene.pickups) wire(n, "addfun", &Level::addfun);
    for (auto& n : scene.pieces1) wire(n, "addfun1", &Level::addfun1);
    for (auto& n : scene.pieces2) wire(n, "addfun2", &Level::addfun2);
    for (auto& n : scene.targets) wire(n, "hitfunction", &Level::hitfunction);
    // The press handler keeps this pointer, so the scene's row must stay in place for as long as
    // the button can be pressed.
    const Hotspots* set = &scene.hotspots;
    for (int k = 1; k <= set->count; ++k) {
        auto c = child(set->prefix + str(k));
        if (!c) continue;
        c->buttonMode = true;
        c->on(plat::Ev::Press, this, set->prefix + "fun", [this, set](plat::Event& e) { hotspotPress(*set, e); });
    }
    for (auto& j : scene.jumps) {
        auto c = child(j.name);
        if (!c) continue;
        c->buttonMode = true;
        std::string target = j.target;
        c->on(plat::Ev::Press, this, j.name + "fun", [this, target](plat::Event&) { showScene(target); });
    }
}

void Level::restore(const Scene& scene) {
    for (int k : scene.hotspots.hiddenAtEntry)
        if (auto c = child(scene.hotspots.prefix + str(k))) c->visible = false;
    auto hideIf = [this](const std::string& name, const std::string& f) {
        if (!flag(f)) return;
        if (auto c = child(name)) c->visible = false;
    };
    // A pick-up whose name ends in 12 stays hidden once n12 is set, the flag addfun raises for
    // numbers from 1 to itemCount.
    for (auto& n : scene.pickups) hideIf(n, "n" + str(nature::trailingNumber(n)));
    for (auto& n : scene.pieces1) hideIf(n, "k" + str(nature::trailingNumber(n)));
    for (auto& n : scene.pieces2) hideIf(n, "l" + str(nature::trailingNumber(n)));
    for (auto& j : scene.jumps)
        if (j.hiddenOnce(*this))
            if (auto c = child(j.name)) c->visible = false;
    // Run last, so a step that changes visibility overrides the hiding above.
    run(scene.restores, *this);
}

// Runs after each hub entry: the lines down to the gameStart check repeat every time, while the
// set-up below them is skipped as long as that flag is set.
void Level::startGame() {
    showBlocker(false);
    onStartGame();
    host()->shade(false);
    if (flag("gameStart")) return;
    host()->startLevelTimer(params_.number);
    clearHighlights();
    if (auto c = child("panel_stop")) c->visible = false;
    setRef("dummy", nullptr);
    homeSlots(inventory(), params_.barLayout, xpos, ypos);
    setFlag("gameStart", true);
    for (int n = 1; n <= params_.itemCount; ++n) {
        auto it = item(n);
        if (!it) continue;
        it->buttonMode = true;
        it->on(plat::Ev::Press, this, "selectfn", [this](plat::Event& e) { selectfn(e); });
    }
    onFirstStart();
}

void Level::hitfun(plat::Event& e) {
    auto* c = e.currentTarget;
    if (!c) return;
    const Hotspots& h = params_.hub;
    int k = nature::trailingNumber(c->name());
    // Called before the range check, so the hook also sees presses on hotspots that lead nowhere.
    onHitfun(e);
    // zoomarr is indexed by hotspot number with entry 0 unused: four entries serve hotspots 1 to
    // 3, and an empty label leads nowhere.
    if (k <= 0 || k >= static_cast<int>(h.zoomarr.size()) || h.zoomarr[k].empty()) return;
    showScene(h.zoomarr[k]);
}

void Level::hotspotPress(const Hotspots& set, plat::Event& e) {
    auto* c = e.currentTarget;
    if (!c) return;
    int k = nature::trailingNumber(c->name());
    if (k <= 0 || k >= static_cast<int>(set.zoomarr.size()) || set.zoomarr[k].empty()) return;
    showScene(set.zoomarr[k]);
}

void Level::backfun(plat::Event&) {
    onBackfun();
    if (backArray.empty()) return;
    // Copied and popped before the jump, as the next scene's script may push onto the same stack.
    std::string label = backArray.back();
    backArray.pop_back();
    showScene(label);
}

void Level::showScene(const std::string& label) { gotoAndStop(label); }

const Scene* Level::sceneOf(const std::string& label) const {
    // Frames without a label get no scene, so construct's script only settles left runs and stops
    // there.
    if (label.empty()) return nullptr;
    for (auto& s : params_.scenes)
        if (s.label == label) return &s;
    return nullptr;
}

const Scene* Level::sceneShown() const { return sceneOf(currentLabel()); }

}  // namespace engine
