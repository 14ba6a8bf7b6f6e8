// The code lock of "page8": once the clue of "page9" has been seen, its five buttons pressed in the
// order 1 to 5 open the door to the second room. A button out of turn is ignored.
#include <string>

#include "engine/level.h"
#include "levels/level1/level1.h"
#include "nature/names.h"

namespace level1 {

namespace {
constexpr int kButtons = 5;
}

void level1::lockEntry() {
    butaray_ = {0, 1, 2, 3, 4, 5};  // entry 0 stands for nothing
    setNum("count", 1);
    if (!flag("cluvar")) return;
    for (int k = 1; k <= kButtons; ++k)
        wirePress(child("btn" + std::to_string(k)), "butfun", &level1::butfun, true);
}

void level1::butfun(plat::Event& e) {
    if (!e.currentTarget) return;
    int k = nature::trailingNumber(e.currentTarget->name());
    int count = static_cast<int>(num("count"));
    if (count >= 1 && count < static_cast<int>(butaray_.size()) && k == butaray_[count]) {
        if (auto b = child("btn" + std::to_string(k))) b->gotoAndStop(2);
        setNum("count", count + 1);
    }
    if (static_cast<int>(num("count")) == kButtons + 1) later(100, [this] { gotofun(); });
}

void level1::gotofun() {
    setFlag("typevar", true);
    showScene("page9");
}

}  // namespace level1
