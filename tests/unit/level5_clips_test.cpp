// Level 5's own behaviours, on the game's own assets and shell: the men and axemen who walk in by
// themselves and lead on only as a group, the gate and the firehole handing their run to each
// other, the hub's hotspots setting the groups back, and the pick-ups that move the hub's clips.
// Each test enters the level as a player would and then sets the flags of the state it needs.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "levels/level5/level5.h"
#include "tests/unit/finger.h"
#include "tests/unit/game_boot.h"
#include "tests/unit/level_fixture.h"

namespace {

using plat::ClipPtr;

class Level5 : public ::testing::Test {
protected:
    void SetUp() override {
        rt = testgame::boot();
        for (int k = 0; k < 100; ++k) rt->renderFrame();
        rt->advanceMs(1000);
        ASSERT_TRUE(press(rt->root->child("play_btn")));
        ClipPtr tile = findBelow(rt->root, "levl5");
        ASSERT_TRUE(press(tile));
        rt->advanceMs(20);
        ASSERT_TRUE(level());
        ASSERT_EQ(level()->currentLabel(), "bg1");
    }
    void TearDown() override { rt.reset(); }

    level5::level5* level() const {
        auto v = rt->root->field("bgClip");
        auto* p = v ? std::get_if<ClipPtr>(&*v) : nullptr;
        auto* l = p ? dynamic_cast<level5::level5*>(p->get()) : nullptr;
        return l && l->onStage() ? l : nullptr;
    }
    static ClipPtr findBelow(const ClipPtr& c, const std::string& name) {
        for (auto& k : c->children()) {
            if (k->name() == name) return k;
            if (auto f = findBelow(k, name)) return f;
        }
        return nullptr;
    }
    bool press(const ClipPtr& c) { return finger::press(*rt->stage, c); }
    void set(std::initializer_list<const char*> flags) {
        for (const char* f : flags) level()->setFlag(f, true);
    }
    // Shows the hub again from a zoom scene, as the back button would.
    void enterHub() {
        level()->showScene("s5");
        level()->showScene("bg1");
        rt->advanceMs(0);
    }
    ClipPtr at(const std::string& path) { return level()->find(*level(), path); }
    int frameOf(const std::string& path) {
        auto c = at(path);
        return c ? c->currentFrame() : -1;
    }

    std::unique_ptr<plat::Runtime> rt;
};

// The men come in by themselves, wait on frame 49 with their target, and after their use lead on
// only once the whole group is used; the first two arm their link at the next entry of the hub.
TEST_F(Level5, TheMenWalkInByThemselvesAndLeadOnAsAGroup) {
    set({"use4", "n6", "use5"});
    enterHub();
    ASSERT_EQ(frameOf("threeman"), 2);
    ClipPtr man1 = at("threeman.man1");
    ASSERT_TRUE(man1);
    EXPECT_EQ(man1->currentFrame(), 1);
    EXPECT_TRUE(man1->isPlaying());
    rt->advanceMs(1000);
    EXPECT_GT(man1->currentFrame(), 1);
    EXPECT_LT(man1->currentFrame(), 49);
    EXPECT_FALSE(level()->flag("ph15"));
    rt->advanceMs(1000);
    EXPECT_EQ(man1->currentFrame(), 49);
    EXPECT_FALSE(man1->isPlaying());
    EXPECT_TRUE(level()->flag("ph15"));
    EXPECT_TRUE(level()->flag("ph16"));
    EXPECT_TRUE(level()->flag("ph17"));
    rt->advanceMs(3000);
    EXPECT_EQ(man1->currentFrame(), 49) << "the man walks on past his arrival";

    // two used men rest on their last frame without a link
    set({"use8", "use9"});
    level()->run(engine::toFrame("threeman.man1", 53), *level());
    level()->run(engine::toFrame("threeman.man2", 53), *level());
    ASSERT_TRUE(press(at("threeman.man1.mans1zoom")));
    EXPECT_EQ(level()->currentLabel(), "bg1");
    // the third reaches his last frame with the group complete: his link alone leads on
    set({"use10"});
    level()->run(engine::toFrame("threeman.man3", 50), *level());
    rt->advanceMs(600);
    ASSERT_EQ(frameOf("threeman.man3"), 52);
    ASSERT_TRUE(press(at("threeman.man2.mans2zoom")));
    EXPECT_EQ(level()->currentLabel(), "bg1");
    ASSERT_TRUE(press(at("threeman.man3.mans3zoom")));
    EXPECT_EQ(level()->currentLabel(), "s6");
    // from the next entry of the hub every man leads on
    for (const char* link : {"threeman.man1.mans1zoom", "threeman.man2.mans2zoom"}) {
        SCOPED_TRACE(link);
        level()->showScene("bg1");
        ASSERT_TRUE(press(at(link)));
        EXPECT_EQ(level()->currentLabel(), "s6");
    }
}

// A hotspot press on the hub sends the members of a shown group back to their first frame,
// stopped, before the zoom scene shows.
TEST_F(Level5, AHotspotSetsTheShownGroupsBack) {
    struct Case {
        const char* name;
        std::vector<const char*> flags;
        const char* group;
        int shownFrame;  // the group's clip frame on which its members are reset
    };
    const std::vector<Case> cases = {
        {"the men", {"use4", "n6", "use5", "ph15", "ph16", "ph17"}, "threeman", 2},
        {"the axemen", {"use5", "n12", "n13", "n14", "ph18", "ph26", "ph27", "ph28"}, "holeman", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level()->showScene("s5");
        for (const char* f : c.flags) level()->setFlag(f, true);
        enterHub();
        ASSERT_EQ(frameOf(c.group), c.shownFrame);
        const std::string prefix = std::string(c.group) + (c.shownFrame == 2 ? ".man" : ".axeman");
        std::vector<ClipPtr> members;
        for (int k = 1; k <= 3; ++k) members.push_back(at(prefix + std::to_string(k)));
        for (auto& m : members) {
            ASSERT_TRUE(m);
            EXPECT_EQ(m->currentFrame(), 49);
        }
        ASSERT_TRUE(press(level()->child("hit8")));
        EXPECT_EQ(level()->currentLabel(), "s5");
        for (auto& m : members) {
            EXPECT_EQ(m->currentFrame(), 1);
            EXPECT_FALSE(m->isPlaying());
        }
    }
}

// Item 27 on the gate: the gate runs, hands over to the firehole once, and rests open; the
// firehole's run ends on frame 22 with ph29. Entering the hub again replays nothing.
TEST_F(Level5, TheGateAndTheFireholeHandTheRunToEachOther) {
    set({"n19", "n20", "n21", "n22", "use19", "n26", "use20", "use21"});
    enterHub();
    ASSERT_EQ(frameOf("firehole"), 25);
    auto gate = at("escapegate");
    auto fire = at("firehole");
    auto blocker = level()->child("stop_mc");
    gate->gotoAndStop(2);
    EXPECT_TRUE(level()->flag("ph30"));
    EXPECT_TRUE(blocker->visible);
    // frame, blocker and flags as the run goes, every 300 ms
    struct Beat {
        double after;
        int gateFrame, fireFrame;
        bool blocked;
    };
    const std::vector<Beat> beats = {
        {1500, 7, 25, false},  // the gate opened: one step to its hand-over
        {300, 8, 18, true},    // the firehole takes over at once
        {300, 8, 19, false},
        {300, 9, 19, false},   // the gate's turn
        {300, 9, 20, true},    // and the firehole's last run
        {300, 9, 21, true},
        {300, 9, 22, false},
    };
    for (size_t i = 0; i < beats.size(); ++i) {
        SCOPED_TRACE("beat " + std::to_string(i));
        rt->advanceMs(beats[i].after);
        EXPECT_EQ(gate->currentFrame(), beats[i].gateFrame);
        EXPECT_EQ(fire->currentFrame(), beats[i].fireFrame);
        EXPECT_EQ(blocker->visible, beats[i].blocked);
    }
    EXPECT_TRUE(level()->flag("phx1"));
    EXPECT_TRUE(level()->flag("phx2"));
    EXPECT_TRUE(level()->flag("ph29"));
    rt->advanceMs(3000);
    EXPECT_EQ(fire->currentFrame(), 22);

    set({"use22"});
    enterHub();
    EXPECT_EQ(frameOf("escapegate"), 10);
    EXPECT_EQ(frameOf("firehole"), 22);
    rt->advanceMs(2000);
    EXPECT_EQ(frameOf("firehole"), 22) << "the hand-over ran again";
    EXPECT_FALSE(level()->child("stop_mc")->visible);
}

// The hub left before the gate's hand-over: the next entry runs it; left in the middle of the
// firehole's part: the run counts as done and nothing replays.
TEST_F(Level5, LeavingTheHubDuringTheHandOver) {
    set({"n19", "n20", "n21", "n22", "use19", "n26", "use20", "use21"});
    enterHub();
    at("escapegate")->gotoAndStop(2);
    rt->advanceMs(1500);
    ASSERT_EQ(frameOf("escapegate"), 7);
    // before the gate's step to its hand-over
    ASSERT_TRUE(press(level()->child("hit8")));
    ASSERT_EQ(level()->currentLabel(), "s5");
    rt->advanceMs(1000);
    EXPECT_FALSE(level()->flag("phx2"));
    set({"use22"});
    enterHub();
    // the gate passes on to its hand-over at once on entry
    EXPECT_TRUE(level()->flag("phx2"));
    rt->renderFrame();
    EXPECT_EQ(frameOf("firehole"), 18);
    rt->advanceMs(300);
    ASSERT_EQ(frameOf("firehole"), 19);
    EXPECT_FALSE(level()->flag("ph29"));
    // in the middle of the firehole's part
    ASSERT_TRUE(press(level()->child("hit8")));
    EXPECT_TRUE(level()->flag("ph29"));
    enterHub();
    EXPECT_EQ(frameOf("escapegate"), 10);
    EXPECT_EQ(frameOf("firehole"), 22);
    rt->advanceMs(1000);
    EXPECT_EQ(frameOf("firehole"), 22);
    EXPECT_FALSE(level()->child("stop_mc")->visible);
}

// The three pick-up triggers: each acts once, the last two only on the hub.
TEST_F(Level5, PickUpsMoveTheHubsClipsOnce) {
    // a pick-up of item n where the player stands now
    auto pickUp = [&](int n) {
        auto c = std::make_shared<plat::Clip>();
        c->setName("object" + std::to_string(n));
        level()->addChild(c);
        plat::Event e{plat::Ev::Press, c.get(), c.get()};
        level()->addfun(e);
        level()->removeChild(c.get());
    };
    auto holds = [&](int n) {
        auto s = level()->slot(static_cast<int>(level()->item(n)->num("refid")));
        return s && s->num("objId") == n;
    };
    // item 6 readies brainman once; a later pick-up beside it leaves brainman where it is
    set({"use4"});
    level()->showScene("s3");
    ASSERT_EQ(frameOf("brainman"), 7);
    ASSERT_TRUE(press(at("brainman.object6")));
    EXPECT_TRUE(level()->flag("ph5"));
    EXPECT_EQ(frameOf("brainman"), 8);
    EXPECT_TRUE(holds(6));
    level()->run(engine::toFrame("brainman", 12), *level());
    pickUp(4);
    EXPECT_EQ(frameOf("brainman"), 12);
    EXPECT_TRUE(holds(4));

    // after brainman's way opened, a pick-up away from the hub leaves the men alone
    set({"use5"});
    level()->showScene("s5");
    ASSERT_TRUE(press(at("object9")));
    EXPECT_FALSE(level()->flag("phm"));
    // item 26 on the hub: the firehole rests on frame 7, and the men's guard goes too
    set({"n19", "n20", "n21", "n22", "use19"});
    enterHub();
    ASSERT_EQ(frameOf("firehole"), 6);
    ASSERT_TRUE(press(at("firehole.object26")));
    EXPECT_TRUE(level()->flag("phm"));
    EXPECT_TRUE(level()->flag("phm1"));
    EXPECT_EQ(frameOf("firehole"), 7);
    EXPECT_TRUE(holds(26));
    // later pick-ups on the hub find both guards set
    level()->run(engine::toFrame("firehole", 14), *level());
    level()->run(engine::toFrame("threeman", 1), *level());
    pickUp(15);
    EXPECT_EQ(frameOf("firehole"), 14);
    EXPECT_EQ(frameOf("threeman"), 1);
    EXPECT_TRUE(holds(15));
}

// Panel 2's close: the box in item 9 follows the bullets taken, at every close.
TEST_F(Level5, TheBulletBoxLookHidesWhatIsTakenAtEveryClose) {
    set({"n9"});
    auto item9 = level()->item(9);
    level()->addstorage(item9, 9);
    level()->move_inv();
    auto openAndClose = [&](std::initializer_list<const char*> take) {
        ASSERT_TRUE(press(item9));
        rt->advanceMs(1000);
        for (const char* b : take) ASSERT_TRUE(press(at(std::string("panel2_mc.bulletbox.") + b))) << b;
        ASSERT_TRUE(press(at("panel2_mc.close2")));
        rt->advanceMs(1000);
    };
    // before the knife the box stays shut in the bar
    openAndClose({});
    EXPECT_EQ(item9->child("boxx")->currentFrame(), 1);
    set({"use6"});
    at("panel2_mc.bulletbox")->gotoAndStop(4);
    openAndClose({});
    auto boxx = item9->child("boxx");
    EXPECT_EQ(boxx->currentFrame(), 4);
    for (const char* b : {"bullet10", "bullet11", "bullet12"}) EXPECT_TRUE(boxx->child(b)->visible) << b;
    openAndClose({"bullet11"});
    EXPECT_FALSE(boxx->child("bullet11")->visible);
    EXPECT_TRUE(boxx->child("bullet10")->visible);
    EXPECT_TRUE(item9->visible);
    openAndClose({"bullet10"});
    EXPECT_FALSE(boxx->child("bullet10")->visible);
    EXPECT_TRUE(boxx->child("bullet12")->visible);
    openAndClose({"bullet12"});
    EXPECT_FALSE(item9->visible);
    EXPECT_TRUE(level()->flag("a10"));
}

// Item 22's panel opened in the 300 ms between the shape lock's solve and its exit step: the exit
// step takes item 22 out of the bar under the open panel, and the close must leave it out. Its slot
// then shows the next item that lands on it alone: item 23 from the symbol, or the item behind 22
// that the compaction moves in.
struct ClueCase {
    const char* name;
    std::vector<int> bar;  // in the order picked up
    int lander;            // the item that ends on item 22's slot
};

void PrintTo(const ClueCase& c, std::ostream* os) { *os << c.name; }

class Level5ClueTaken : public Level5, public ::testing::WithParamInterface<ClueCase> {};

TEST_P(Level5ClueTaken, WhileItsPanelIsOpenItStaysGoneAfterTheClose) {
    const ClueCase& c = GetParam();
    set({"n19", "n20", "n21", "n22", "ph21"});
    for (int n : c.bar) {
        level()->addstorage(level()->item(n), n);
        level()->move_inv();
    }
    const int k = static_cast<int>(level()->item(22)->num("refid"));
    level()->showScene("s13");
    ASSERT_TRUE(press(at("hita1")));
    ASSERT_EQ(level()->currentLabel(), "s14");
    rt->advanceMs(300);
    for (auto [dial, presses] : {std::pair{1, 4}, {2, 2}, {3, 3}, {4, 1}})
        for (int p = 0; p < presses; ++p) ASSERT_TRUE(press(at("puzzlee1.z" + std::to_string(dial))));
    ASSERT_FALSE(level()->flag("openshape"));
    ASSERT_TRUE(press(level()->item(22)));
    ASSERT_TRUE(level()->flag("panelvar1"));
    rt->advanceMs(300);
    ASSERT_TRUE(level()->flag("fr1"));
    ASSERT_EQ(level()->currentLabel(), "s13");
    rt->advanceMs(1000);
    ASSERT_TRUE(press(at("panel4_mc.close4")));
    rt->advanceMs(1000);
    EXPECT_FALSE(level()->flag("panelvar1"));
    EXPECT_FALSE(level()->item(22)->visible);
    ASSERT_TRUE(press(at("pluessymbol.object23")));
    EXPECT_EQ(level()->slot(k)->num("objId"), c.lander);
    EXPECT_EQ(itemsShownOn(*level(), k), std::vector<int>{c.lander});
    // and so it stays once the scene is left
    level()->showScene("bg1");
    rt->advanceMs(2000);
    EXPECT_FALSE(level()->item(22)->visible);
    EXPECT_EQ(itemsShownOn(*level(), k), std::vector<int>{c.lander});
}

INSTANTIATE_TEST_SUITE_P(Level5, Level5ClueTaken,
                         ::testing::Values(ClueCase{"item22Last", {19, 20, 21, 22}, 23},
                                           ClueCase{"anItemBehindItem22", {22, 19}, 19}),
                         [](const ::testing::TestParamInfo<ClueCase>& i) { return std::string(i.param.name); });

// The hand lock's return to the washbasin is the level's: 700 ms after item 15 the level shows "s8",
// where the basin gives its key, even when the level was sent elsewhere meanwhile.
TEST_F(Level5, TheHandLocksReturnComesWhereverTheLevelWent) {
    set({"openhand"});
    level()->showScene("s8");
    level()->showScene("s9");
    ASSERT_EQ(frameOf("handpuz"), 3);
    level()->addstorage(level()->item(15), 15);
    level()->move_inv();
    ASSERT_TRUE(press(level()->item(15)));
    ASSERT_TRUE(press(at("handpuz.hitobj18")));
    ASSERT_EQ(frameOf("handpuz"), 4);
    // the blocker keeps the player's own presses on the scene
    ASSERT_TRUE(level()->child("stop_mc")->visible);
    EXPECT_FALSE(press(level()->child("backbtn")));
    level()->showScene("s11");  // as a step of the level would send it
    EXPECT_FALSE(level()->child("stop_mc")->visible);
    rt->advanceMs(699);
    EXPECT_EQ(level()->currentLabel(), "s11");
    rt->advanceMs(1);
    EXPECT_EQ(level()->currentLabel(), "s8");
    EXPECT_TRUE(level()->flag("use18"));
    rt->advanceMs(600);
    EXPECT_TRUE(level()->flag("ph23"));
    EXPECT_EQ(frameOf("keywash"), 13);
    EXPECT_FALSE(level()->child("stop_mc")->visible);
}

}  // namespace

