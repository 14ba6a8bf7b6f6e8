// A runtime on a few symbols written inline, for the platform's own tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime.h"

struct PlatformFixture : ::testing::Test {
    plat::Assets assets;
    std::unique_ptr<plat::Runtime> rt;
    std::vector<std::string> order;  // what ran, in order

    void load(const std::string& json) { assets.loadText(json, "inline.json"); }
    plat::Runtime& make(plat::Options o = {}) {
        rt = std::make_unique<plat::Runtime>(assets, o);
        return *rt;
    }
    void TearDown() override { rt.reset(); }
    // press and release at the centre of a clip
    void press(const plat::ClipPtr& c) {
        auto p = c->bounds().centre();
        rt->stage->pointerDown(p);
        rt->stage->pointerUp(p);
    }
};
