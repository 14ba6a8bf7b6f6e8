// A level of the game opened on the game's own assets and shell, as the level screen makes it, with
// the few moves its tests make: wait, find, show a scene, set flags, press as a finger would.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/level.h"
#include "tests/unit/finger.h"
#include "tests/unit/game_boot.h"
#include "shell/mainclass.h"

// The items whose clips show on slot k of the bar: shown, and standing where the slot stands.
inline std::vector<int> itemsShownOn(const engine::Level& level, int k) {
    std::vector<int> shown;
    auto s = level.slot(k);
    if (!s) return shown;
    for (int n = 1; n <= level.levelParams().itemCount; ++n)
        if (auto it = level.item(n); it && it->visible && it->x == s->x && it->y == s->y) shown.push_back(n);
    return shown;
}

// The root sent to the level screen for level n: the level it made, once the creation delay and
// the start 0 ms after the hub's script have run; null when no such level was made.
template <class L>
std::shared_ptr<L> enterLevel(plat::Runtime& rt, int n) {
    auto* root = shell::Mainclass::instance();
    if (!root) return nullptr;
    root->lev = n;
    rt.root->gotoAndStop("addlevel");
    rt.advanceMs(10);
    auto level = std::dynamic_pointer_cast<L>(root->bgClip);
    rt.advanceMs(0);
    return level;
}

template <class L>
struct LevelOnStage : ::testing::Test {
    std::unique_ptr<plat::Runtime> rt;
    std::shared_ptr<L> level;

    // A fresh game on level n: its draws fixed at `draw`, or seeded with `seed`.
    void open(int n, std::optional<double> draw, uint64_t seed = 1) {
        level.reset();
        rt.reset();  // one runtime at a time
        rt = testgame::boot({.fixedDraw = draw, .seed = seed});
        level = enterLevel<L>(*rt, n);
        ASSERT_TRUE(level);
    }
    void TearDown() override {
        level.reset();
        rt.reset();
    }

    void wait(double ms) { rt->advanceMs(ms); }
    plat::ClipPtr at(const std::string& path) const { return level->find(*level, path); }
    void go(const std::string& label) { level->showScene(label); }
    void set(std::initializer_list<const char*> flags) {
        for (auto* f : flags) level->setFlag(f, true);
    }
    bool press(const plat::ClipPtr& c) { return finger::press(*rt->stage, c); }
    bool press(const std::string& path) { return press(at(path)); }
    // The back button pressed twice, from a zoom scene two below the room: the room shows.
    void backTwiceToTheRoom() {
        ASSERT_TRUE(press("backbtn"));
        ASSERT_TRUE(press("backbtn"));
        ASSERT_EQ(level->currentLabel(), "bg1");
    }
    // The scene shown now stays until ms have passed; then the level shows `then`.
    void expectSceneAfter(double ms, const std::string& then) {
        std::string now = level->currentLabel();
        wait(ms - 1);
        EXPECT_EQ(level->currentLabel(), now);
        wait(1);
        EXPECT_EQ(level->currentLabel(), then);
    }
    // Item n put in the bar as a pick-up puts it there (a counted item: its first piece).
    void hold(int n) {
        level->addstorage(level->item(n), n);
        level->move_inv();
    }
};
