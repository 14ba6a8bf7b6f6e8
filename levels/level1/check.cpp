// Level 1's own tables checked against its clips at start, with the engine's row checks
// (engine/check.h): every child, frame and label a row names, every flag it reads or sets. A row
// that moves onto the engine's types is checked by the engine's part as it stands.
#include <algorithm>

#include "engine/check.h"
#include "levels/level1/level1.h"
#include "levels/level1/register.h"
#include "nature/names.h"

namespace level1 {

namespace {

using engine::TableCheck;
using nature::str;

// The flags the level has from its creation: those its constructor sets.
void declare(TableCheck& c, const level1& made) {
    for (auto& f : made.fieldNames()) c.declareFlag(f);
}

// Checks each scene row in the scope of its own label, then the hub hotspots, which are a separate
// table.
void roomScenes(TableCheck& c) {
    for (auto& s : scenes()) {
        std::string place = "scene " + s.label;
        auto at = c.sceneScope(s.label);
        // A scene without its label gets this one fault and no more, since there is no frame on
        // which to look for its children.
        if (at.frames.empty()) {
            c.fault(place, "no label " + s.label + " on level1");
            continue;
        }
        if (!s.parent.empty()) c.label(place + " parent", s.parent);
        // numbered as the frame script does them: pick-ups, use targets, then the steps
        int k = 0;
        for (auto& n : s.pickups) c.child(place + " step " + str(++k), at, n);
        for (auto& n : s.targets) c.child(place + " step " + str(++k), at, n);
        // k has run on through both loops, so the numbers in the faults are continuous: two
        // pick-ups and one target take steps 1 to 3, and the row's own steps start at 4.
        c.steps(place, at, s.steps, k + 1);
        // the figures' own steps: a figure row for the scene, roaming figures for the hub
        for (auto& st : s.steps) {
            if (st.what != engine::Do::Call) continue;
            // A Call step has no name to go by, so its function pointer tells which one it is.
            if (st.fn == figureStep().fn && !figureOnScene(s.label)) c.fault(place, "no figure row on " + s.label);
            if (st.fn == roamsStep().fn &&
                std::none_of(roams().begin(), roams().end(), [&](const RoamRow& r) { return r.hub == s.label; }))
                c.fault(place, "no roaming figure on " + s.label);
        }
    }
    for (auto& h : hotspots()) {
        std::string place = "hotspot " + h.hub + " hit" + str(h.k);
        c.label(place, h.hub);
        c.child(place, c.sceneScope(h.hub), "hit" + str(h.k));
        c.cond(place, h.wired);
    }
}

void itemRows(TableCheck& c) {
    for (auto& it : items()) {
        std::string place = "item " + str(it.n);
        c.item(place, it.n);
        if (!it.tool.empty()) c.flag(place, it.tool);
    }
    for (auto& r : containerRules()) {
        std::string place = "container rule of item " + str(r.item);
        c.item(place, r.item);
        c.cond(place, r.when);
        if (!r.guard.empty()) c.flag(place, r.guard);
    }
    for (auto& p : panels()) {
        std::string place = "panel " + p.panel;
        c.item(place, p.item);
        // The panel may stand on any scene. If it is on none, the row is left here, as its close
        // button could not be found either.
        if (!c.child(place, c.allScenes(), p.panel)) continue;
        // The dotted path reaches into the panel: "panel1_mc" with close "close1" is looked up as
        // "panel1_mc.close1".
        c.child(place, {c.level(), {0}}, p.panel + "." + p.close);
        c.child(place, {c.level(), {0}}, p.blocker);
        c.cond(place, p.taken);
        for (auto& l : p.looks) c.frameOf(place, {c.level(), {0}}, "inv_mc.obj" + str(p.item), l.frame);
    }
}

// Walks two lists in parallel: rule row k supplies the place and conditions, and entry k of
// useRules() supplies the effect. The two must keep the same order, or an effect is checked in
// another rule's scope.
void ruleChecks(TableCheck& c) {
    const auto& rows = ruleRows();
    const auto& rules = useRules();
    for (size_t k = 0; k < rows.size(); ++k) {
        const RuleRow& r = rows[k];
        std::string place = "rule " + str(static_cast<int>(k + 1));
        if (!r.scene.empty()) c.label(place, r.scene);
        c.flag(place, r.tool);
        c.cond(place, r.needs);
        for (auto& a : r.at) c.cond(place, a.ok);
        // the rule's clip stands on its scene, or where it is pressed when the rule names none
        auto at = r.scene.empty() ? c.scenesWith(r.clip) : c.sceneScope(r.scene);
        if (!r.clip.empty()) {
            // A missing clip ends the checks of this rule, its effect included. A rule that names
            // no clip skips the child and frame checks but still has its effect checked.
            if (!c.child(place, at, r.clip)) continue;
            for (auto& a : r.at) c.frameOf(place, at, r.clip, a.frame);
        }
        if (k < rules.size()) c.steps(place + " effect", at, rules[k].effect);
    }
}

void clipRows(TableCheck& c, const plat::Assets& assets) {
    // Files the fault itself and returns null, so callers only decide which of their checks can go
    // on without the symbol.
    auto symbol = [&](const std::string& place, const std::string& name) -> const plat::Symbol* {
        const plat::Symbol* s = assets.find(name);
        if (!s) c.fault(place, "no symbol " + name);
        return s;
    };
    for (auto& f : figures()) {
        std::string place = "figure " + f.name;
        const plat::Symbol* s = symbol(place, f.symbol);
        // The scene and clip are checked before the symbol is needed, so a figure with an unknown
        // symbol still has these reported.
        if (!f.scene.empty()) {
            c.label(place, f.scene);
            if (!f.clip.empty()) c.child(place, c.sceneScope(f.scene), f.clip);
        }
        // Everything below is skipped without the symbol, even the flags and conditions that do
        // not use it.
        if (!s) continue;
        for (auto& fr : f.frames) {
            std::string p = place + " frame " + str(fr.frame);
            // Frames count from 1. On a symbol of 5 frames, 0 and 6 are faults and 5 passes; a bad
            // frame is skipped because its children have no frame to be found on.
            if (fr.frame < 1 || fr.frame > s->frames) {
                c.fault(p, "no frame " + str(fr.frame) + " on " + f.symbol + " (it has " + str(s->frames) + ")");
                continue;
            }
            for (auto& flag : fr.set) c.flag(p, flag);
            for (auto& w : fr.wires) {
                c.child(p, c.clipScope(*s, fr.frame), w.child);
                c.cond(p, w.when);
            }
            c.cond(p, fr.onWhen);
        }
        // boarded serves both as the test and as the frame on which the nails are looked for; zero
        // means no nail check.
        if (f.boarded)
            for (auto& n : f.nails) c.child(place + " nails", c.clipScope(*s, f.boarded), n);
        for (auto& b : f.boards) {
            c.child(place + " " + b.handler, c.clipScope(*s, b.frame), b.child);
            if (!b.need.empty()) c.flag(place + " " + b.handler, b.need);
            for (auto& f2 : b.clear) c.flag(place + " " + b.handler, f2);
        }
        // The target is a child of the figure's clip on the scene, so the path can be built only
        // when all three names are given.
        if (!f.target.empty() && !f.scene.empty() && !f.clip.empty())
            c.child(place, c.sceneScope(f.scene), f.clip + "." + f.target);
        for (auto& n : f.nailFlags) c.flag(place, n);
        c.cond(place, f.unwireWhen);
        c.cond(place, f.armed);
        for (auto& [frame, when] : f.restore) c.cond(place, when);
    }
    for (auto& r : roams()) {
        std::string place = "roaming figure " + r.name;
        const plat::Symbol* s = symbol(place, r.symbol);
        c.label(place, r.hub);
        c.child(place, c.sceneScope(r.hub), r.clip);
        c.child(place, c.sceneScope(r.hub), r.hotspot);
        // Unlike the figures above, a roaming figure without its symbol loses only the child
        // checks; its labels, flags and conditions are still checked.
        if (s) {
            c.child(place, {s, {0}}, r.linkChild);
            for (auto& [board, when] : r.boards) c.child(place, {s, {0}}, board);
        }
        if (!r.zoom.empty()) c.label(place, r.zoom);
        c.cond(place, r.branchOn);
        if (!r.down.empty()) c.flag(place, r.down);
        if (!r.cut.empty()) c.flag(place, r.cut);
        for (auto& [board, when] : r.boards) c.cond(place, when);
        for (auto& [frame, when] : r.restore) c.cond(place, when);
    }
    for (auto& row : containers()) {
        std::string place = "container " + row.symbol;
        const plat::Symbol* s = symbol(place, row.symbol);
        for (auto& p : row.pickups)
            if (s) c.child(place, {s, {0}}, p);
        // The loop goes over pointers to the four flag lists, so none of them is copied.
        for (auto* flags : {&row.openSet, &row.openClear, &row.closedSet, &row.closedClear})
            for (auto& f : *flags) c.flag(place, f);
    }
    for (auto& v : views()) symbol("view " + v.symbol, v.symbol);
    for (auto& n : nailTargets()) symbol("nail target " + n.symbol, n.symbol);
    for (auto& t : nailTables()) {
        std::string place = "nail table " + t.symbol;
        const plat::Symbol* s = symbol(place, t.symbol);
        c.label(place, t.scene);
        c.child(place, c.sceneScope(t.scene), t.clip);
        // nail k waits on frame 2k - 1 of the table, its target on the table or on the level
        for (size_t k = 0; k < t.nails.size(); ++k) {
            const Nail& n = t.nails[k];
            // A target on the level needs only the scene, so it is checked even when the table's
            // symbol is missing. Otherwise the zero-based k gives the frame: the first nail is
            // sought on frame 1, the second on 3, the third on 5.
            if (n.onLevel) c.child(place, c.sceneScope(t.scene), n.target);
            else if (s) c.child(place, c.clipScope(*s, static_cast<int>(2 * k + 1)), n.target);
        }
    }
}

}  // namespace

// Gathers every fault instead of stopping at the first. The flags, inventory, item count and scene
// labels go into the checker before any row, because the rows are measured against them.
std::vector<std::string> tableFaults(const plat::Assets& assets) {
    TableCheck c(assets, "level1");
    // Without a level clip in the assets there is nothing to check the rows against; the list
    // comes back empty and checkTables does not throw.
    if (!c.level()) return {};
    // This level is made only to read the fields its constructor sets and its parameters.
    const level1 made;
    declare(c, made);
    c.setInventory(made.levelParams().bar.inventory);
    c.setItemCount(made.levelParams().itemCount);
    std::set<std::string> labels;
    for (auto& s : scenes()) labels.insert(s.label);
    c.setSceneLabels(labels);
    roomScenes(c);
    itemRows(c);
    ruleChecks(c);
    clipRows(c, assets);
    return c.faults();
}

void checkTables(const plat::Assets& assets) {
    auto faults = tableFaults(assets);
    // Only the first fault reaches the error, in the order scenes, items, rules, clips. Once it is
    // cured the next one may appear; tableFaults gives the full list.
    if (!faults.empty()) throw plat::AssetError(faults.front());
}

}  // namespace level1
