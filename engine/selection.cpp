// Selection: a press on an item of the bar lights it (and its slot) and makes it the selected
// item `dummy`, or opens its close-up panel.
#include "engine/level.h"

#include "nature/names.h"

namespace engine {

void Level::clearHighlights() {
    for (int k = 1; k <= params_.itemCount; ++k) {
        if (auto s = slot(k)) s->filters.clear();
        if (auto it = item(k)) it->filters.clear();
    }
}

void Level::selectfn(plat::Event& e) {
    auto* c = e.currentTarget;
    if (!c) return;
    if (dummy()) {
        clearHighlights();
        setRef("dummy", nullptr);
    }
    clearHighlights();
    c->filters = {glowVarh};
    if (!params_.itemGlowOnly)
        if (auto s = slot(static_cast<int>(c->num("refid")))) s->filters = {glowVarh};
    int n = nature::trailingNumber(c->name());
    setRef("dummy", c->self());
    c->setNum("id", n);
    for (auto& p : params_.panels) {
        if (p.item != n) continue;
        if (p.opens(*this) && !flag(params_.panelFlag)) openPanel(p);
        break;
    }
}

}  // namespace engine
