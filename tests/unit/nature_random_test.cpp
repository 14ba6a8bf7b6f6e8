// The random permutation: what it deals for given draws, and that it deals every number once.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "nature/randomnumber.h"
#include "platform/runtime.h"

namespace {

using nature::randomNumber;

struct Random : ::testing::Test {
    plat::Assets assets;
    plat::Runtime rt{assets};
};

TEST_F(Random, FixedDrawsDealTheRoundedPoolPlace) {
    struct Case {
        int lo, hi;
        double r;
        std::vector<int> want;
    };
    const Case cases[] = {
        {3, 2, 0.3, {}},                // hi below lo
        {7, 7, 0.9, {7}},               // one number
        {1, 2, 0.49, {1, 2}},           // r below 0.5 takes the first
        {1, 2, 0.5, {2, 1}},            // a half rounds up
        {1, 3, 0.2499, {1, 2, 3}},      // (1, 3): 1 below 0.25 ...
        {1, 3, 0.25, {2, 1, 3}},        // ... 2 from 0.25 ...
        {1, 3, 0.7499, {2, 3, 1}},      // ... up to 0.75 ...
        {1, 3, 0.75, {3, 2, 1}},        // ... and 3 from there
        {1, 5, 0.3, {2, 3, 4, 1, 5}},   // the pool closes up behind each draw
        {-2, 1, 0.0, {-2, -1, 0, 1}},   // r 0 always takes the front
        {10, 13, 0.999, {13, 12, 11, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.lo << ", " << c.hi << ") r " << c.r);
        rt.random.fix(c.r);
        EXPECT_EQ(randomNumber::generateRandom(c.lo, c.hi), c.want);
    }
}

TEST_F(Random, SeededDrawsDealEveryNumberOnce) {
    rt.random.seed(42);
    for (int hi : {1, 3, 9, 12, 40}) {
        for (int run = 0; run < 20; ++run) {
            auto got = randomNumber::generateRandom(1, hi);
            std::sort(got.begin(), got.end());
            std::vector<int> want(static_cast<size_t>(hi));
            std::iota(want.begin(), want.end(), 1);
            ASSERT_EQ(got, want) << "range 1.." << hi;
        }
    }
}

// The first element of (1, 3) is 2 half of the time and 1 or 3 a quarter each, which the hole
// pop-up's odds rest on.
TEST_F(Random, EndsOfThePoolComeHalfAsOften) {
    rt.random.seed(7);
    int counts[4] = {};
    const int runs = 40000;
    for (int i = 0; i < runs; ++i) ++counts[randomNumber::generateRandom(1, 3).front()];
    EXPECT_NEAR(counts[1] / double(runs), 0.25, 0.02);
    EXPECT_NEAR(counts[2] / double(runs), 0.50, 0.02);
    EXPECT_NEAR(counts[3] / double(runs), 0.25, 0.02);
}

}  // namespace
