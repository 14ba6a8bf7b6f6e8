// Use rules: a press on a use target with an item selected runs the effect of every rule of that
// item, that target and a condition that holds, in table order; then the selection is cleared.
#include "engine/level.h"

#include "nature/names.h"

namespace engine {

void Level::hitfunction(plat::Event& e) {
    auto* target = e.currentTarget;
    if (!target) return;
    int t = nature::trailingNumber(target->name());
    setNum("str1", t);
    auto sel = dummy();
    if (!sel) return;
    int id = static_cast<int>(sel->num("id"));
    for (auto& r : params_.rules)
        if (r.item == id && r.target == t && r.extra(*this)) run(r.effect, *this, target);
    stagefix();
}

void Level::stagefix() {
    clearHighlights();
    setRef("dummy", nullptr);
}

}  // namespace engine
