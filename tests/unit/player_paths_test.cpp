/*
 * Checks the two halves of the player's clip paths, parsing text into a start and steps and
 * resolving those steps against a tree of clips, and also the way back from a clip to a path. Most
 * tests share a small hand-built tree with repeated names, so that one name can be unique, missing
 * or ambiguous depending on where the search begins. A scope of three raw pointers tells the
 * resolver where stage, root and level are. The last test repeats the lookup on loaded assets,
 * where a clip may have no name of its own.
 */
#include <gtest/gtest.h>

#include "app/player/paths.h"
#include "platform/runtime.h"

using player::Found;
using player::Path;

namespace {

// For text that must not parse: returns the parser's reason, and fails the test without stopping
// it if the text parses after all.
std::string why(const std::string& text) {
    std::string err;
    EXPECT_FALSE(player::parsePath(text, &err)) << text;
    return err;
}

// With a null parent the clip is loose, and the returned pointer is then its only owner, so the
// caller must keep it.
plat::ClipPtr named(const std::string& name, plat::Clip* parent) {
    auto c = std::make_shared<plat::Clip>();
    c->setName(name);
    if (parent) parent->addChild(c);
    return c;
}

// root { menu { play }, lvl { door { knob }, box { knob, key }, shelf { key } } }, lvl is the level
struct Tree : ::testing::Test {
    // Members are initialised in the order they are declared, and each clip takes its parent from
    // a member above it. Moving a child above its parent would read a pointer not yet set.
    plat::ClipPtr stage = named("stage", nullptr);
    // The root has no name, so paths reach it by the word "root" and not by a lookup among the
    // stage's children.
    plat::ClipPtr root = named("", stage.get());
    plat::ClipPtr menu = named("menu", root.get());
    plat::ClipPtr play = named("play", menu.get());
    plat::ClipPtr lvl = named("lvl", root.get());
    plat::ClipPtr door = named("door", lvl.get());
    plat::ClipPtr doorKnob = named("knob", door.get());
    plat::ClipPtr box = named("box", lvl.get());
    plat::ClipPtr boxKnob = named("knob", box.get());
    plat::ClipPtr boxKey = named("key", box.get());
    plat::ClipPtr shelf = named("shelf", lvl.get());
    plat::ClipPtr shelfKey = named("key", shelf.get());
    // Plain pointers that own nothing; the members above keep the clips alive. Stands last because
    // it reads three of them.
    player::Scope scope{stage.get(), root.get(), lvl.get()};

    // A path that does not parse is reported as a failure and gives an empty result, so resolve
    // never sees a missing path.
    Found find(const std::string& text) {
        std::string err;
        auto p = player::parsePath(text, &err);
        EXPECT_TRUE(p) << err;
        return p ? player::resolve(*p, scope) : Found{};
    }
};

}  // namespace

TEST(PlayerPaths, ReadsStartsAndSteps) {
    std::string err;
    // The double dot marks the step after it as deep: "matchfun" may lie at any depth below
    // "panel5_mc", while "x" must be a direct child again.
    auto p = player::parsePath("level.panel5_mc..matchfun.x", &err);
    ASSERT_TRUE(p) << err;
    EXPECT_EQ(p->start, Path::Start::Level);
    // Fatal on failure, because the lines below index into the steps.
    ASSERT_EQ(p->steps.size(), 3u);
    EXPECT_EQ(p->steps[0].name, "panel5_mc");
    EXPECT_FALSE(p->steps[0].deep);
    EXPECT_EQ(p->steps[1].name, "matchfun");
    EXPECT_TRUE(p->steps[1].deep);
    EXPECT_FALSE(p->steps[2].deep);
    auto s = player::parsePath("stage", &err);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->start, Path::Start::Stage);
    EXPECT_TRUE(s->steps.empty());
}

TEST(PlayerPaths, RejectsMalformedPaths) {
    // The start word is case-sensitive, and an empty text fails for the same reason as an unknown
    // start.
    const std::pair<const char*, const char*> cases[] = {
        {"", "starts with root, level or stage"},
        {"bgClip.door", "starts with root, level or stage"},
        {".root", "starts with root, level or stage"},
        {"Root.x", "starts with root, level or stage"},
        {"root.", "a name must follow the dot"},
        {"root..", "a name must follow the dot"},
        {"root...x", "three dots in a row"},
    };
    for (auto& [text, reason] : cases) EXPECT_NE(why(text).find(reason), std::string::npos) << text << ": " << why(text);
}

TEST_F(Tree, FollowsChildrenFromEachStart) {
    EXPECT_EQ(find("root").clip, root.get());
    EXPECT_EQ(find("stage").clip, stage.get());
    EXPECT_EQ(find("level").clip, lvl.get());
    EXPECT_EQ(find("root.menu.play").clip, play.get());
    EXPECT_EQ(find("level.door.knob").clip, doorKnob.get());
    EXPECT_EQ(find("root.lvl.box.knob").clip, boxKnob.get());
}

TEST_F(Tree, DoubleDotFindsTheOneClipAtAnyDepth) {
    EXPECT_EQ(find("root..play").clip, play.get());
    EXPECT_EQ(find("stage..play").clip, play.get());
    EXPECT_EQ(find("level.door..knob").clip, doorKnob.get());
    // The first deep step narrows the search: "key" is ambiguous under level but unique under the
    // shelf.
    EXPECT_EQ(find("level..shelf..key").clip, shelfKey.get());
    EXPECT_EQ(find("root..box.key").clip, boxKey.get());
    // the clip itself is not below itself
    EXPECT_EQ(find("level..lvl").kind, Found::Kind::Missing);
}

TEST_F(Tree, SaysWhyAPathFails) {
    struct Case {
        const char* path;
        Found::Kind kind;
        const char* why;
    };
    // An ambiguous step names its matches by path, so the reader can pick one. In "root..knob.x"
    // the search ends at "knob", and "x" is never looked up.
    const Case cases[] = {
        {"root.nope", Found::Kind::Missing, "root has no child 'nope'"},
        {"level.door.knob.x", Found::Kind::Missing, "level.door.knob has no child 'x'"},
        {"root..nope", Found::Kind::Missing, "no 'nope' anywhere under root"},
        {"level.door..key", Found::Kind::Missing, "no 'key' anywhere under level.door"},
        {"level..key", Found::Kind::Ambiguous, "'key' names 2 clips under level: level.box.key level.shelf.key"},
        {"root..knob.x", Found::Kind::Ambiguous, "'knob' names 2 clips under root"},
    };
    for (const Case& c : cases) {
        Found f = find(c.path);
        EXPECT_EQ(f.kind, c.kind) << c.path;
        // An ambiguous name yields no clip either, rather than the first match.
        EXPECT_EQ(f.clip, nullptr) << c.path;
        EXPECT_NE(f.why.find(c.why), std::string::npos) << c.path << ": " << f.why;
    }
}

TEST_F(Tree, LevelFailsWhenTheRootHasNone) {
    // Only this test's scope changes, since each test gets a new fixture. The level clip stays in
    // the tree and can still be reached from the root.
    scope.level = nullptr;
    Found f = find("level.door");
    EXPECT_EQ(f.kind, Found::Kind::Missing);
    EXPECT_EQ(f.why, "the root has no current level");
    EXPECT_EQ(find("root.lvl.door").clip, door.get());
}

TEST_F(Tree, DescribesAClipFromTheNearestStart) {
    // Level is tried before root, and root before stage, so the same clip is not written as
    // "root.lvl.door.knob".
    EXPECT_EQ(player::describe(doorKnob.get(), scope), "level.door.knob");
    EXPECT_EQ(player::describe(lvl.get(), scope), "level");
    EXPECT_EQ(player::describe(play.get(), scope), "root.menu.play");
    EXPECT_EQ(player::describe(root.get(), scope), "root");
    EXPECT_EQ(player::describe(stage.get(), scope), "stage");
    auto loose = named("loose", nullptr);
    EXPECT_EQ(player::describe(loose.get(), scope), "'loose' (not on the stage)");
    // a clip beside the root on the stage
    auto overlay = named("overlay", stage.get());
    EXPECT_EQ(player::describe(overlay.get(), scope), "stage.overlay");
}

// Unnamed placements answer to their symbol's name, as authored assets make them.
TEST(PlayerPaths, FindsUnnamedChildrenBySymbol) {
    plat::Assets assets = plat::Assets::load({ESCAPE_TEST_ASSETS_DIR});
    plat::Runtime rt(assets);
    rt.start();
    auto room = rt.root->child("room");
    ASSERT_TRUE(room);
    // The test has to name the level itself; here it is the clip "room".
    player::Scope scope{rt.stage.get(), rt.root.get(), room.get()};
    std::string err;
    auto p = player::parsePath("level.Gadget", &err);
    ASSERT_TRUE(p) << err;
    Found f = player::resolve(*p, scope);
    ASSERT_TRUE(f.ok()) << f.why;
    // With an empty name, only the symbol's name can have matched the path.
    EXPECT_TRUE(f.clip->name().empty());
    EXPECT_EQ(f.clip->symbolName(), "Gadget");
    EXPECT_EQ(player::describe(f.clip, scope), "level.Gadget");
    auto deep = player::parsePath("root..Gadget", &err);
    EXPECT_EQ(player::resolve(*deep, scope).clip, f.clip);
}
