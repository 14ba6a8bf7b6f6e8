// The renderer on a small stage built inline: what shows, where, in which colour; and the stage's
// damage against the picture: what it calls no change draws the same pixels, and drawing only the
// region it names gives the picture a full drawing gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include "app/render/font.h"
#include "app/render/render.h"
#include "platform/runtime.h"
#include "tests/window/png_read.h"

namespace {

// Draws a small stage and checks the result against values worked out by hand from its authored
// positions. Single pixels and sets of colours tell what was filled, while the record that draw()
// can fill tells which words were written, where and for which clip. The damage cases draw before
// and after one step, then patch the old picture in the damaged region and expect the new one. The
// remaining tests check the fill colours, the PNG writer and the font without the fixture's stage.
// Pixels are 0xAARRGGBB, with the top byte at FF.
constexpr uint32_t kRoot = 0xFF102030, kWhite = 0xFFFFFFFF;
// what the fixture's colours fill with: their tint, kept close to the page
const uint32_t kRed = render::fillOf(0xFF0000, kRoot), kBlue = render::fillOf(0x0000FF, kRoot),
               kVeil = render::fillOf(0xFFFFFF, kRoot);
// a over b at a (0..256), as the renderer blends
uint32_t over(uint32_t a, uint32_t b, uint32_t alpha) {
    // The result is opaque; the top bytes of both inputs are ignored.
    uint32_t out = 0xFF000000u;
    // Alpha runs to 256, not 255, so the shift by 8 divides exactly: 256 gives a and 0 gives b.
    // The added 128 rounds to nearest: 255 over 0 at 128 is (32640 + 128) >> 8 = 128.
    for (int sh : {16, 8, 0})
        out |= (((b >> sh & 0xFF) * (256 - alpha) + (a >> sh & 0xFF) * alpha + 128) >> 8) << sh;
    return out;
}

// Keeps the assets and the runtime built on them, declared in that order so that the runtime is
// destroyed first. The pixel helpers are static because a test outside the fixture uses them too.
struct RenderFixture : ::testing::Test {
    plat::Assets assets;
    std::unique_ptr<plat::Runtime> rt;

    void SetUp() override {
        // Expected pixels below come from these boxes. box spans x 100..180 and y 60..110, and its
        // inner lands at 140..170 by 65..85. The "two" text belongs to box's frame 2 while box
        // stops on frame 1, so Hi is the only word at the start. Capped is placed nowhere; a test
        // creates it.
        assets.loadText(R"({"stage":{"width":200,"height":120,"fps":30},"root":"R","symbols":{
            "R":{"frames":2,"color":"#102030","children":[
              {"name":"btn","symbol":"Btn","x":20,"y":20,"w":60,"h":30},
              {"name":"ghost","symbol":"Ghost","x":100,"y":20,"w":60,"h":30,"visible":false},
              {"name":"veil","symbol":"Veil","x":20,"y":70,"w":60,"h":30,"alpha":0.5},
              {"name":"box","symbol":"Box","x":100,"y":60,"w":80,"h":50},
              {"name":"label","text":"Hi","x":0,"y":0,"w":18,"h":12}
            ]},
            "Btn":{"color":"#ff0000"},
            "Ghost":{"color":"#00ff00"},
            "Veil":{"color":"#ffffff"},
            "Box":{"frames":3,"stops":[1],"color":"#0000ff","children":[
              {"name":"inner","symbol":"Veil","x":40,"y":5,"w":30,"h":20,"alpha":0.5},
              {"text":"two","frames":2,"x":5,"y":30,"w":30,"h":15}
            ]},
            "Capped":{"color":"#204020","caption":"Shelf"}
          }})",
                        "render.json");
        restart();
    }
    void restart() {
        // Lets the old runtime go before the new one is built. The assets stay, so symbols a test
        // has added remain known.
        rt.reset();
        rt = std::make_unique<plat::Runtime>(assets);
        rt->start();
    }
    void TearDown() override { rt.reset(); }

    plat::ClipPtr at(const char* name) { return rt->root->child(name); }
    // Rows follow one another from the top. x and y must lie inside the image.
    static uint32_t px(const render::Image& im, int x, int y) { return im.pixels[static_cast<size_t>(y) * im.width + x]; }
    // Every pixel of the stage rectangle [x0, x1) x [y0, y1).
    static std::set<uint32_t> colours(const render::Image& im, int x0, int y0, int x1, int y1) {
        // A set makes both questions short: one element means an even fill, more than two means
        // antialiased text or several shapes.
        std::set<uint32_t> out;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) out.insert(px(im, x, y));
        return out;
    }
    static std::set<uint32_t> colours(const render::Image& im, const plat::Rect& r) {
        // Coordinates are cut to whole pixels and the far edges are left out, so btn's bounds read
        // columns 20 to 79 and rows 20 to 49.
        return colours(im, int(r.x), int(r.y), int(r.x + r.w), int(r.y + r.h));
    }
};

TEST_F(RenderFixture, DrawsTheStageAtItsSizeOverTheRootsColour) {
    render::Image im = render::draw(*rt);
    ASSERT_EQ(im.width, 200);
    ASSERT_EQ(im.height, 120);
    ASSERT_EQ(im.pixels.size(), 200u * 120u);
    EXPECT_GT(colours(im, 0, 0, 200, 120).size(), 2u) << "not blank";
    // box ends at x 180 and ghost is hidden, so nothing reaches this corner.
    EXPECT_EQ(px(im, 195, 5), kRoot) << "where nothing stands, the root's colour";
}

TEST_F(RenderFixture, AShownClipFillsItsOwnShapeInItsSymbolsColour) {
    render::Image im = render::draw(*rt);
    EXPECT_EQ(px(im, 75, 45), kRed) << "inside btn, away from its name";
    // Shapes include their first column and row but not their far edge: 20 + 60 makes 79 the last
    // column and 80 already root, and 20 + 30 makes 49 the last row.
    EXPECT_EQ(px(im, 20, 49), kRed) << "its first column and last row";
    EXPECT_EQ(px(im, 79, 20), kRed);
    EXPECT_EQ(px(im, 19, 30), kRoot) << "just left of it";
    EXPECT_EQ(px(im, 80, 30), kRoot) << "just right of it";
    EXPECT_EQ(px(im, 50, 50), kRoot) << "just below it";
}

// A fill keeps its tint but stays near the page, whatever the colour asked for.
TEST(RenderFill, AFillKeepsItsTintWithinANarrowBandAboveThePage) {
    struct Case {
        uint32_t colour, page;
    } cases[] = {{0xFF0000, 0x102030}, {0x00FF00, 0x102030}, {0xFFFFFF, 0x1c2430}, {0x000000, 0x1c2430},
                 {0x8a7a50, 0x1c2430}, {0x1e2634, 0x1c2430}};
    for (const Case& c : cases) {
        // The trace prints the colour in decimal: 0xFF0000 shows as 16711680.
        SCOPED_TRACE(std::to_string(c.colour));
        const uint32_t f = render::fillOf(c.colour, c.page);
        EXPECT_EQ(f >> 24, 0xFFu);
        int most = 0;
        for (int sh : {16, 8, 0}) {
            // d is how far the channel moved from the page, want how far the asked colour lies
            // from it. For 0xFF0000 on 0x102030 want is 239, -32 and -48, so red may only rise and
            // the other two may only fall or stay.
            const int d = int(f >> sh & 0xFF) - int(c.page >> sh & 0xFF), want = int(c.colour >> sh & 0xFF) - int(c.page >> sh & 0xFF);
            most = std::max(most, std::abs(d));
            EXPECT_TRUE(d == 0 || (d > 0) == (want > 0)) << "each channel moves toward the colour asked for";
        }
        // Bounds the channel that moved most, so the whole fill stays within 14 steps of the page.
        EXPECT_LE(most, 14) << "close to the page";
    }
    // Its channels differ from the page by 2, 2 and 4, well inside the band, so it must come back
    // unchanged.
    EXPECT_EQ(render::fillOf(0x1e2634, 0x1c2430), 0xFF1e2634u) << "a colour already near the page is kept";
    EXPECT_NE(render::fillOf(0xFF0000, 0x102030), render::fillOf(0x0000FF, 0x102030)) << "tints still differ";
}

TEST_F(RenderFixture, AScaledParentCarriesItsChildrensShapes) {
    auto box = at("box");
    box->x = 10, box->y = 10, box->scaleX = 2, box->scaleY = -1;  // its shape now spans y -40..10
    render::Image im = render::draw(*rt);
    // Stage x 165 is (165 - 10) / 2 = 77.5 in the box, past inner's right edge at 70, so the box's
    // own fill shows here.
    EXPECT_EQ(px(im, 165, 5), kBlue) << "the box's shape, mirrored above its origin";
    // The negative scale turns the shape upward, so below the origin at y 10 there is nothing.
    EXPECT_EQ(px(im, 165, 12), kRoot);
    // inner: x 40..70 and y 5..25 in the box, so 90..150 and 5..-15 on the stage
    EXPECT_EQ(px(im, 145, 2), over(kVeil, kBlue, 128)) << "inner, half veil over the box's blue";
}

TEST_F(RenderFixture, ChildrenDrawOverParentsAndLaterSiblingsOverEarlier) {
    // A clip made by hand has no symbol, so its colour is not known in advance. The test reads it
    // from the picture and asks only that it is neither the root's nor btn's.
    auto top = std::make_shared<plat::Clip>();
    top->rect = {0, 0, 20, 20};
    top->x = 70, top->y = 40;  // over btn's bottom-right corner
    rt->root->addChild(top);
    render::Image im = render::draw(*rt);
    // top spans 70..90 by 40..60, and (85, 55) lies in the part that does not overlap btn, so this
    // is its colour over the root.
    uint32_t topColour = px(im, 85, 55);
    EXPECT_NE(topColour, kRoot);
    EXPECT_NE(topColour, kRed);
    // In the overlap the same colour must appear: top is drawn later and hides btn fully.
    EXPECT_EQ(px(im, 75, 45), topColour) << "added by code, it stands over btn";
    EXPECT_EQ(px(im, 65, 45), kRed);
    // the box's child blends over the box, not under it
    EXPECT_EQ(px(im, 165, 80), over(kVeil, kBlue, 128));
}

// One way of hiding or showing, with what must then be seen of two clips: ghost, a child of the
// root, and inner, a child of box.
struct Hiding {
    const char* how;
    // A plain function pointer, so the lambdas in the table cannot capture; they get both clips as
    // arguments.
    void (*apply)(plat::Clip& ghost, plat::Clip& box);
    bool ghostShows, innerShows;
};

TEST_F(RenderFixture, AClipThatIsNotShownDrawsNothing) {
    const Hiding cases[] = {
        {"as authored", [](plat::Clip&, plat::Clip&) {}, false, true},
        {"made visible", [](plat::Clip& g, plat::Clip&) { g.visible = true; }, true, true},
        {"visible at alpha 0", [](plat::Clip& g, plat::Clip&) { g.visible = true, g.alpha = 0; }, false, true},
        {"its parent hidden", [](plat::Clip&, plat::Clip& b) { b.visible = false; }, false, false},
        {"its parent at alpha 0", [](plat::Clip&, plat::Clip& b) { b.alpha = 0; }, false, false},
    };
    for (const Hiding& c : cases) {
        SCOPED_TRACE(c.how);
        restart();  // a fresh stage for each case
        auto ghost = at("ghost");
        auto box = at("box");
        c.apply(*ghost, *box);
        render::Image im = render::draw(*rt);
        // The rectangle is ghost's authored shape, which no other clip touches, so a single root
        // colour means ghost drew nothing.
        EXPECT_EQ(colours(im, 100, 20, 160, 50) == std::set<uint32_t>{kRoot}, !c.ghostShows);
        auto inner = box->child("inner");
        // inner lies wholly within box, so the root's colour alone here means that the parent has
        // gone as well as the child.
        EXPECT_EQ(colours(im, inner->bounds()) == std::set<uint32_t>{kRoot}, !c.innerShows);
    }
}

TEST_F(RenderFixture, AlphaBlendsAndMultipliesDownTheTree) {
    render::Image im = render::draw(*rt);
    // veil spans 20..80 by 70..100, and its alpha of 0.5 is 128 of 256.
    EXPECT_EQ(px(im, 75, 95), over(kVeil, kRoot, 128)) << "half the veil over the root";
    auto box = at("box");
    box->alpha = 0.5;
    im = render::draw(*rt);
    const uint32_t halfBlue = over(kBlue, kRoot, 128);
    EXPECT_EQ(px(im, 110, 105), halfBlue) << "half blue over the root";
    // inner's own 0.5 times its parent's 0.5 is 0.25, or 64 of 256. The order matters: box is
    // blended over the root first, then inner over that result.
    EXPECT_EQ(px(im, 165, 80), over(kVeil, halfBlue, 64)) << "inner at a quarter over the half-blue box";
}

TEST_F(RenderFixture, AGlowDrawsABrightOutlineAroundTheClip) {
    auto btn = at("btn");
    // Without the filter this pixel is root, so the yellow found below comes from the glow.
    EXPECT_EQ(px(render::draw(*rt), 18, 30), kRoot);
    btn->filters.push_back(plat::Glow{.color = 0xFFFF00});
    render::Image im = render::draw(*rt);
    // Points just outside btn: two pixels out on each side, since 18 is two before 20 and 81 is
    // two past the last column, 79. The corner point lies three out both ways.
    for (auto [x, y] : {std::pair{18, 30}, {81, 30}, {50, 18}, {50, 51}, {17, 17}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_EQ(px(im, x, y), 0xFFFFFF00u);
    }
    EXPECT_EQ(px(im, 75, 45), kRed) << "the clip itself is not covered";
    // Four pixels out, so the outline must end before this.
    EXPECT_EQ(px(im, 16, 30), kRoot) << "the outline is narrow";
}

TEST_F(RenderFixture, WordsAreTextsAndCaptionsNeverNamesOrFrames) {
    auto btn = at("btn");
    auto box = at("box");
    auto label = at("label");
    render::Image im = render::draw(*rt);
    EXPECT_EQ(colours(im, btn->bounds()), std::set<uint32_t>{kRed}) << "a name is not written";
    // The part of box left of inner, which starts at x 140, so only box's fill, or a number
    // written on it, could show here.
    EXPECT_EQ(colours(im, 101, 61, 139, 79), std::set<uint32_t>{kBlue}) << "nor a frame number";
    EXPECT_GT(colours(im, label->bounds()).size(), 2u) << "a text field shows its text, antialiased";
    // Btn's symbol has no caption, so these words can come only from the clip's own.
    btn->caption = "Go";
    EXPECT_GT(colours(render::draw(*rt), btn->bounds()).size(), 2u) << "a caption is written";
    btn->caption.clear();
    // create() is given the root as parent, and the clip is drawn from then on without a call to
    // addChild.
    auto capped = rt->library.create("Capped", rt->root.get());
    capped->rect = {0, 0, 60, 30};
    capped->x = 120, capped->y = 0;
    EXPECT_GT(colours(render::draw(*rt), capped->bounds()).size(), 2u) << "its symbol's caption when it has none";
    capped->caption = "Close";
    // Two pictures could show only that something was written. The record gives the text of each
    // word and the clip it belongs to.
    render::Record own, fromSymbol;
    render::draw(*rt, 200, 120, &own);
    // An empty caption counts as none, so the symbol's caption takes over again.
    capped->caption.clear();
    render::draw(*rt, 200, 120, &fromSymbol);
    // Joins the words without spaces, enough here since both captions are one word.
    auto wordsOf = [&](const render::Record& r) {
        std::string out;
        for (const render::Mark& m : r)
            if (m.kind == render::Mark::Kind::Word && m.clip == capped.get()) out += m.text;
        return out;
    };
    EXPECT_EQ(wordsOf(own), "Close") << "its own caption before its symbol's";
    EXPECT_EQ(wordsOf(fromSymbol), "Shelf");
}

TEST_F(RenderFixture, ALabelsWordsGrowWithItsBoxAndStayInsideIt) {
    auto label = at("label");
    label->text = "Hello there";
    // The label's origin is the stage's corner, so its box edges are also the limits the ink must
    // keep at 200 by 120.
    label->rect = {0, 0, 120, 40};
    // Draws at the given size and returns the smallest box around the ink of all words on the
    // stage. It also checks that there are two, so another word on the stage would be noticed
    // before it could widen the box.
    auto inkBox = [&](int w, int h) {
        render::Record r;
        render::Image im = render::draw(*rt, w, h, &r);
        // Starts inside out, with the near corner at the far edge and the far corner at 0, so the
        // first word's box replaces it through min and max.
        render::Box all{w, h, 0, 0};
        int words = 0;
        for (const render::Mark& m : r)
            if (m.kind == render::Mark::Kind::Word) {
                ++words;
                all = {std::min(all.x0, m.box.x0), std::min(all.y0, m.box.y0), std::max(all.x1, m.box.x1),
                       std::max(all.y1, m.box.y1)};
            }
        EXPECT_EQ(words, 2);
        return all;
    };
    render::Box small = inkBox(200, 120), large = inkBox(600, 360);
    // 600 by 360 is three times the stage, so the ink must be about three times as high. The
    // margin of 0.5 leaves room for rounding to whole pixels.
    EXPECT_NEAR((large.y1 - large.y0) / double(small.y1 - small.y0), 3.0, 0.5) << "text at the size shown";
    EXPECT_GE(small.x0, 0);
    EXPECT_LE(small.x1, 120);
    EXPECT_LE(small.y1, 40);
    label->rect = {0, 0, 120, 20};
    render::Box lower = inkBox(200, 120);
    EXPECT_LT(lower.y1 - lower.y0, small.y1 - small.y0) << "a lower box, smaller words";
    EXPECT_LE(lower.y1, 20);
    // a box too narrow for its words cuts them off at its side
    label->rect = {0, 0, 30, 40};
    // A single word cannot be broken at a space, so the side of the box has to cut it.
    label->text = "Averyveryverylongword";
    render::Record r;
    render::Image im = render::draw(*rt, 200, 120, &r);
    for (const render::Mark& m : r) {
        if (m.kind == render::Mark::Kind::Word) {
            // The record must give the part left after the cut, not the word's full width.
            EXPECT_LE(m.box.x1, 30);
        }
    }
    // Rows stop at 19 because btn begins at row 20 in these columns and its red would spoil the
    // single colour.
    EXPECT_EQ(colours(im, 30, 0, 100, 19), std::set<uint32_t>{kRoot}) << "no ink beyond the box";
}

TEST_F(RenderFixture, DrawingsAreTheSameEveryTime) {
    at("label")->text = "Same words";
    // The second size scales the stage by 2.585 across and 2.592 down, so edges fall between
    // pixels and the rounding must repeat as well.
    for (auto [w, h] : {std::pair{200, 120}, {517, 311}}) {
        render::Image a = render::draw(*rt, w, h), b = render::draw(*rt, w, h);
        EXPECT_TRUE(a.pixels == b.pixels);
    }
}

TEST_F(RenderFixture, AColourlessSymbolGetsTheSameColourByItsName) {
    // Loaded after the runtime has started, and create() must still find these symbols. The text
    // has no stage or root of its own; it only adds to what SetUp loaded.
    assets.loadText(R"({"symbols":{"Plain":{},"Other":{}}})", "more.json");
    auto place = [&](const char* symbol, double x) {
        auto c = rt->library.create(symbol, rt->root.get());
        c->rect = {0, 0, 20, 20};
        c->x = x, c->y = 0;
        return c;
    };
    // Three clips 20 wide in the top rows, above btn, which begins at y 20. The first covers the
    // label, so Hi cannot add colours to the last check.
    place("Plain", 0), place("Plain", 30), place("Other", 60);
    render::Image im = render::draw(*rt);
    EXPECT_EQ(px(im, 15, 15), px(im, 45, 15));
    // Colours come from the symbol's name, so two clips of Plain agree while Other differs.
    EXPECT_NE(px(im, 15, 15), px(im, 75, 15));
    EXPECT_NE(px(im, 15, 15), kRoot);
    EXPECT_EQ(colours(im, 0, 0, 20, 20).size(), 1u) << "nor is an unnamed clip written with its symbol's name";
}

TEST_F(RenderFixture, ThePngReadsBackPixelForPixel) {
    render::Image im = render::draw(*rt);
    // The process id in the name keeps runs going on at once from overwriting each other's file.
    auto path = std::filesystem::temp_directory_path() / ("render_test_" + std::to_string(::getpid()) + ".png");
    std::string err;
    ASSERT_TRUE(render::writePng(im, path.string(), &err)) << err;
    render::Image back;
    // Read by the tests' own reader, which fills the same Image type, so the pixels compare
    // directly.
    ASSERT_TRUE(testpng::read(path.string(), &back, &err)) << err;
    std::filesystem::remove(path);
    // Both sides are compared, since equal pixels alone would not tell a 200 by 120 picture from
    // one of 120 by 200.
    EXPECT_EQ(back.width, im.width);
    EXPECT_EQ(back.height, im.height);
    EXPECT_TRUE(back.pixels == im.pixels);
}

// The player's small asset set: what a screenshot of it must show.
TEST_F(RenderFixture, WhatTheMarkCallsNoChangeDrawsTheSamePicture) {
    using Step = std::function<void(RenderFixture&)>;
    // One step and whether it must be seen. Some cases turn on position: inner moved to x 60
    // reaches 90, past box's width of 80, and so widens the parent's glow. btn at y 70 lies
    // exactly under veil until it is added again on top. btn put into box keeps x and y of 20 but
    // now stands at 120, 80 on the stage.
    struct Case {
        const char* what;
        Step before;  // brings the stage to where the case starts; may change anything
        Step change;
        bool shows;
    } cases[] = {
        {"a shown clip moves", nullptr, [](auto& f) { f.at("btn")->x += 5; }, true},
        {"a property set to what it was", nullptr, [](auto& f) { f.at("btn")->x = 20; }, false},
        {"a scale", nullptr, [](auto& f) { f.at("btn")->scaleY = 0.5; }, true},
        {"an alpha", nullptr, [](auto& f) { f.at("btn")->alpha = 0.5; }, true},
        {"a clip hidden", nullptr, [](auto& f) { f.at("btn")->visible = false; }, true},
        {"a hidden clip shown", nullptr, [](auto& f) { f.at("ghost")->visible = true; }, true},
        {"a text", nullptr, [](auto& f) { f.at("label")->text = "Ho"; }, true},
        {"a shape", nullptr, [](auto& f) { f.at("btn")->rect.w = 40; }, true},
        {"a glow put on", nullptr, [](auto& f) { f.at("btn")->filters.push_back({}); }, true},
        {"a glow's colour", [](auto& f) { f.at("btn")->filters.push_back({}); },
         [](auto& f) { f.at("btn")->filters.front().color = 0x00FF00; }, true},
        {"a frame with other children", nullptr, [](auto& f) { f.at("box")->gotoAndStop(2); }, true},
        {"a child added", nullptr,
         [](auto& f) {
             auto c = std::make_shared<plat::Clip>();
             // Covers 150..170 by 5..15, bare root before the step.
             c->rect = {150, 5, 20, 10};
             f.rt->root->addChild(c);
         },
         true},
        {"a child removed", nullptr, [](auto& f) { f.rt->root->removeChild(f.at("btn").get()); }, true},
        {"a child of a shown clip moves", nullptr, [](auto& f) { f.at("box")->child("inner")->y += 3; }, true},
        {"a hidden clip moves", nullptr, [](auto& f) { f.at("ghost")->x = 10; }, false},
        {"a child of a hidden clip moves", [](auto& f) { f.at("box")->visible = false; },
         [](auto& f) { f.at("box")->child("inner")->x = 0; }, false},
        {"a clip of alpha 0 moves", [](auto& f) { f.at("veil")->alpha = 0; }, [](auto& f) { f.at("veil")->x = 30; },
         false},
        {"a clip off the stage moves", [](auto& f) { f.at("btn")->y = 500; }, [](auto& f) { f.at("btn")->y = 600; },
         false},
        {"a clip off the stage pulses", [](auto& f) { f.at("btn")->y = 500; },
         [](auto& f) { f.at("btn")->scaleX = 1.2; }, false},
        {"a clip comes onto the stage", [](auto& f) { f.at("btn")->y = 500; }, [](auto& f) { f.at("btn")->y = 60; },
         true},
        {"a clip goes off the stage", nullptr, [](auto& f) { f.at("btn")->y = 500; }, true},
        {"a child comes back onto the stage", [](auto& f) { f.at("box")->child("inner")->y = 400; },
         [](auto& f) { f.at("box")->child("inner")->y = 20; }, true},
        {"a child moves the glow of its parent", [](auto& f) { f.at("box")->filters.push_back({}); },
         [](auto& f) { f.at("box")->child("inner")->x = 60; }, true},
        {"a clip raised over the one that covered it", [](auto& f) { f.at("btn")->y = 70; },
         [](auto& f) { f.rt->root->addChild(f.at("btn")); }, true},
        {"a clip moved into another parent, its own properties as they were", nullptr,
         [](auto& f) { f.at("box")->addChild(f.at("btn")); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        if (c.before) c.before(*this);
        // Throws away the damage of the new stage and of the before step, so that what is taken
        // later belongs to the change alone.
        rt->stage->takeDamage();
        // at the stage's own size, larger and smaller, in steps that are not whole pixels
        const std::pair<int, int> sizes[] = {{200, 120}, {533, 320}, {149, 89}};
        std::vector<render::Image> was;
        // All the old pictures are drawn before the change, as the stage cannot be drawn in its
        // old state afterwards.
        for (auto [w, h] : sizes) was.push_back(render::draw(*rt, w, h));
        c.change(*this);
        // Taken once and used for each size: a second call would return nothing. The rectangles
        // are in stage units, which regionOf turns into pixels of the size asked for.
        std::vector<plat::Rect> damage = rt->stage->takeDamage();
        EXPECT_EQ(!damage.empty(), c.shows);
        for (size_t i = 0; i < was.size(); ++i) {
            auto [w, h] = sizes[i];
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            render::Image now = render::draw(*rt, w, h);
            if (c.shows)
                EXPECT_NE(now.pixels, was[i].pixels) << "the case changes nothing to see";
            else
                EXPECT_EQ(now.pixels, was[i].pixels) << "the picture changed unmarked";
            // A copy of the old picture, since redraw() writes into the image it is given and
            // leaves the rest as it was.
            render::Image patched = was[i];
            // At 149 by 89 a stage unit is about three quarters of a pixel, so a region must take
            // in each pixel a changed edge touches; one left out keeps its old colour. With no
            // damage the old picture must already be right.
            render::redraw(*rt, patched, render::regionOf(damage, *rt, w, h), w, h);
            EXPECT_TRUE(patched.pixels == now.pixels) << "drawing only the damage misses a change";
        }
        EXPECT_TRUE(rt->stage->takeDamage().empty()) << "a change is told once";
    }
}

TEST_F(RenderFixture, AChangeUndoneBeforeTheLookIsNone) {
    rt->stage->takeDamage();
    at("btn")->x = 50;
    // Writes the authored x back, so the stage stands as it did at the last look and has nothing
    // to redraw.
    at("btn")->x = 20;
    EXPECT_TRUE(rt->stage->takeDamage().empty());
}

TEST_F(RenderFixture, ANewStageShowsSomething) { EXPECT_FALSE(rt->stage->takeDamage().empty()); }

TEST(RenderTestAssets, TheTestStageDrawsWhatItShows) {
    plat::Assets assets = plat::Assets::load({ESCAPE_TEST_ASSETS_DIR});
    plat::Runtime rt(assets);
    rt.start();
    render::Image im = render::draw(rt);
    ASSERT_EQ(im.width, static_cast<int>(assets.width));
    ASSERT_EQ(im.height, static_cast<int>(assets.height));
    // The root symbol must have a colour here, as the optional is read without a test. The OR
    // makes it opaque, to compare with pixels.
    const uint32_t background = 0xFF000000u | *assets.find(assets.root)->color;
    auto region = [&](const char* name) {
        auto c = rt.root->child(name);
        EXPECT_TRUE(c) << name;
        // A missing clip gives an empty set, so the test goes on without a null pointer, and the
        // later comparisons that expect a colour fail as well.
        return c ? RenderFixture::colours(im, c->bounds()) : std::set<uint32_t>{};
    };
    EXPECT_GT(RenderFixture::colours(im, 0, 0, im.width, im.height).size(), 2u) << "not blank";
    // Looks for the fill among the region's colours instead of demanding it alone, since words on
    // the button would add others.
    EXPECT_TRUE(region("btn").count(render::fillOf(0xA04040, background))) << "a shown button in its colour";
    // A single background pixel here would mean the button does not fill its bounds.
    EXPECT_FALSE(region("btn").count(background));
    EXPECT_EQ(region("hiddenbox"), std::set<uint32_t>{background}) << "a hidden clip draws nothing";
    // The colour is first drawn toward the page by fillOf and then blended at half, in that order.
    EXPECT_TRUE(region("spinner").count(over(render::fillOf(0x40a040, background), background, 128)))
        << "half of #40a040 over the background";

    std::string err;
    auto path = std::filesystem::temp_directory_path() / ("render_assets_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(render::writePng(im, path.string(), &err)) << err;
    render::Image back;
    ASSERT_TRUE(testpng::read(path.string(), &back, &err)) << err;
    std::filesystem::remove(path);
    EXPECT_TRUE(back.pixels == im.pixels);
}

TEST(RenderPng, AFileThatCannotBeWrittenIsAnError) {
    // A sound picture, 2 by 2 with its four pixels, so only the path can make the write fail.
    render::Image im{2, 2, std::vector<uint32_t>(4, kWhite)};
    std::string err;
    EXPECT_FALSE(render::writePng(im, "/nonexistent-folder/x.png", &err));
    EXPECT_NE(err.find("/nonexistent-folder/x.png"), std::string::npos) << err;
    // Cleared so that the last check sees a message from the second call, not the one left by the
    // first.
    err.clear();
    // Here the folder exists and the picture is empty, so the refusal must come from the picture's
    // size.
    EXPECT_FALSE(render::writePng(render::Image{}, "/tmp/empty.png", &err));
    EXPECT_FALSE(err.empty());
}

TEST(RenderFont, EveryPrintableCharacterHasInkOfItsOwnAtEverySize) {
    for (int px : {8, 13, 40}) {
        // New for each size, so glyphs are compared only with others of the same size.
        std::set<std::vector<uint8_t>> seen;
        // 33 to 126 are the visible ASCII characters; 32, the space, has no ink, and 127 is a
        // control character.
        for (int c = 33; c < 127; ++c) {
            SCOPED_TRACE(std::string(1, char(c)) + " at " + std::to_string(px));
            const render::font::Line& l = render::font::layout(std::string(1, char(c)), px);
            ASSERT_EQ(l.glyphs.size(), 1u);
            const render::font::Glyph& g = *l.glyphs[0].glyph;
            EXPECT_GT(g.w * g.h, 0);
            // Two pixels over the asked size are allowed: at 8 a glyph may be up to 10 high.
            EXPECT_LE(g.h, px + 2) << "within its size";
            // Only the coverage bytes are compared, not width and height, so thin upright bars may
            // come out equal and are let through. insert() stands first, so these three enter the
            // set too.
            EXPECT_TRUE(seen.insert(g.alpha).second || c == '|' || c == 'l' || c == 'I') << "the same as another glyph";
            // Compares addresses: the second call must return the same object, and l must remain
            // valid across it.
            EXPECT_EQ(&render::font::layout(std::string(1, char(c)), px), &l) << "a line is laid out once";
        }
    }
    const render::font::Line& words = render::font::layout("Next page", 20);
    ASSERT_EQ(words.words.size(), 2u);
    EXPECT_EQ(words.words[0].text, "Next");
    EXPECT_EQ(words.words[1].text, "page");
    // Strictly less, so the first word's end and the second's start may not touch.
    EXPECT_LT(words.words[0].x1, words.words[1].x0) << "a space between them";
    EXPECT_GT(words.width, render::font::layout("Next page", 10).width) << "larger at a larger size";
    // The last letter takes two bytes in UTF-8, and the word's text must keep both together.
    EXPECT_EQ(render::font::layout("caf\xc3\xa9", 20).words[0].text, "caf\xc3\xa9") << "UTF-8 letters are whole";
}

}  // namespace
