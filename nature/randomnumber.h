// The random permutation that puzzles and pop-up cycles deal from.
#pragma once

#include <vector>

namespace nature {

class randomNumber {
public:
    // lo..hi, each once, in random order (empty when hi < lo). Each draw takes the pool element at
    // r x (pool size - 1) rounded half up, so the two ends of the pool come half as often as the
    // inner places; the puzzles are tuned to that.
    static std::vector<int> generateRandom(int lo, int hi);
};

}  // namespace nature
