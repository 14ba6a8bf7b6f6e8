// Reading the authored clips: every fault stops the start with the file and the place.
#include <gtest/gtest.h>

#include "platform/assets.h"

using plat::AssetError;
using plat::Assets;

// S is placed by R before the file defines it, and the load still succeeds, because names of
// symbols are checked in validate and not while reading.
TEST(AssetFile, ReadsFramesLabelsStopsAndPlacements) {
    Assets a;
    a.loadText(R"({"stage":{"width":800,"height":480,"fps":24},"root":"R","symbols":{
      "R":{"frames":3,"labels":{"a":1,"c":3},"stops":[2],"color":"#102030","children":[
        {"name":"t","text":"Hello","frames":[2,3],"x":1.5,"y":2,"w":30,"h":10},
        {"symbol":"S","box":[-5,-5,10,10],"alpha":0.5,"visible":false}]},
      "S":{}}})", "one.json");
    // With an empty list, only symbols defined in the loaded text can satisfy a placement.
    a.validate({});
    EXPECT_EQ(a.width, 800);
    EXPECT_EQ(a.fps, 24);
    const auto* r = a.find("R");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->frames, 3);
    EXPECT_EQ(r->labelOf(3), "c");
    // A frame without a label gives an empty string, not an error.
    EXPECT_EQ(r->labelOf(2), "");
    EXPECT_EQ(*r->color, 0x102030u);
    ASSERT_EQ(r->children.size(), 2u);
    EXPECT_TRUE(r->children[0].isText);
    EXPECT_EQ(r->children[0].first, 2);
    EXPECT_EQ(r->children[1].first, 1);
    EXPECT_EQ(r->children[1].last, 3) << "a placement covers every frame by default";
    EXPECT_EQ(r->children[1].box.x, -5);
    EXPECT_FALSE(r->children[1].visible);
}

// Each text holds one fault. The expected message is only a fragment of the error, so the wording
// around it may change, but the place must stay exact.
TEST(AssetFile, FaultsNameTheFileAndThePlace) {
    struct Case {
        const char* what;
        const char* json;
        const char* message;
    } cases[] = {
        {"not JSON", R"({"symbols": {)", "bad.json: byte"},
        {"unknown symbol", R"({"symbols":{"R":{"children":[{"name":"x","symbol":"Nope"}]}}})",
         "bad.json: symbol R.children[0] (x): unknown symbol Nope"},
        {"duplicate label name", R"({"symbols":{"R":{"frames":2,"labels":{"a":1,"a":2}}}})", "key \"a\""},
        {"two labels on a frame", R"({"symbols":{"R":{"frames":2,"labels":{"a":1,"b":1}}}})", "R.labels.b: frame 1 has two labels"},
        {"span outside", R"({"symbols":{"R":{"frames":2,"children":[{"frames":[1,3]}]}}})", "R.children[0].frames: span 1..3 outside"},
        {"bad number", R"({"symbols":{"R":{"children":[{"x":"ten"}]}}})", "R.children[0].x: not a number"},
        {"fractional frames", R"({"symbols":{"R":{"frames":2.5}}})", "R.frames: not a whole number"},
        {"label outside", R"({"symbols":{"R":{"labels":{"z":4}}}})", "R.labels.z: frame 4 outside"},
        {"unknown key", R"({"symbols":{"R":{"frame":2}}})", "unknown key \"frame\""},
        {"bad colour", R"({"symbols":{"R":{"color":"red"}}})", "R.color: not a colour"},
    };
    for (auto& c : cases) {
        try {
            Assets a;
            a.loadText(c.json, "bad.json");
            // Syntax faults and unknown symbols can surface in different calls, so both stand
            // inside the try; the failure below is reached only when neither throws.
            a.validate({});
            ADD_FAILURE() << c.what << ": no error";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(AssetFile, ARegisteredBehaviourStandsForASymbolAndASymbolIsDefinedOnce) {
    Assets a;
    // level7 is defined nowhere in the text, yet loading accepts it; the name passes only because
    // validate is then given it as a registered behaviour.
    a.loadText(R"({"symbols":{"R":{"children":[{"symbol":"level7"}]}}})", "a.json");
    EXPECT_NO_THROW(a.validate({"level7"}));
    // The same Assets already holds R from a.json, so a second file defining it is refused at
    // load, even with an identical name and an empty body.
    EXPECT_THROW(a.loadText(R"({"symbols":{"R":{}}})", "b.json"), AssetError);
}
