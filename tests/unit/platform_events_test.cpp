// Presses and clicks: the hit test, bubbling, idempotent wiring, changes during a press.
#include "tests/unit/platform_fixture.h"

using namespace plat;

namespace {
// In stage coordinates btn covers 60 to 80 both ways, leaf covers x 90 to 100 and y 50 to 60, and
// cover spans 150 to 190. All of them lie over back, which fills the stage, so a press that one of
// them lets through lands on back. The points and sums in the tests below rest on these numbers.
const char* kLayers = R"({"stage":{"width":200,"height":200,"fps":30},"root":"R","symbols":{
  "R":{"children":[
     {"name":"back","w":200,"h":200},
     {"name":"box","symbol":"Box","x":50,"y":50},
     {"name":"cover","x":150,"y":150,"w":40,"h":40}]},
  "Box":{"children":[{"name":"btn","x":10,"y":10,"w":20,"h":20},{"name":"deep","symbol":"Deep","x":40,"y":0}]},
  "Deep":{"children":[{"name":"leaf","w":10,"h":10}]}}})";
}

struct Events : PlatformFixture {
    // Tests also call this halfway to get a fresh tree. The old runtime goes first because it was
    // built on the assets replaced on the next line.
    void SetUp() override {
        rt.reset();
        assets = plat::Assets{};
        load(kLayers);
        make();
        rt->start();
    }
    // Walks a dotted path down from the root, one child name per step: "box.deep.leaf" takes
    // three. An empty path gives the root itself, and the first name not found ends the walk with
    // null.
    ClipPtr at(const std::string& path) {
        ClipPtr c = rt->root;
        size_t s = 0;
        while (s < path.size()) {
            size_t e = path.find('.', s);
            c = c->child(path.substr(s, e == std::string::npos ? std::string::npos : e - s));
            if (!c) return nullptr;
            s = e == std::string::npos ? path.size() : e + 1;
        }
        return c;
    }
    // The tag is both the handler's name and the text it leaves in order. Two records of the same
    // event on one clip therefore need different tags, or the second adds nothing.
    void record(const ClipPtr& c, Ev ev, const std::string& tag) {
        c->on(ev, this, tag, [this, tag](Event&) { order.push_back(tag); });
    }
};

// Handlers are wired on the leaf and on each of its ancestors, so the list shows that no level is
// skipped and that the stage comes last.
TEST_F(Events, PressBubblesFromTheTargetToTheStage) {
    record(at("box.deep.leaf"), Ev::Press, "leaf");
    record(at("box.deep"), Ev::Press, "deep");
    record(at("box"), Ev::Press, "box");
    record(rt->root, Ev::Press, "root");
    record(rt->stage, Ev::Press, "stage");
    press(at("box.deep.leaf"));
    EXPECT_EQ(order, (std::vector<std::string>{"leaf", "deep", "box", "root", "stage"}));
}

TEST_F(Events, HitTestFindsTheTopmostShownClipThatTakesPresses) {
    struct Case {
        std::string what;
        std::function<void(Events&)> setup;
        Point p;
        std::string expect;  // instance name of the target; "stage" for none
    };
    // The point (65, 65) lies in btn and (95, 55) in leaf. Each setup changes one clip's switches,
    // and the expected name tells which clip then answers: the container, what lies behind it, or
    // the stage.
    std::vector<Case> cases = {
        {"plain", [](Events&) {}, {65, 65}, "btn"},
        {"hidden clip takes none", [](Events& f) { f.at("box.btn")->visible = false; }, {65, 65}, "back"},
        {"hidden ancestor", [](Events& f) { f.at("box")->visible = false; }, {65, 65}, "back"},
        {"mouseEnabled off lets it through", [](Events& f) { f.at("box.btn")->mouseEnabled = false; }, {65, 65}, "back"},
        {"container answers for its children", [](Events& f) { f.at("box.deep")->mouseChildren = false; }, {95, 55}, "deep"},
        {"see-through subtree", [](Events& f) {
             f.at("box.deep")->mouseChildren = false;
             f.at("box.deep")->mouseEnabled = false;
         }, {95, 55}, "back"},
        {"nothing there", [](Events& f) { f.at("back")->visible = false; }, {5, 5}, "stage"},
        {"cover on top", [](Events&) {}, {160, 160}, "cover"},
    };
    for (auto& c : cases) {
        // The setups leave clips hidden or switched off, so each case starts from a new tree.
        TearDown();
        SetUp();
        c.setup(*this);
        Clip* hit = rt->stage->hitTest(c.p);
        EXPECT_EQ(hit->name(), c.expect) << c.what;
    }
}

TEST_F(Events, WiringTheSameHandlerTwiceAddsNothingAndOffRemoves) {
    auto btn = at("box.btn");
    int n = 0;
    // A handler is known by its event, owner and name, not by its function, so three wirings leave
    // one handler and a press counts once.
    for (int i = 0; i < 3; ++i) btn->on(Ev::Press, this, "h", [&](Event&) { ++n; });
    press(btn);
    EXPECT_EQ(n, 1);
    int other = 0;
    btn->on(Ev::Press, &other, "h", [&](Event&) { ++other; });  // another owner is another handler
    press(btn);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(other, 1);
    // Removal names the same three things as the wiring; n then stays at 2.
    btn->off(Ev::Press, this, "h");
    press(btn);
    EXPECT_EQ(n, 2);
}

TEST_F(Events, HandlersChangedByAnEarlierHandlerCountForTheLaterSteps) {
    auto btn = at("box.btn"), box = at("box");
    btn->on(Ev::Press, this, "first", [&](Event&) {
        order.push_back("first");
        // The press is still on btn here. Box and root come later on its way up, and each step
        // looks at the handlers present when it is reached, so "added" runs and "removed" does
        // not.
        box->on(Ev::Press, this, "added", [&](Event&) { order.push_back("added"); });
        rt->root->off(Ev::Press, this, "removed");
    });
    record(rt->root, Ev::Press, "removed");
    press(btn);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added"}));
}

TEST_F(Events, ClickNeedsDownAndUpOnTheSameClip) {
    record(at("box.btn"), Ev::Click, "click");
    record(at("box.btn"), Ev::Press, "press");
    // Down lands on btn and up on back, so the press is delivered but no click follows.
    rt->stage->pointerDown({65, 65});
    rt->stage->pointerUp({5, 5});
    EXPECT_EQ(order, (std::vector<std::string>{"press"}));
    press(at("box.btn"));
    // The order is not cleared in between: the first "press" is from the earlier attempt, and the
    // new pair shows the click coming after its press.
    EXPECT_EQ(order, (std::vector<std::string>{"press", "press", "click"}));
}

TEST_F(Events, HandlerRemovingItsOwnClipIsSafe) {
    auto btn = at("box.btn");
    btn->on(Ev::Press, this, "gone", [&](Event& e) {
        // The clip leaves the tree while its own press is being delivered; the rest of the way to
        // the stage must still be followed.
        e.currentTarget->parent()->removeChild(e.currentTarget);
        order.push_back("removed");
    });
    record(rt->stage, Ev::Press, "stage");
    press(btn);
    EXPECT_EQ(order, (std::vector<std::string>{"removed", "stage"}));
    EXPECT_EQ(at("box.btn"), nullptr);
}

TEST_F(Events, GeometryAndDrag) {
    auto leaf = at("box.deep.leaf");
    auto g = leaf->localToGlobal({1, 2});
    // x is 1 + 40 for deep + 50 for box, and y is 2 + 0 + 50.
    EXPECT_DOUBLE_EQ(g.x, 91);
    EXPECT_DOUBLE_EQ(g.y, 52);
    auto box = at("box");
    box->scaleX = 2;
    // Box's scale doubles what lies inside it: deep's offset of 40 becomes 80 and leaf's width of
    // 10 becomes 20, while box's own place at 50 is not scaled.
    EXPECT_DOUBLE_EQ(leaf->bounds().x, 50 + 80);
    EXPECT_DOUBLE_EQ(leaf->bounds().w, 20);
    // With the scale btn now spans x 70 to 110, over back but short of cover, which begins at 150.
    EXPECT_TRUE(at("box.btn")->hitTestObject(*at("back")));
    EXPECT_FALSE(at("box.btn")->hitTestObject(*at("cover")));
    // dragging: locked to the pointer, or keeping the offset
    auto cover = at("cover");
    // The pointer is placed before the drag starts, since a locked drag moves the clip to it at
    // once, without waiting for the next move.
    rt->stage->pointerMove({100, 100});
    rt->stage->startDrag(cover, true);
    EXPECT_DOUBLE_EQ(cover->x, 100);
    rt->stage->pointerMove({120, 110});
    EXPECT_DOUBLE_EQ(cover->x, 120);
    EXPECT_DOUBLE_EQ(cover->y, 110);
    rt->stage->startDrag(leaf, false);  // starting a drag ends the earlier one
    double lx = leaf->x;
    rt->stage->pointerMove({130, 110});
    EXPECT_DOUBLE_EQ(cover->x, 120);
    EXPECT_DOUBLE_EQ(leaf->x, lx + 10 / 2.0) << "offset kept, in the parent's scaled coordinates";
    rt->stage->stopDrag();
    rt->stage->pointerMove({0, 0});
    EXPECT_DOUBLE_EQ(leaf->x, lx + 5);
}

TEST_F(Events, ActivateAndDeactivateReachTheClipsAndTheApplication) {
    record(rt->root, Ev::Activate, "root-activate");
    record(rt->root, Ev::Deactivate, "root-deactivate");
    rt->device.app.onActivate(this, "app", [&] { order.push_back("app-activate"); });
    // Only the root listens for the deactivation. On the way back the application's handler runs
    // before the clips' handlers.
    rt->deactivate();
    rt->activate();
    EXPECT_EQ(order, (std::vector<std::string>{"root-deactivate", "app-activate", "root-activate"}));
}

TEST_F(Events, BackKeyQuitsUnlessItsDefaultIsCancelled) {
    rt->device.app.onKeyDown(this, "keys", [](KeyEvent& e) {
        if (e.key == Key::Back) e.preventDefault();
    });
    rt->backKey();
    EXPECT_FALSE(rt->device.app.quitting());
    // A new runtime brings a new device, so the cancelling handler is gone and the application is
    // not yet quitting.
    TearDown();
    SetUp();
    rt->backKey();
    EXPECT_TRUE(rt->device.app.quitting());
}
