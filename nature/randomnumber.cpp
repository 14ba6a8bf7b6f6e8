#include "nature/randomnumber.h"

#include <cmath>
#include <cstdint>

#include "platform/runtime.h"

namespace nature {

std::vector<int> randomNumber::generateRandom(int lo, int hi) {
    std::vector<int> result;
    if (hi < lo) return result;
    // 64-bit so that a range as wide as the int type neither overflows nor wraps
    int64_t count = static_cast<int64_t>(hi) - lo + 1;
    std::vector<int> pool;
    pool.reserve(static_cast<size_t>(count));
    for (int64_t v = lo; v <= hi; ++v) pool.push_back(static_cast<int>(v));
    result.reserve(pool.size());
    auto& random = plat::rt().random;
    while (!pool.empty()) {
        double r = random.next();
        auto last = static_cast<int64_t>(pool.size()) - 1;
        auto i = static_cast<int64_t>(std::floor(r * static_cast<double>(last) + 0.5));
        // a source outside [0, 1) must not index outside the pool
        if (i < 0) i = 0;
        if (i > last) i = last;
        result.push_back(pool[static_cast<size_t>(i)]);
        pool.erase(pool.begin() + i);
    }
    return result;
}

}  // namespace nature
