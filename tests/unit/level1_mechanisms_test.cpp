// Level 1's own mechanisms on the game's assets and shell, where a script would have to replay
// half the level first: the state is set up through the level's own operations (storing, flags,
// scene changes) and the checks read the level's fields and clips.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/player/paths.h"
#include "levels/level1/level1.h"
#include "shell/mainclass.h"
#include "tests/unit/finger.h"
#include "tests/unit/game_boot.h"

namespace {

using plat::ClipPtr;

class Level1Test : public ::testing::Test {
protected:
    void SetUp() override {
        rt = testgame::boot({.seed = 1});
        for (int i = 0; i < 100; ++i) rt->renderFrame();
        rt->advanceMs(1000);
        press(at("root.play_btn"));
        press(at("root..levl1"));
        rt->advanceMs(20);
        l = dynamic_cast<level1::level1*>(shell::Mainclass::instance()->bgClip.get());
        ASSERT_NE(l, nullptr);
    }
    void TearDown() override { rt.reset(); }
    // A fresh game for the next case of a table (one runtime at a time).
    void restart() {
        rt.reset();
        l = nullptr;
        SetUp();
    }

    plat::Clip* at(const std::string& path) {
        auto p = player::parsePath(path, nullptr);
        player::Scope s{rt->stage.get(), rt->root.get(), l};
        auto f = player::resolve(*p, s);
        return f.ok() ? f.clip : nullptr;
    }
    // A press where a finger would make it: the clip must take it.
    void press(plat::Clip* c) {
        std::string why;
        ASSERT_TRUE(finger::press(*rt->stage, c, &why)) << why;
    }
    void press(const std::string& path) {
        plat::Clip* c = at(path);
        ASSERT_NE(c, nullptr) << path;
        press(c);
    }
    void tap(plat::Point p) { finger::tap(*rt->stage, p); }
    // Points at the clip's centre and presses whatever is there (a dragged tool goes along).
    void pointAndTap(const std::string& path) {
        plat::Clip* c = at(path);
        ASSERT_NE(c, nullptr) << path;
        plat::Point p = c->bounds().centre();
        rt->stage->pointerMove(p);
        tap(p);
    }
    void ms(double t) { rt->advanceMs(t); }

    // Item n enters the bar the way every pick-up stores it.
    void give(int n) {
        auto copy = l->newCopy(n);
        if (n == 12) l->setNum("count2", l->num("count2") + 1);
        l->storetakeinv(copy, n);
        l->move_inv();
    }
    // A pick-up object of that name on the scene shown, wired as the scenes wire theirs.
    ClipPtr pickUpObject(const std::string& name) {
        auto obj = std::make_shared<plat::Clip>();
        obj->setName(name);
        obj->rect = {0, 0, 80, 40};
        obj->x = 600;
        obj->y = 300;
        l->addChild(obj);
        l->wirePress(obj, "objstorefun", &level1::level1::objstorefun, true);
        return obj;
    }
    ClipPtr slot(int k) { return l->slot(k); }
    ClipPtr item(int n) { return l->item(n); }
    int heldAt(int k) { return slot(k)->num("free") == 1 ? static_cast<int>(slot(k)->num("objId")) : 0; }
    void flags(std::initializer_list<const char*> fs) {
        for (auto* f : fs) l->setFlag(f, true);
    }
    plat::ClipPtr dragged() {
        auto* d = rt->stage->dragged();
        return d ? d->self() : nullptr;
    }

    std::unique_ptr<plat::Runtime> rt;
    level1::level1* l = nullptr;
};

// ---------------------------------------------------------------- storing

TEST_F(Level1Test, SevenSlotsAreSearchedAndTheEighthItemLiesOnSlotEightMarkedEmpty) {
    for (int n : {1, 2, 3, 4, 5, 6, 8}) give(n);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(slot(k)->num("free"), 1) << k;
    give(9);
    EXPECT_EQ(l->num("fspace"), 8);
    EXPECT_EQ(slot(8)->num("free"), 0);
    EXPECT_EQ(slot(8)->num("objId"), 9);
    EXPECT_EQ(item(9)->num("refid"), 8);
    // it shows on the second page and is taken into the hand like any other
    press("level.inextbtn");
    EXPECT_DOUBLE_EQ(item(9)->x, 583);
    EXPECT_DOUBLE_EQ(item(9)->y, 545);
    press(item(9).get());
    EXPECT_EQ(l->lastItem(), 9);
    EXPECT_TRUE(l->flag("hitvar7"));
    // a slot emptied before it is filled by the next item; compaction never moves it
    l->useUp(2);
    EXPECT_EQ(item(9)->num("refid"), 8);
    give(10);
    EXPECT_EQ(item(10)->num("refid"), 7);
    EXPECT_EQ(item(9)->num("refid"), 8);
}

// Slot 8's item keeps the second page within reach while the slots before it empty, and the page
// is closed again once nothing shows there.
TEST_F(Level1Test, TheNextButtonLeadsToAnItemOnSlotEightWhateverEmptiesBeforeIt) {
    for (int n : {1, 2, 3, 4, 5, 6, 8}) give(n);
    give(9);
    auto next = l->child("inextbtn");
    auto cover = l->child("next_hit");
    l->useUp(6);
    l->useUp(8);  // slots 6 and 7 empty, 9 still on slot 8
    EXPECT_EQ(slot(6)->num("free"), 0);
    EXPECT_DOUBLE_EQ(next->alpha, 1);
    EXPECT_FALSE(cover->visible);
    press("level.inextbtn");
    EXPECT_DOUBLE_EQ(item(9)->x, 583);
    EXPECT_DOUBLE_EQ(item(9)->y, 545);
    press(item(9).get());
    EXPECT_EQ(l->lastItem(), 9);
    press("level.prevbtn");
    EXPECT_DOUBLE_EQ(next->alpha, 1);
    // used up, it still names slot 8 but shows nowhere: no page after the first holds anything
    l->useUp(9);
    EXPECT_DOUBLE_EQ(next->alpha, 0.5);
    EXPECT_TRUE(cover->visible);
    EXPECT_FALSE(l->flag("inVar1"));
}

TEST_F(Level1Test, AnItemArrivingWhileSlotEightHoldsOneTakesTheNextSlotInstead) {
    for (int n : {1, 2, 3, 4, 5, 6, 8}) give(n);
    give(9);
    give(15);
    EXPECT_EQ(item(9)->num("refid"), 8);
    EXPECT_EQ(item(15)->num("refid"), 9);
    EXPECT_EQ(slot(9)->num("free"), 0);
    EXPECT_EQ(slot(9)->num("objId"), 15);
    press("level.inextbtn");
    EXPECT_DOUBLE_EQ(item(15)->x, 683);
    // once slot 8's item is gone, slot 8 serves again
    l->useUp(9);
    give(16);
    EXPECT_EQ(item(16)->num("refid"), 8);
}

TEST_F(Level1Test, TheFirstPlankTakesASlotAndEveryLaterPlankLiesOnIt) {
    give(1);
    give(12);
    EXPECT_EQ(item(12)->num("refid"), 2);
    for (int k = 0; k < 8; ++k) give(12);
    EXPECT_EQ(l->num("count2"), 9);
    EXPECT_EQ(slot(2)->num("objId"), 12);
    EXPECT_EQ(slot(3)->num("free"), 0);
    give(2);
    EXPECT_EQ(item(2)->num("refid"), 3);
}

TEST_F(Level1Test, APickUpReadsItsItemAfterFourLettersAndTakesTheContainerOutFirst) {
    // pobj7 gives item 7, as sobj7 would; taking it uses item 16 up before item 7 is stored
    for (int n : {1, 2, 3, 4, 5, 16, 8}) give(n);
    l->setFlag("gunvar", true);
    auto obj = pickUpObject("pobj7");
    press(obj.get());
    EXPECT_FALSE(obj->visible);
    EXPECT_TRUE(l->flag("s7"));
    EXPECT_TRUE(l->flag("dumvar3"));
    EXPECT_FALSE(item(16)->visible);
    // the gun went to slot 7, not onto slot 8: the two were never held together
    EXPECT_EQ(item(7)->num("refid"), 7);
    EXPECT_EQ(slot(8)->num("objId"), 0);
    EXPECT_FALSE(rt->root->child("ophide")->visible);
    EXPECT_FALSE(l->child("hom_panel_mc")->visible);
}

TEST_F(Level1Test, TheCrowbarTakesTheTinOutOnlyOnceTheOilWasUsed) {
    for (bool oiled : {false, true}) {
        SCOPED_TRACE(oiled ? "oiled" : "not oiled");
        restart();
        give(6);
        l->setFlag("oilvar", oiled);
        auto obj = pickUpObject("sobj10");
        press(obj.get());
        EXPECT_EQ(item(6)->visible, !oiled);
        EXPECT_EQ(heldAt(1), oiled ? 10 : 6);
        EXPECT_EQ(l->flag("dumvar"), oiled);
    }
}

// ---------------------------------------------------------------- selection and tools

TEST_F(Level1Test, TheNailPullerOffItsTablesIsSelectedDimmedAndNotDragged) {
    give(9);
    give(1);
    press(item(9).get());
    EXPECT_TRUE(l->flag("hitvar7"));
    EXPECT_DOUBLE_EQ(item(9)->alpha, 0.5);
    EXPECT_EQ(dragged(), nullptr);
    ASSERT_TRUE(l->dumobj());
    EXPECT_FALSE(l->dumobj()->visible);
    // an item press leaves it dimmed; a hotspot that shows a scene undims it within that press
    press(item(1).get());
    EXPECT_DOUBLE_EQ(item(9)->alpha, 1);  // the earlier selection's item gets its alpha back
    press(item(9).get());
    press("level.hit1");
    EXPECT_EQ(l->currentLabel(), "page1");
    EXPECT_DOUBLE_EQ(item(9)->alpha, 1);
    // the item press disarmed the stage handler: a plain press leaves the item dimmed; the back
    // button arms it again within its press
    press(item(9).get());
    tap({700, 460});
    EXPECT_DOUBLE_EQ(item(9)->alpha, 0.5);
    press("level.backbtn");
    EXPECT_DOUBLE_EQ(item(9)->alpha, 1);
}

TEST_F(Level1Test, OnAFinishedTableTheNailPullerGivesNoDraggedTool) {
    give(9);
    l->setFlag("var12", true);
    l->showScene("page12");
    press(item(9).get());
    EXPECT_EQ(dragged(), nullptr);
    EXPECT_DOUBLE_EQ(item(9)->alpha, 0.5);
    EXPECT_TRUE(l->flag("hitvar7"));
    // on the other table, whose nails are in, it hangs under the pointer at twice its size
    l->setFlag("var12", false);
    l->showScene("page13");
    press(item(9).get());
    ASSERT_NE(dragged(), nullptr);
    EXPECT_EQ(dragged(), l->dumobj());
    EXPECT_TRUE(l->dumobj()->visible);
    EXPECT_DOUBLE_EQ(l->dumobj()->scaleX, 2);
}

TEST_F(Level1Test, TheNailGunIsArmedOnlyAtItsFigureBoardedFrame) {
    struct Case {
        const char* scene;
        const char* clip;
        int frame;
        const char* also;
        bool armed;
    } cases[] = {
        {"page16", "p16_hand", 10, nullptr, true},
        {"page16", "p16_hand", 9, nullptr, false},
        {"page2", "p2_head", 11, "p2var11", true},
        {"page2", "p2_head", 10, nullptr, false},
        {"page15", "p15_obj", 11, nullptr, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(c.frame) + (c.also ? " with " : "") + (c.also ? c.also : ""));
        restart();
        give(7);
        l->setFlag("gunvar", true);
        if (c.also) l->setFlag(c.also, true);
        l->showScene(c.scene);
        l->child(c.clip)->gotoAndStop(c.frame);
        press(item(7).get());
        EXPECT_TRUE(l->flag("hitvar9"));
        EXPECT_DOUBLE_EQ(item(7)->alpha, 0.5);
        EXPECT_EQ(dragged() != nullptr, c.armed);
        EXPECT_EQ(l->dumobj()->visible, c.armed);
        if (c.armed) {
            EXPECT_EQ(l->dumobj()->currentFrame(), 2);
        }
    }
}

TEST_F(Level1Test, AUseAttemptDropsTheSelectionButKeepsTheLastItemAndItsToolFlag) {
    give(1);
    l->showScene("page5");
    press(item(1).get());
    EXPECT_TRUE(item(1)->filters.size() == 1);
    // the stick fits the door at its idle and hammer-done frames only
    l->child("p5_obj")->gotoAndStop(4);
    press("level.p5_obj.hhit4");
    EXPECT_EQ(l->dumobj(), nullptr);
    EXPECT_EQ(l->lastItem(), 1);
    EXPECT_TRUE(l->flag("hitvar1"));
    EXPECT_TRUE(item(1)->filters.empty());
    EXPECT_TRUE(slot(1)->filters.empty());
    EXPECT_FALSE(l->flag("fobj1"));
}

// Taking an item into the hand leaves its own tool flag set and every other one cleared, the gun
// part's included: only the gun part in hand puts the nail gun together in item 16's panel.
TEST_F(Level1Test, AnItemInHandDropsTheToolFlagsOfTheOthers) {
    for (int n : {16, 13, 1, 14}) give(n);
    l->setFlag("s13", true);
    auto onlyFlag = [this](const std::string& tool) {
        for (int k = 1; k <= 12; ++k) {
            std::string f = "hitvar" + std::to_string(k);
            EXPECT_EQ(l->flag(f), f == tool) << f;
        }
    };
    for (int other : {1, 14}) {
        SCOPED_TRACE(other);
        press(item(13).get());
        onlyFlag("hitvar12");
        press(item(other).get());
        onlyFlag(level1::itemOf(other)->tool);
    }
    press(item(16).get());
    ms(1100);
    ASSERT_TRUE(l->flag("pc"));
    press(item(13).get());
    press(item(1).get());
    press("level.panel4.pobj4");
    EXPECT_FALSE(l->flag("gunvar"));
    EXPECT_EQ(l->child("panel4")->currentFrame(), 1);
    press(item(13).get());
    press("level.panel4.pobj4");
    EXPECT_TRUE(l->flag("gunvar"));
    EXPECT_EQ(l->child("panel4")->currentFrame(), 2);
}

// ---------------------------------------------------------------- the close-up panels

// Each panel: how its object is opened or treated, and what the close makes of the item before and
// after the content is taken.
TEST_F(Level1Test, APanelKeepsItsObjectOpenAndGivesItsItemBackUntilTheContentIsTaken) {
    struct Case {
        int item;
        const char* panel;
        const char* close;
        int fitted;  // the item used on the panel's object, 0 when a press opens it
        const char* press;  // what opens or takes the fitted item
        const char* opened;  // the clip that shows the opened state
        const char* content;
        bool changesLook;
    } cases[] = {
        {8, "panel2", "close2", 0, "level.panel2.pobj2", "level.panel2.pobj2", "level.panel2.pobj2.sobj14", true},
        {15, "panel3", "close3", 0, "level.panel3.pobj3", "level.panel3.pobj3.in_obj3", "level.panel3.pobj3.in_obj3.sobj13",
         true},
        {6, "panel1", "close1", 14, "level.panel1.pobj1", "level.panel1.pobj1", "level.panel1.pobj1.sobj10", true},
        {16, "panel4", "close4", 13, "level.panel4.pobj4", "level.panel4", "level.panel4.pobj7", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.panel);
        restart();
        give(c.item);
        if (c.fitted) {
            give(c.fitted);
            l->setFlag("s" + std::to_string(c.fitted), true);
        }
        auto open = [&] {
            press(item(c.item).get());
            ms(1100);
            ASSERT_TRUE(l->flag("pc"));
        };
        auto close = [&] {
            press(std::string("level.") + c.panel + "." + c.close);
            ms(1100);
            EXPECT_FALSE(l->flag("pc"));
            EXPECT_TRUE(item(c.item)->filters.empty());
        };
        open();
        if (c.fitted) press(item(c.fitted).get());
        press(c.press);
        EXPECT_EQ(at(c.opened)->currentFrame(), 2);
        if (c.fitted) {
            EXPECT_FALSE(item(c.fitted)->visible);
        }
        close();
        EXPECT_TRUE(item(c.item)->visible);
        EXPECT_EQ(item(c.item)->currentFrame(), c.changesLook ? 2 : 1);
        // opened again, the object is still open with its item on offer
        open();
        EXPECT_EQ(at(c.opened)->currentFrame(), 2);
        press(c.content);
        EXPECT_FALSE(item(c.item)->visible);
        EXPECT_FALSE(l->child("hom_panel_mc")->visible);
        EXPECT_TRUE(l->flag("pc"));
        close();
        EXPECT_FALSE(item(c.item)->visible);
    }
}

// The engine's close shows an item again only while it is in the bar; level 1's eighth item lies on
// slot 8 marked empty, and is in the bar all the same.
TEST_F(Level1Test, AContainerItemLyingOnSlotEightComesBackWhenItsPanelCloses) {
    for (int n : {1, 2, 3, 4, 5, 6, 8}) give(n);
    give(16);
    ASSERT_EQ(item(16)->num("refid"), 8);
    ASSERT_EQ(slot(8)->num("free"), 0);
    press("level.inextbtn");
    press(item(16).get());
    ms(1100);
    ASSERT_TRUE(l->flag("pc"));
    EXPECT_FALSE(item(16)->visible);
    press("level.panel4.close4");
    ms(1100);
    EXPECT_FALSE(l->flag("pc"));
    EXPECT_TRUE(item(16)->visible);
}

// ---------------------------------------------------------------- use rules and figures

TEST_F(Level1Test, TheCrowbarNeedsBothToolsUsedFirst) {
    give(10);
    l->showScene("page16");
    press(item(10).get());
    press("level.p16_hand");
    EXPECT_EQ(l->child("p16_hand")->currentFrame(), 1);
    EXPECT_FALSE(l->flag("p16var"));
    flags({"bstickvar", "hamvar", "fobj1", "fobj2"});
    press(item(10).get());
    press("level.p16_hand");
    EXPECT_EQ(l->child("p16_hand")->currentFrame(), 8);
    ms(100);
    EXPECT_EQ(l->num("bodycount"), 1);
    ms(300);
    EXPECT_EQ(l->child("p16_hand")->currentFrame(), 9);
    EXPECT_TRUE(l->flag("p16var9"));
    EXPECT_TRUE(l->flag("cutvar6"));
}

TEST_F(Level1Test, ThePlanksWaitForBothTablesAndOnlySomeFiguresKeepTheirToolFlag) {
    struct Case {
        const char* scene;
        const char* clip;
        int down;
        const char* downFlag;
        const char* target;
        bool keepsFlag;
    } cases[] = {
        {"page2", "p2_head", 10, "p2var10", "ohit", false},
        {"page14", "p14_head", 10, "p14var10", "p14hit2", true},
        {"page16", "p16_hand", 9, "p16var9", "p16handhit", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.scene);
        restart();
        for (int k = 0; k < 9; ++k) give(12);
        l->setFlag(c.downFlag, true);
        l->showScene(c.scene);
        auto closeup = l->child(c.clip);
        closeup->gotoAndStop(c.down);
        press(item(12).get());
        press(closeup->child(c.target).get());
        EXPECT_EQ(closeup->currentFrame(), c.down);
        flags({"btable1var", "var7"});
        press(item(12).get());
        press(closeup->child(c.target).get());
        EXPECT_EQ(closeup->currentFrame(), c.down + 1);
        EXPECT_EQ(l->num("count2"), 8);
        EXPECT_EQ(l->flag("hitvar10"), c.keepsFlag);
        EXPECT_EQ(l->lastItem(), 12);
    }
}

TEST_F(Level1Test, ABoardTakesAPlankWithoutASelectionWhileThePlanksWereLastPressed) {
    for (int k = 0; k < 9; ++k) give(12);
    flags({"btable1var", "var7", "p5var9"});
    l->showScene("page5");
    auto door = l->child("p5_obj");
    ASSERT_EQ(door->currentFrame(), 9);
    press(item(12).get());
    press("level.p5_obj.b1");
    EXPECT_EQ(door->currentFrame(), 10);
    EXPECT_FALSE(l->flag("p5var9"));
    EXPECT_DOUBLE_EQ(door->child("b1")->alpha, 1);
    // with the selection dropped and nothing glowing the board still takes the next plank
    l->stagefixfun();
    EXPECT_EQ(l->dumobj(), nullptr);
    press("level.p5_obj.b2");
    EXPECT_EQ(door->currentFrame(), 11);
    EXPECT_EQ(l->num("count2"), 7);
    EXPECT_TRUE(l->flag("p5var10"));
}

TEST_F(Level1Test, AFigureKnockedDownBeforeTheTablesGetsItsBoardOnTheNextVisitAfter) {
    for (int k = 0; k < 9; ++k) give(12);
    l->setFlag("p19var9", true);
    l->showScene("page19");
    auto fig = l->child("p19_obj");
    press(item(12).get());
    press("level.p19_obj.b1");
    EXPECT_EQ(fig->currentFrame(), 9);
    flags({"btable1var", "var7"});
    press("level.p19_obj.b1");
    EXPECT_EQ(fig->currentFrame(), 9);
    press("level.backbtn");
    l->showScene("page19");
    fig = l->child("p19_obj");
    press(item(12).get());
    press("level.p19_obj.b1");
    EXPECT_EQ(fig->currentFrame(), 10);
}

TEST_F(Level1Test, ARunLeftMidwayStillReachesItsStage) {
    give(1);
    l->showScene("page5");
    press(item(1).get());
    press("level.p5_obj.hhit");
    EXPECT_EQ(l->child("p5_obj")->currentFrame(), 2);
    press("level.backbtn");
    EXPECT_EQ(l->currentLabel(), "mpage1");
    EXPECT_FALSE(l->flag("p5var4"));
    ms(300);
    EXPECT_TRUE(l->flag("p5var4"));
    l->showScene("page5");
    EXPECT_EQ(l->child("p5_obj")->currentFrame(), 4);
}

TEST_F(Level1Test, TheHeadIsReadyAndTheSecondHeadReactsOnceTheToolsWereUsedAnywhere) {
    give(2);
    l->setFlag("fobj1", true);
    l->showScene("page14");
    EXPECT_EQ(l->child("p14_head")->currentFrame(), 2);
    EXPECT_TRUE(l->flag("p14var2"));
    l->showScene("page2");
    l->child("p2_head")->gotoAndStop(4);
    l->setFlag("p2var4", true);
    press(item(2).get());
    press("level.p2_head.p2_in1");
    ms(400);
    EXPECT_EQ(l->child("p2_head")->currentFrame(), 8);
    EXPECT_TRUE(l->flag("temp_p2var8"));
    l->showScene("page14");
    EXPECT_EQ(l->child("p14_head")->currentFrame(), 8);
}

TEST_F(Level1Test, RoamingFiguresResumeFromTheFramesTheHotspotsKept) {
    l->showScene("mpage2");
    ms(1000);
    int head = l->child("bg2_head1")->currentFrame();
    press("level.hit2");
    EXPECT_EQ(l->num("bg2head_cf"), head);
    press("level.backbtn");
    EXPECT_EQ(l->child("bg2_head1")->currentFrame(), head + 1);
    // the view buttons keep nothing: after the far wall the same frames come back
    ms(1000);
    press("level.nxtbtn");
    press("level.frntbtn");
    EXPECT_EQ(l->child("bg2_head1")->currentFrame(), head + 1);
    // a figure that is down keeps its frame: the hotspot press leaves it
    l->setFlag("cutvar4", true);
    press("level.hit2");
    EXPECT_EQ(l->num("bg2head_cf"), head);
}

TEST_F(Level1Test, TheHeadsLoopStaresOnlyOnceReadyAndTheSecondHeadsOnceAToolWasUsed) {
    struct Case {
        const char* hub;
        const char* clip;
        const char* flag;
        int from, to;  // the frames its loop skips while the flag is clear
    } cases[] = {{"mpage1", "bg_head_mc", "temp_p2var8", 94, 131}, {"mpage2", "bg2_head1", "fobj2", 101, 161}};
    for (auto& c : cases) {
        for (bool on : {false, true}) {
            SCOPED_TRACE(std::string(c.clip) + (on ? " with " : " without ") + c.flag);
            restart();
            l->setFlag(c.flag, on);
            l->showScene(c.hub);
            bool stared = false;
            for (int k = 0; k < 300; ++k) {
                rt->renderFrame();
                int f = l->child(c.clip)->currentFrame();
                if (f >= c.from && f <= c.to) stared = true;
            }
            EXPECT_EQ(stared, on);
        }
    }
}

TEST_F(Level1Test, ABoardedRoamingFigureShowsItsBoards) {
    struct Case {
        const char* hub;
        const char* clip;
        std::vector<const char*> flags;
        int frame;
        std::vector<const char*> shown, hidden;
    } cases[] = {
        {"mpage1", "door1_mc", {"p19var10", "p19var11"}, 167, {"bo_one", "bo_two"}, {}},
        {"mpage1", "door_mc", {"p5var10"}, 271, {"one1"}, {"two2"}},
        {"mpage2", "bg2_door", {"p15var11"}, 206, {"bor_one", "bor_two"}, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.clip);
        restart();
        for (auto* f : c.flags) l->setFlag(f, true);
        l->showScene("page1");
        l->showScene(c.hub);
        auto clip = l->child(c.clip);
        EXPECT_EQ(clip->currentFrame(), c.frame);
        for (auto* b : c.shown) EXPECT_TRUE(clip->child(b)->visible) << b;
        for (auto* b : c.hidden) EXPECT_FALSE(clip->child(b)->visible) << b;
        ms(1000);
        EXPECT_EQ(clip->currentFrame(), c.frame);
    }
}

TEST_F(Level1Test, TheDoorsLinkPressKeepsAllThreeFramesOfItsRoomAndTheDoorOnesOnlyItsOwn) {
    ms(4000);
    auto door = l->child("door_mc"), head = l->child("bg_head_mc"), door1 = l->child("door1_mc");
    ASSERT_GE(door->currentFrame(), 120);
    int h = head->currentFrame(), d1 = door1->currentFrame();
    press("level.door_mc.bg1_head1hit");
    EXPECT_EQ(l->currentLabel(), "page5");
    EXPECT_EQ(l->num("bghead_cf"), h);
    EXPECT_EQ(l->num("door2mc_cf"), d1);
    press("level.backbtn");
    // the next pass of door-1's link: only its own frame is kept
    l->setNum("bghead_cf", 5);
    auto frame1 = [&] { return l->child("door1_mc")->currentFrame(); };
    for (int k = 0; k < 400 && frame1() >= 70; ++k) rt->renderFrame();
    for (int k = 0; k < 400 && frame1() < 80; ++k) rt->renderFrame();
    press("level.door1_mc.head3hit");
    EXPECT_EQ(l->currentLabel(), "page19");
    EXPECT_EQ(l->num("bghead_cf"), 5);
}

// ---------------------------------------------------------------- the nail gun

class Level1Gun : public Level1Test {
protected:
    // The door figure boarded, the gun in the hand over its close-up.
    void armDoor() {
        give(7);
        flags({"gunvar", "p5var11"});
        l->showScene("page5");
        ASSERT_EQ(l->child("p5_obj")->currentFrame(), 11);
        press(item(7).get());
        ASSERT_NE(dragged(), nullptr);
    }
};

TEST_F(Level1Gun, AHitNailsOnlyTheFirstTargetInOrderThatTheGunOverlaps) {
    armDoor();
    auto door = l->child("p5_obj");
    // between the first and the third target the gun overlaps both
    plat::Point a = door->child("p5b1")->bounds().centre(), c = door->child("p5b3")->bounds().centre();
    plat::Point mid{(a.x + c.x) / 2, (a.y + c.y) / 2};
    rt->stage->pointerMove(mid);
    ASSERT_TRUE(dragged()->hitTestObject(*door->child("p5b3")));
    tap(mid);
    EXPECT_TRUE(l->flag("p5fvar1"));
    EXPECT_FALSE(l->flag("p5fvar3"));
    EXPECT_FALSE(dragged()->visible);
    ms(100);
    EXPECT_TRUE(dragged()->visible);
    EXPECT_EQ(door->child("p5b1")->currentFrame(), 3);
    // held there the earlier target takes the press again; moved off, the next is nailed
    tap(mid);
    ms(100);
    EXPECT_FALSE(l->flag("p5fvar3"));
    pointAndTap("level.p5_obj.p5b3");
    EXPECT_TRUE(l->flag("p5fvar3"));
}

TEST_F(Level1Gun, TargetsNailedOnAnEarlierVisitLookUnnailedButCount) {
    armDoor();
    pointAndTap("level.p5_obj.p5b1");
    ms(150);
    pointAndTap("level.p5_obj.p5b2");
    ms(150);
    // out of the hand, back to the hub and in again
    l->putDown(*dragged());
    press("level.backbtn");
    l->showScene("page5");
    auto door = l->child("p5_obj");
    EXPECT_EQ(door->child("p5b1")->currentFrame(), 1);
    press(item(7).get());
    pointAndTap("level.p5_obj.p5b3");
    ms(150);
    pointAndTap("level.p5_obj.p5b4");
    EXPECT_EQ(door->currentFrame(), 12);
    EXPECT_TRUE(l->flag("p5var12"));
}

TEST_F(Level1Gun, TheDoneGunLeavesTheHandSoALaterBoardedFrameCannotTrapThePointer) {
    armDoor();
    for (const char* t : {"p5b1", "p5b2", "p5b3", "p5b4"}) {
        pointAndTap(std::string("level.p5_obj.") + t);
        ms(150);
    }
    EXPECT_EQ(l->child("p5_obj")->currentFrame(), 12);
    EXPECT_EQ(dragged(), nullptr);
    // the second door is boarded: its entry shows the gun, which no longer hangs under the pointer
    l->setFlag("p15var11", true);
    press("level.backbtn");
    l->showScene("page15");
    ASSERT_TRUE(l->dumobj());
    EXPECT_TRUE(l->dumobj()->visible);
    EXPECT_EQ(dragged(), nullptr);
    press("level.backbtn");
    EXPECT_EQ(l->currentLabel(), "mpage2");
}

TEST_F(Level1Gun, AGunPressedOffItsFigureSceneIsPutDown) {
    armDoor();
    pointAndTap("level.p5_obj.p5b1");
    // in the moment the gun is hidden the back button takes the press
    press("level.backbtn");
    EXPECT_EQ(l->currentLabel(), "mpage1");
    ms(150);
    auto gun = l->dumobj();
    gun->visible = true;
    tap(rt->stage->pointer());
    EXPECT_FALSE(gun->visible);
    EXPECT_EQ(dragged(), nullptr);
}

TEST_F(Level1Gun, TheSixthFigureNailedInAnyOrderEndsTheLevel) {
    flags({"p2var12", "p14var12", "p15var12", "p16var11", "p19var12"});
    armDoor();
    for (const char* t : {"p5b1", "p5b2", "p5b3", "p5b4"}) {
        pointAndTap(std::string("level.p5_obj.") + t);
        ms(150);
    }
    EXPECT_FALSE(item(7)->visible);
    EXPECT_FALSE(l->child("backbtn")->visible);
    auto* root = shell::Mainclass::instance();
    ms(1300 + 2000);
    EXPECT_TRUE(l->child("ftext")->visible);
    EXPECT_TRUE(l->child("stop_mc")->visible);
    EXPECT_FALSE(root->options()->visible);
    ms(400 + 2800);
    EXPECT_EQ(rt->root->currentLabel(), "levelpage");
    EXPECT_GT(root->gameScore[1], 0);
}

TEST_F(Level1Gun, TheHeadLastShowsTheBackButtonAndTheEndHidesItAgain) {
    flags({"p5var12", "p14var12", "p15var12", "p16var11", "p19var12", "gunvar", "p2var11"});
    give(7);
    l->showScene("page2");
    ASSERT_EQ(l->child("p2_head")->currentFrame(), 11);
    press(item(7).get());
    pointAndTap("level.p2_head.p2_r1");
    ms(150);
    pointAndTap("level.p2_head.p2_r2");
    EXPECT_EQ(l->child("p2_head")->currentFrame(), 12);
    EXPECT_DOUBLE_EQ(item(7)->alpha, 1);
    EXPECT_FALSE(item(7)->visible);
    EXPECT_FALSE(l->child("backbtn")->visible);
    ms(1300);
    EXPECT_TRUE(l->child("ftext")->visible);
}

// ---------------------------------------------------------------- the nail-pull tables

TEST_F(Level1Test, OnTheFirstTableAnotherItemStillTriesTheSecondNailOnce) {
    give(9);
    give(1);
    l->showScene("page12");
    auto table = l->child("p12_table");
    press(item(9).get());
    pointAndTap("level.nhit1");
    ms(100);
    ASSERT_EQ(table->currentFrame(), 3);
    EXPECT_TRUE(l->flag("frmvar3"));
    // the puller is put down and another item taken; the second nail's target, pressed, is
    // tested against that item's copy, which lies elsewhere
    l->putDown(*l->dumobj());
    press(item(1).get());
    EXPECT_FALSE(l->flag("hitvar7"));
    press("level.p12_table.nhit2");
    EXPECT_FALSE(l->flag("frmvar3"));
    EXPECT_EQ(table->currentFrame(), 3);
    // its copy over the nail pulls it
    press(item(1).get());
    l->dumobj()->x = table->child("nhit2")->bounds().centre().x;
    l->dumobj()->y = table->child("nhit2")->bounds().centre().y;
    l->setFlag("frmvar3", true);
    press("level.p12_table.nhit2");
    EXPECT_EQ(table->currentFrame(), 4);
    EXPECT_EQ(l->num("count1"), 2);
}

TEST_F(Level1Test, AnInterruptedTableStandsAgainWhereItWasLeftSoEveryNailIsPulledOnce) {
    give(9);
    l->showScene("page12");
    auto table = l->child("p12_table");
    press(item(9).get());
    pointAndTap("level.nhit1");
    ms(100);
    pointAndTap("level.p12_table.nhit2");
    ms(100);
    pointAndTap("level.p12_table.nhit3");
    // while the puller is hidden the code lock's link takes the press
    press("level.p12_table.type_mc");
    EXPECT_EQ(l->currentLabel(), "page8");
    ms(200);
    press("level.backbtn");
    EXPECT_EQ(l->currentLabel(), "page12");
    table = l->child("p12_table");
    EXPECT_EQ(table->currentFrame(), 7);
    EXPECT_FALSE(l->child("backbtn")->visible);
    // the puller is still in the hand and shows again with the waiting nail
    EXPECT_TRUE(l->dumobj()->visible);
    for (int k = 4; k <= 12; ++k) {
        pointAndTap("level.p12_table.nhit" + std::to_string(k));
        ms(100);
    }
    EXPECT_EQ(table->currentFrame(), 25);
    EXPECT_EQ(l->num("count1"), 12);
    // left at the boards, it stands at the boards again
    press("level.p12_table.board1");
    press("level.p12_table.type_mc");
    press("level.backbtn");
    EXPECT_EQ(l->child("p12_table")->currentFrame(), 25);
    EXPECT_EQ(l->num("cnxt1"), 1);
}

TEST_F(Level1Test, TheBlueBoxKeepsItsLinkAfterTheSecondTableWhileItHoldsItems) {
    for (bool emptied : {false, true}) {
        SCOPED_TRACE(emptied ? "box emptied" : "items left");
        restart();
        flags({"var13", "s9"});
        l->setFlag("s8", emptied);
        l->setFlag("s15", emptied);
        l->setNum("fspace", 1);
        l->showScene("page13");
        ASSERT_EQ(l->child("p13_table")->currentFrame(), 13);
        for (int k = 1; k <= 3; ++k) press("level.p13_table.board" + std::to_string(k));
        EXPECT_EQ(l->child("p13_table")->currentFrame(), 14);
        EXPECT_TRUE(l->flag("var7"));
        EXPECT_EQ(l->child("bg2_box1")->visible, !emptied);
        press("level.backbtn");
        l->showScene("page13");
        EXPECT_EQ(l->child("bg2_box1")->visible, !emptied);
        if (!emptied) {
            press("level.bg2_box1");
            EXPECT_EQ(l->currentLabel(), "page11");
        }
    }
}

// The second room shows the blue box as it was left: as found, opened, closed again.
TEST_F(Level1Test, TheSecondRoomShowsTheBlueBoxAsItWasLeft) {
    auto roomShowsBox = [this](int frame, const char* state) {
        SCOPED_TRACE(state);
        l->showScene("mpage2");
        EXPECT_EQ(l->child("bg2_box1")->currentFrame(), frame);
    };
    auto toTheBox = [this] {
        l->showScene("page13");
        press("level.bg2_box1");
        ASSERT_EQ(l->currentLabel(), "page11");
    };
    roomShowsBox(1, "as found");
    give(5);
    toTheBox();
    press(item(5).get());
    press("level.p11_obj");
    ms(100);
    ASSERT_EQ(l->child("p11_obj")->currentFrame(), 3);
    roomShowsBox(2, "opened");
    toTheBox();
    press("level.p11_obj.boxclose");
    ASSERT_EQ(l->child("p11_obj")->currentFrame(), 4);
    roomShowsBox(3, "closed again");
    toTheBox();
    press("level.p11_obj.boxopn");
    roomShowsBox(2, "opened again");
}

// ---------------------------------------------------------------- the clock

TEST_F(Level1Test, TheClockShowsMinutesAndSecondsWithoutAnUpperBound) {
    struct Case {
        double tim;
        const char* shown;
    } cases[] = {{1, "00:01"}, {60, "01:00"}, {75, "01:15"}, {3599, "59:59"}, {3600, "60:00"}, {6000, "100:00"}};
    for (auto& c : cases) {
        l->setNum("tim", c.tim - 1);
        l->stimer();
        EXPECT_EQ(l->child("time_txt")->text, c.shown) << c.tim;
    }
}

TEST_F(Level1Test, ASecondEntryOfTheFirstRoomStartsNoSecondTimerAndKeepsTheBar) {
    give(1);
    int tid = static_cast<int>(l->num("tid"));
    l->showScene("page1");
    l->showScene("mpage1");
    EXPECT_EQ(l->num("tid"), tid);
    EXPECT_EQ(heldAt(1), 1);
    ms(3000);
    EXPECT_EQ(l->num("tim"), 3);
    EXPECT_EQ(shell::Mainclass::instance()->timeCount[1], 3);
}

}  // namespace
