// The stage's change mark against the picture: what it calls no change draws the same pixels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/render/render.h"
#include "platform/runtime.h"

namespace {

// Holds each claim of "no change" against two drawings of one small stage. The fixture loads the
// assets once and builds a runtime on them, and restart() gives a case a fresh stage. The table
// test empties the change mark, draws, applies one step, then compares the mark's answer with
// whether the pixels differ. The two short tests ask the mark alone, without drawing. The runtime
// is declared after the assets it is built on, so it is also destroyed before them.
struct ChangesFixture : ::testing::Test {
    plat::Assets assets;
    std::unique_ptr<plat::Runtime> rt;

    void SetUp() override {
        // The cases lean on these numbers: btn spans x 20..80 and y 20..50 on a stage 120 high,
        // and its x of 20 is the value a case writes back to get no change. ghost and clear are
        // both unseen, one by its visible flag and the other by alpha 0.
        assets.loadText(R"({"stage":{"width":200,"height":120,"fps":30},"root":"R","symbols":{
            "R":{"color":"#102030","children":[
              {"name":"btn","symbol":"Btn","x":20,"y":20,"w":60,"h":30},
              {"name":"ghost","symbol":"Box","x":100,"y":20,"w":60,"h":30,"visible":false},
              {"name":"clear","symbol":"Btn","x":20,"y":70,"w":60,"h":30,"alpha":0},
              {"name":"box","symbol":"Box","x":100,"y":60,"w":80,"h":50},
              {"name":"label","text":"Hi","x":0,"y":0,"w":18,"h":12}
            ]},
            "Btn":{"color":"#ff0000"},
            "Box":{"frames":3,"stops":[1],"color":"#0000ff","children":[
              {"name":"inner","symbol":"Btn","x":40,"y":5,"w":30,"h":20}
            ]}
          }})",
                        "changes.json");
        restart();
    }
    void restart() {
        // The old runtime goes first. With make_unique alone, the new one would be built while the
        // old one was still alive.
        rt.reset();
        rt = std::make_unique<plat::Runtime>(assets);
        rt->start();
    }
    void TearDown() override { rt.reset(); }
    // Looks the clip up in the current runtime, so call it again after restart() instead of
    // keeping the pointer. It reaches the root's children; a deeper clip needs a further child()
    // call, as in at("box")->child("inner").
    plat::ClipPtr at(const char* name) { return rt->root->child(name); }
};

TEST_F(ChangesFixture, WhatTheMarkCallsNoChangeDrawsTheSamePicture) {
    using Step = std::function<void(ChangesFixture&)>;
    struct Case {
        const char* what;
        Step before;  // brings the stage to where the case starts; may change anything
        Step change;
        // Read twice: as the answer expected from the mark, and as whether the two pictures must
        // differ.
        bool shows;
    } cases[] = {
        {"a shown clip moves", nullptr, [](auto& f) { f.at("btn")->x += 5; }, true},
        {"a property set to what it was", nullptr, [](auto& f) { f.at("btn")->x = 20; }, false},
        {"a scale", nullptr, [](auto& f) { f.at("btn")->scaleY = 0.5; }, true},
        {"an alpha", nullptr, [](auto& f) { f.at("btn")->alpha = 0.5; }, true},
        {"a clip hidden", nullptr, [](auto& f) { f.at("btn")->visible = false; }, true},
        {"a hidden clip shown", nullptr, [](auto& f) { f.at("ghost")->visible = true; }, true},
        {"a text", nullptr, [](auto& f) { f.at("label")->text = "Ho"; }, true},
        {"a name, which is drawn", nullptr, [](auto& f) { f.at("btn")->setName("b2"); }, true},
        {"a shape", nullptr, [](auto& f) { f.at("btn")->rect.w = 40; }, true},
        {"a glow put on", nullptr, [](auto& f) { f.at("btn")->filters.push_back({}); }, true},
        {"a glow's colour", [](auto& f) { f.at("btn")->filters.push_back({}); },
         [](auto& f) { f.at("btn")->filters.front().color = 0x00FF00; }, true},
        {"a frame", nullptr, [](auto& f) { f.at("box")->gotoAndStop(2); }, true},
        {"a child added", nullptr,
         [](auto& f) {
             auto c = std::make_shared<plat::Clip>();
             // Spans x 150..170 and y 5..15, above ghost's and box's places and right of the
             // label, so the clip stands on bare root.
             c->rect = {150, 5, 20, 10};
             f.rt->root->addChild(c);
         },
         true},
        {"a child removed", nullptr, [](auto& f) { f.rt->root->removeChild(f.at("btn").get()); }, true},
        {"a child of a shown clip moves", nullptr, [](auto& f) { f.at("box")->child("inner")->y += 3; }, true},
        {"a hidden clip moves", nullptr, [](auto& f) { f.at("ghost")->x = 10; }, false},
        {"a child of a hidden clip moves", nullptr, [](auto& f) { f.at("ghost")->child("inner")->x = 0; }, false},
        {"a clip of alpha 0 moves", nullptr, [](auto& f) { f.at("clear")->x = 30; }, false},
        {"a clip off the stage moves", [](auto& f) { f.at("btn")->y = 500; }, [](auto& f) { f.at("btn")->y = 600; },
         false},
        {"a clip off the stage pulses", [](auto& f) { f.at("btn")->y = 500; },
         [](auto& f) { f.at("btn")->scaleX = 1.2; }, false},
        {"a clip comes onto the stage", [](auto& f) { f.at("btn")->y = 500; }, [](auto& f) { f.at("btn")->y = 60; },
         true},
        {"a clip goes off the stage", nullptr, [](auto& f) { f.at("btn")->y = 500; }, true},
        {"a child comes back onto the stage", [](auto& f) { f.at("box")->child("inner")->y = 400; },
         [](auto& f) { f.at("box")->child("inner")->y = 20; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        // A case with nullptr here holds an empty std::function, and calling that would throw.
        // change has no such test, so each case must supply one.
        if (c.before) c.before(*this);
        // Empties the mark of what the new stage and the before step left in it; otherwise the
        // answer below could be true for a reason other than the change.
        rt->stage->takeChanges();
        render::Image was = render::draw(*rt);
        c.change(*this);
        EXPECT_EQ(rt->stage->takeChanges(), c.shows);
        render::Image now = render::draw(*rt);
        // Both directions are held: a marked case must alter some pixel, and an unmarked one must
        // alter none. For btn moved from y 500 to 600, both places lie below the stage's 120, so
        // the pictures agree.
        if (c.shows)
            EXPECT_NE(now.pixels, was.pixels) << "the case changes nothing to see";
        else
            EXPECT_EQ(now.pixels, was.pixels) << "the picture changed unmarked";
        EXPECT_FALSE(rt->stage->takeChanges()) << "a change is told once";
    }
}

TEST_F(ChangesFixture, AChangeUndoneBeforeTheLookIsNone) {
    rt->stage->takeChanges();
    at("btn")->x = 50;
    // Back to the authored x of 20. The mark must compare with the state at the last look, not
    // count the writes since then.
    at("btn")->x = 20;
    EXPECT_FALSE(rt->stage->takeChanges());
}

// SetUp has started the stage and nothing has taken the mark yet, which is why the other tests
// take it once before they begin.
TEST_F(ChangesFixture, ANewStageShowsSomething) { EXPECT_TRUE(rt->stage->takeChanges()); }

}  // namespace
