// Close-up panels: an item of the bar that opens a panel instead of being selected. The panel
// slides in, its close button slides it out, and what the panel took leaves the bar with it.
#include "engine/level.h"

#include "shell/util.h"

namespace engine {

namespace {
constexpr plat::Point kPanelOpen{533.05, 251.05};
constexpr plat::Point kPanelClosed{533.05, -522.95};

using shell::util::slide;
}  // namespace

void Level::openPanel(const Panel& p) {
    host()->shade(true);
    if (auto c = child(p.blocker)) c->visible = true;
    if (!p.keepsSelection) setRef("dummy", nullptr);
    setFlag(params_.panelFlag, true);
    if (auto it = item(p.item)) it->visible = false;
    auto panel = child(p.panel);
    if (panel) {
        panel->visible = true;
        slide(panel, kPanelOpen);
        if (auto close = panel->child(p.close)) {
            close->buttonMode = true;
            const Panel* pp = &p;
            close->on(p.closeOn, this, "close:" + p.panel, [this, pp](plat::Event&) { closePanel(*pp); });
        }
    }
    if (p.afterOpen) p.afterOpen(*this);
}

void Level::closePanel(const Panel& p) {
    host()->shade(false);
    if (auto panel = child(p.panel)) {
        if (p.backToFrame1) panel->gotoAndStop(1);
        slide(panel, kPanelClosed);
    }
    if (p.afterClose) p.afterClose(*this);
    if (!p.keepsSelection) setRef("dummy", nullptr);
    if (auto c = child(p.blocker)) c->visible = false;
    setFlag(params_.panelFlag, false);
    auto it = item(p.item);
    if (it)
        for (auto& l : p.looks)
            if (l.when(*this)) it->gotoAndStop(l.frame);
    // An item that left the bar while its panel was open (the bar takes presses between a puzzle's
    // solve and the exit step that removes it) neither comes back nor leaves a second time: its old
    // slot belongs to whatever has landed there since.
    const bool held = holds(p.item);
    if (held && p.taken(*this)) {
        if (p.guard.empty() || !flag(p.guard)) {
            if (!p.guard.empty()) setFlag(p.guard, true);
            removeItem(p.item);
        }
    } else if (held) {
        it->visible = true;
        it->filters.clear();
    }
    if (!params_.itemGlowOnly) clearHighlights();
}

}  // namespace engine
