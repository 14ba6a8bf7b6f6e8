// Selection, the highlight, close-up panels and the use rules.
#include "../fixtures/engine/world.h"

struct EngineSelect : EngineWorld {
    void SetUp() override {
        EngineWorld::SetUp();
        for (int n : {1, 2, 4, 5, 6, 8, 9}) pick(n);
    }
    bool glows(const plat::ClipPtr& c) const { return !c->filters.empty(); }
    int glowing() const {
        int g = 0;
        for (int k = 1; k <= 22; ++k) g += glows(item(k)) + glows(slot(k));
        return g;
    }
    plat::ClipPtr ophide() const { return rt->root->child("ophide"); }
    bool near(double a, double b) const { return std::abs(a - b) < 0.01; }
    bool panelOpen(const char* p) const { return near(at(p)->x, 533.05) && near(at(p)->y, 251.05); }
    bool panelClosed(const char* p) const { return near(at(p)->x, 533.05) && near(at(p)->y, -522.95); }
    void use(int n, const std::string& target) {
        ASSERT_TRUE(press(item(n))) << "item " << n;
        ASSERT_TRUE(press(target)) << target;
    }
};

TEST_F(EngineSelect, TheLastItemPressedIsTheOnlyOneSelectedAndLit) {
    ASSERT_TRUE(press(item(5)));
    ASSERT_TRUE(press(item(1)));
    EXPECT_EQ(level->dummy(), item(1));
    EXPECT_EQ(item(1)->num("id"), 1);
    EXPECT_TRUE(glows(item(1)));
    EXPECT_TRUE(glows(slot(slotOf(1))));
    EXPECT_EQ(glowing(), 2);
    // pressing it again selects it again; nothing toggles
    ASSERT_TRUE(press(item(1)));
    EXPECT_EQ(level->dummy(), item(1));
    EXPECT_EQ(glowing(), 2);
}

TEST_F(EngineSelect, APanelOpensInPlaceOfASelectionAndClosesByItsButton) {
    ASSERT_TRUE(press(item(2)));
    EXPECT_TRUE(ophide()->visible);
    EXPECT_TRUE(at("panel_stop")->visible);
    EXPECT_TRUE(level->flag("panelvar1"));
    EXPECT_EQ(level->dummy(), nullptr);
    EXPECT_FALSE(item(2)->visible);
    EXPECT_TRUE(glows(item(2)));  // until the panel closes
    wait(500);
    EXPECT_FALSE(panelOpen("panel1_mc"));
    wait(534);  // 1 s, to the next rendered frame
    EXPECT_TRUE(panelOpen("panel1_mc"));

    // other items stay pressable over the panel blocker
    ASSERT_TRUE(press(item(5)));
    EXPECT_EQ(level->dummy(), item(5));

    ASSERT_TRUE(press("panel1_mc.close1"));
    EXPECT_FALSE(ophide()->visible);
    EXPECT_FALSE(at("panel_stop")->visible);
    EXPECT_FALSE(level->flag("panelvar1"));
    EXPECT_EQ(level->dummy(), nullptr);
    EXPECT_TRUE(item(2)->visible);
    EXPECT_EQ(glowing(), 0);
    wait(1034);
    EXPECT_TRUE(panelClosed("panel1_mc"));
    EXPECT_TRUE(at("panel1_mc")->visible);
}

TEST_F(EngineSelect, APanelUnderAConditionIsAPlainSelectionUntilItHolds) {
    ASSERT_TRUE(press(item(4)));
    EXPECT_EQ(level->dummy(), item(4));
    EXPECT_FALSE(level->flag("panelvar1"));
    level->setFlag("ph4", true);
    ASSERT_TRUE(press(item(4)));
    EXPECT_TRUE(level->flag("panelvar1"));
    EXPECT_FALSE(item(4)->visible);
    wait(1000);
    ASSERT_TRUE(press("panel2_mc.close2"));
    EXPECT_TRUE(level->flag("clueClosed"));
    EXPECT_TRUE(item(4)->visible);  // a clue panel never takes its item
}

TEST_F(EngineSelect, OnlyOnePanelAtATime) {
    level->setFlag("ph4", true);
    ASSERT_TRUE(press(item(2)));
    wait(1000);
    ASSERT_TRUE(press(item(4)));
    EXPECT_EQ(level->dummy(), item(4));
    EXPECT_TRUE(item(4)->visible);
    EXPECT_TRUE(panelClosed("panel2_mc"));
}

TEST_F(EngineSelect, ThePanelItemLeavesTheBarOnceItsContentIsTaken) {
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(press(item(2)));
        wait(1000);
        ASSERT_TRUE(press("panel1_mc.close1"));
        wait(1000);
        EXPECT_TRUE(item(2)->visible) << round;
        EXPECT_EQ(held(2), 2);
    }
    ASSERT_TRUE(press(item(2)));
    wait(1000);
    // the reveal inside the panel: its knob twice, then the object it uncovers
    ASSERT_TRUE(press("panel1_mc.lid.lidknob"));
    EXPECT_TRUE(level->flag("ph1"));
    EXPECT_EQ(at("panel1_mc.lid")->currentFrame(), 2);
    EXPECT_FALSE(press("panel1_mc.lid.lidknob"));  // gone with frame 1
    ASSERT_TRUE(press("panel1_mc.lid.object3"));
    EXPECT_TRUE(level->flag("n3"));
    EXPECT_EQ(held(8), 3);
    ASSERT_TRUE(press("panel1_mc.close1"));
    EXPECT_TRUE(level->flag("a1"));
    EXPECT_FALSE(item(2)->visible);
    EXPECT_EQ(item(2)->currentFrame(), 3);  // looks by ph1 then n3: the last that holds
    EXPECT_EQ(held(2), 4);                  // the gap is closed
    EXPECT_EQ(held(7), 3);
    // a second close finds the guard set and removes nothing more
    level->closePanel(level->levelParams().panels[0]);
    EXPECT_EQ(held(2), 4);
    EXPECT_EQ(slot(7)->num("free"), 1);
    // the panel keeps its content's frame
    ASSERT_TRUE(press(item(8)));
    EXPECT_EQ(at("panel1_mc.lid")->currentFrame(), 2);
}

// The level may take a panel's item out of the bar while the panel is open (a puzzle's exit step
// does). The close then shows nothing again and, its content taken, removes nothing a second time:
// the item that moved into the old slot keeps it.
TEST_F(EngineSelect, AnItemThatLeftTheBarUnderItsOpenPanelStaysOutAtTheClose) {
    ASSERT_TRUE(press(item(2)));
    wait(1000);
    ASSERT_TRUE(press("panel1_mc.lid.lidknob"));
    ASSERT_TRUE(press("panel1_mc.lid.object3"));
    ASSERT_EQ(slotOf(2), 2);
    level->removeItem(2);
    ASSERT_EQ(held(2), 4);
    ASSERT_TRUE(press("panel1_mc.close1"));
    EXPECT_FALSE(level->flag("panelvar1"));
    EXPECT_FALSE(item(2)->visible);
    EXPECT_EQ(item(2)->currentFrame(), 3);  // its look still follows the panel
    const std::vector<int> bar{1, 4, 5, 6, 8, 9, 3};
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(held(k), bar[k - 1]) << "slot " << k;
        EXPECT_EQ(slot(k)->num("free"), 1) << "slot " << k;
        EXPECT_EQ(itemsShownOn(*level, k), std::vector<int>{bar[k - 1]}) << "slot " << k;
    }
    EXPECT_EQ(slot(8)->num("free"), 0);
}

// ---- use rules

TEST_F(EngineSelect, ATargetWithNothingSelectedChangesNothing) {
    go("s3");
    ASSERT_TRUE(press("hitobj1"));
    EXPECT_EQ(level->num("str1"), 1);
    EXPECT_FALSE(level->flag("use1"));
    EXPECT_TRUE(at("hitobj1")->visible);
    EXPECT_EQ(glowing(), 0);
}

TEST_F(EngineSelect, AUseThatFitsNoRuleOnlyDropsTheSelection) {
    go("s3");
    struct Case {
        int item;
        const char* target;
    };
    // a wrong item; the right item before its further flag holds
    for (Case c : {Case{5, "hitobj1"}, Case{6, "hitobj2"}, Case{1, "hitobj2"}}) {
        SCOPED_TRACE(c.target);
        use(c.item, c.target);
        EXPECT_EQ(level->dummy(), nullptr);
        EXPECT_EQ(glowing(), 0);
        EXPECT_TRUE(at(c.target)->visible);
        EXPECT_TRUE(item(c.item)->visible);
    }
    for (const char* f : {"use1", "use2", "use3"}) EXPECT_FALSE(level->flag(f)) << f;
}

TEST_F(EngineSelect, ARuleWithItsFurtherFlagFits) {
    go("s3");
    level->setFlag("ph5", true);
    use(6, "hitobj2");
    EXPECT_TRUE(level->flag("use2"));
    EXPECT_FALSE(at("hitobj2")->visible);
    EXPECT_FALSE(item(6)->visible);
    EXPECT_EQ(slot(7)->num("free"), 0);
    EXPECT_EQ(level->dummy(), nullptr);
}

TEST_F(EngineSelect, ARuleDoesItsStepsInOrderAndHidesItsItemWhileTheRunLasts) {
    go("s3");
    use(1, "hitobj1");
    EXPECT_TRUE(level->flag("use1"));
    EXPECT_TRUE(at("stop_mc")->visible);
    EXPECT_EQ(at("machine")->currentFrame(), 2);
    EXPECT_FALSE(at("hitobj1")->visible);
    EXPECT_FALSE(item(1)->visible);
    EXPECT_EQ(held(1), 1);  // its slot stays taken
    EXPECT_EQ(level->dummy(), nullptr);
    EXPECT_EQ(glowing(), 0);
    // the run's last frame brings the item back
    wait(900);
    EXPECT_TRUE(item(1)->visible);
    EXPECT_FALSE(at("stop_mc")->visible);
}

TEST_F(EngineSelect, EveryRuleOfTheTableIsTestedAndAGuardedRemovalComesOnce) {
    go("s3");
    use(8, "hitobj2");
    EXPECT_TRUE(level->flag("use3"));
    EXPECT_TRUE(level->flag("g9"));
    EXPECT_FALSE(item(8)->visible);
    EXPECT_FALSE(item(9)->visible);
    // 1 2 4 5 6 remain, closed up
    EXPECT_EQ(held(5), 6);
    EXPECT_EQ(slot(6)->num("free"), 0);
}
