// Timelines: frame scripts, labels, children made and removed by their spans.
#include "tests/unit/platform_fixture.h"

using namespace plat;

namespace {
// Frames count from 1, and R and K both stop on frame 1, so neither moves until a test sends it. A
// span is a pair of first and last frame, or one number for a single frame: "only2" is there on
// frame 2 but not on 1 or 3. Frame 4 is past the end of "keep".
const char* kScenes = R"({"stage":{"width":200,"height":200,"fps":30},"root":"R","symbols":{
  "R":{"frames":4,"labels":{"one":1,"two":2,"three":3},"stops":[1],"children":[
     {"name":"keep","symbol":"K","frames":[1,3],"x":5,"y":6,"w":10,"h":10},
     {"name":"only2","symbol":"K","frames":2},
     {"name":"from2","symbol":"K","frames":[2,4],"visible":false}]},
  "K":{"frames":3,"stops":[1],"children":[{"name":"inner","w":4,"h":4}]}}})";

// A behaviour that records when its constructor and its frame 1 script run.
struct Recorder : Clip {
    // Must be set before construct() runs, as it is used there without a null check. The factory
    // that makes a Recorder sets it before handing the clip over.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void construct() override {
        log->push_back(tag + ".construct");
        // Each script captures the bare this, so it may run only while this clip is alive.
        addFrameScript(1, [this] { log->push_back(tag + ".frame1"); stop(); });
        // Sends its own clip on while the goto that started it is still running, so a caller
        // asking for frame 2 ends up on frame 3.
        addFrameScript(2, [this] { log->push_back(tag + ".frame2"); gotoAndStop(3); });
        addFrameScript(3, [this] { log->push_back(tag + ".frame3"); });
    }
};
}  // namespace

TEST_F(PlatformFixture, ChildrenFollowTheirSpans) {
    load(kScenes);
    make();
    rt->start();
    auto& r = *rt->root;
    auto keep = r.child("keep");
    ASSERT_TRUE(keep);
    EXPECT_EQ(r.child("only2"), nullptr);
    // A frame and a flag that a new instance would not have: if "keep" were rebuilt on the way to
    // frame 2, both would be lost.
    keep->gotoAndStop(2);
    keep->setFlag("mark", true);
    r.gotoAndStop("two");
    EXPECT_EQ(r.child("keep"), keep) << "a child covering both frames stays the same instance";
    EXPECT_EQ(r.child("keep")->currentFrame(), 2);
    // This pointer is held to the end of the test, so the old clip's address cannot be reused and
    // the later inequality really compares two instances.
    auto only2 = r.child("only2");
    ASSERT_TRUE(only2);
    EXPECT_EQ(only2->currentFrame(), 1);
    EXPECT_FALSE(r.child("from2")->visible) << "placement properties apply";
    r.gotoAndStop(3);
    EXPECT_EQ(r.child("only2"), nullptr);
    r.gotoAndStop(2);
    ASSERT_TRUE(r.child("only2"));
    EXPECT_NE(r.child("only2"), only2) << "re-entering makes the child afresh";
    r.gotoAndStop(4);
    EXPECT_EQ(r.child("keep"), nullptr);
    r.gotoAndStop(1);
    // Frame 4 dropped "keep" together with its mark and its frame 2, so what frame 1 brings back
    // starts over.
    auto again = r.child("keep");
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->flag("mark")) << "a fresh instance has no fields";
    EXPECT_EQ(again->currentFrame(), 1);
}

TEST_F(PlatformFixture, ChildrenStackInPlacementOrder) {
    load(kScenes);
    make();
    rt->start();
    auto& r = *rt->root;
    r.gotoAndStop(2);
    std::vector<std::string> names;
    for (auto& c : r.children()) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"keep", "only2", "from2"}));
}

TEST_F(PlatformFixture, GotoRunsTheFrameScriptAtOnceAndAScriptMaySendItsClipOn) {
    load(kScenes);
    make();
    // Registered between make(), which gives the runtime, and start(), which builds "keep"; any
    // later and "keep" would be made without the Recorder class.
    rt->library.registerClass("K", [this] {
        auto c = std::make_shared<Recorder>();
        c->log = &order;
        c->tag = "k";
        return c;
    });
    rt->start();
    // keep's frame 1 children exist before its constructor; then frame 1's script
    EXPECT_EQ(order, (std::vector<std::string>{"k.construct", "k.frame1"}));
    order.clear();
    auto keep = rt->root->child("keep");
    keep->gotoAndStop(2);
    // Marks the moment the goto returns. Both scripts stand before it in the list, so they ran
    // nested inside the call and were not left for the next frame.
    order.push_back("caller");
    EXPECT_EQ(order, (std::vector<std::string>{"k.frame2", "k.frame3", "caller"}));
    EXPECT_EQ(keep->currentFrame(), 3);
    order.clear();
    keep->gotoAndStop(3);
    EXPECT_TRUE(order.empty()) << "going to the frame shown changes nothing";
}

TEST_F(PlatformFixture, PlayingClipsAdvanceAndWrapWhileStopsHold) {
    // A has no stops and loops through its three frames, while B halts on its second.
    load(R"({"stage":{"fps":30},"root":"R","symbols":{"R":{"children":[{"name":"a","symbol":"A"},{"name":"b","symbol":"B"}]},
             "A":{"frames":3},"B":{"frames":3,"stops":[2]}}})");
    make();
    rt->start();
    auto a = rt->root->child("a"), b = rt->root->child("b");
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        rt->renderFrame();
        seen.push_back(a->currentFrame());
    }
    // One step for each rendered frame, starting from 1: 2, 3, then round to 1, then 2.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2})) << "a clip whose frame 1 has no script plays on";
    // The first render brings b to frame 2, and the other three leave it there.
    EXPECT_EQ(b->currentFrame(), 2);
    EXPECT_FALSE(b->isPlaying());
}

TEST_F(PlatformFixture, UnknownLabelIsTracedAndIgnored) {
    load(kScenes);
    make();
    rt->start();
    rt->root->gotoAndStop("nowhere");
    EXPECT_EQ(rt->root->currentFrame(), 1);
    // Fatal on failure, because back() on an empty list is undefined.
    ASSERT_FALSE(rt->traceLines().empty());
    EXPECT_NE(rt->traceLines().back().find("nowhere"), std::string::npos);
}

TEST_F(PlatformFixture, LibraryCreatesBySymbolNameOrGivesNull) {
    load(kScenes);
    make();
    rt->start();
    auto k = rt->library.create("K", rt->root.get());
    ASSERT_TRUE(k);
    EXPECT_EQ(rt->root->children().back(), k) << "added on top";
    EXPECT_TRUE(k->child("inner"));
    EXPECT_EQ(rt->library.create("level9"), nullptr);
    // The local k still owns the clip after its parent lets go, so its state can be read below.
    rt->root->removeChild(k.get());
    EXPECT_EQ(k->parent(), nullptr);
    EXPECT_FALSE(k->onStage());
}
