/*
 * Compares a level's tables with the symbols in the assets and collects a message for rows that
 * name a child, frame, label, flag or item that does not exist. tableFaults first gives a
 * TableCheck the level's flags, item count and scene labels, and then runs the checks over scenes,
 * panels, rules, counted items, clips and dials. A Scope pairs a symbol with the frames on which a
 * row runs, and reach() resolves child paths there. Faults add up without stopping the run;
 * checkTables turns the first into an exception.
 */
#include "engine/check.h"

#include <algorithm>

#include "engine/find.h"
#include "engine/gunload.h"
#include "nature/names.h"

namespace engine {

namespace {
using nature::str;

// A child is found by its instance name, or an unnamed one by its symbol's name (as Clip::child).
bool named(const plat::Placement& p, const std::string& n) { return p.name == n || (p.name.empty() && p.symbol == n); }
}  // namespace

// The lookup reads name_ because the parameter has been moved from, so the class must declare
// name_ before level_. A level without a symbol leaves level_ null, which the checks test for.
TableCheck::TableCheck(const plat::Assets& assets, std::string level)
    : assets_(assets), name_(std::move(level)), level_(assets.find(name_)) {}

void TableCheck::fault(const std::string& place, const std::string& what) {
    faults_.push_back(name_ + " " + place + ": " + what);
}

// ---------------------------------------------------------------- where rows run

TableCheck::Scope TableCheck::sceneScope(const std::string& label) const {
    // An unknown label gives a scope without frames. Checks that loop over frames pass silently on
    // such a scope, so callers test for it and report it themselves.
    Scope s{level_, {}};
    if (!level_) return s;
    auto it = level_->labels.find(label);
    if (it != level_->labels.end()) s.frames.push_back(it->second);
    return s;
}

TableCheck::Scope TableCheck::allScenes() const {
    Scope s{level_, {}};
    if (!level_) return s;
    for (auto& l : scenes_)
        if (auto it = level_->labels.find(l); it != level_->labels.end()) s.frames.push_back(it->second);
    // Puts the frames in timeline order, so that a check stopping at its first failure names the
    // earliest scene.
    std::sort(s.frames.begin(), s.frames.end());
    return s;
}

// Collects the names at every depth under a symbol and caches them per symbol and mode, as the two
// modes gather different names. The entry is stored after the recursion, which therefore relies on
// no symbol containing itself.
const std::set<std::string>& TableCheck::below(const plat::Symbol& s, bool bySymbol) const {
    auto key = std::make_pair(&s, bySymbol);
    if (auto it = below_.find(key); it != below_.end()) return it->second;
    std::set<std::string> names;
    for (auto& p : s.children) {
        if (bySymbol) {
            if (!p.symbol.empty()) names.insert(p.symbol);
        } else {
            names.insert(p.name.empty() ? p.symbol : p.name);
        }
        if (const plat::Symbol* c = p.symbol.empty() ? nullptr : assets_.find(p.symbol)) {
            auto& deeper = below(*c, bySymbol);
            names.insert(deeper.begin(), deeper.end());
        }
    }
    return below_[key] = std::move(names);
}

// The scenes on which the name stands at any depth. Frames are compared for the level's own
// children alone; a deeper child counts whatever frames it covers inside its parent. Without a
// level symbol allScenes() yields no frames, so level_ is not dereferenced in the loop.
TableCheck::Scope TableCheck::scenesWith(const std::string& name, bool bySymbol) const {
    Scope s{level_, {}};
    for (int f : allScenes().frames) {
        for (auto& p : level_->children) {
            if (!p.covers(f)) continue;
            bool here = bySymbol ? p.symbol == name : named(p, name);
            const plat::Symbol* c = p.symbol.empty() ? nullptr : assets_.find(p.symbol);
            if (here || (c && below(*c, bySymbol).count(name))) {
                s.frames.push_back(f);
                // One match is enough; going on would list the same frame again for a second
                // child.
                break;
            }
        }
    }
    return s;
}

std::string TableCheck::where(const Scope& at, int frame) const {
    if (!at.symbol) return "?";
    if (at.symbol == level_) {
        // Frame 0 stands for no particular frame, here and in reach().
        if (frame == 0) return name_;
        std::string l = level_->labelOf(frame);
        return l.empty() ? name_ + " frame " + str(frame) : l;
    }
    return frame == 0 ? at.symbol->name : at.symbol->name + " frame " + str(frame);
}

// ---------------------------------------------------------------- children, frames, labels

TableCheck::Reach TableCheck::reach(const plat::Symbol& s, int frame, const std::string& path) const {
    // Follows the path one part at a time, keeping all symbols that match so far, since several
    // placements can share a name. For inventory.obj3 the set goes from the level to the
    // inventory's symbols and then to those of obj3. A result can be found with no symbols, when
    // the last part is a shape or has a symbol the assets lack.
    Reach r;
    std::vector<const plat::Symbol*> here{&s};
    const std::vector<std::string> names = pathParts(path);
    for (size_t k = 0; k < names.size(); ++k) {
        const std::string& part = names[k];
        bool first = k == 0;
        std::vector<const plat::Symbol*> next;
        bool found = false;
        for (const plat::Symbol* sym : here) {
            for (auto& p : sym->children) {
                // The frame belongs to the starting symbol's timeline, so it filters the first
                // part alone. Deeper parts match on any frame of their parents.
                if (!named(p, part) || (first && frame != 0 && !p.covers(frame))) continue;
                found = true;
                if (p.symbol.empty()) continue;
                // A symbol name the assets do not know cannot be looked into, so a part missing
                // further on is given the benefit of the doubt.
                if (const plat::Symbol* c = assets_.find(p.symbol)) next.push_back(c);
                else r.unknown = true;
            }
        }
        if (!found) {
            r.found = r.unknown;  // it may stand in a behaviour of code alone met on the way
            return r;
        }
        here = std::move(next);
        if (here.empty() && k + 1 < names.size()) {
            // a shape, a text or a behaviour of code alone has no children to look into
            r.found = r.unknown;
            return r;
        }
    }
    r.found = true;
    r.symbols = std::move(here);
    return r;
}

// The child must be there on each frame of the scope, and the first frame without it is the one
// reported. The result lets a caller skip checks beneath a missing child. A scope without frames
// gives true.
bool TableCheck::child(const std::string& place, const Scope& at, const std::string& path) {
    if (!at.symbol) return false;
    for (int f : at.frames) {
        if (!reach(*at.symbol, f, path).found) {
            fault(place, "no child " + path + " on " + where(at, f));
            return false;
        }
    }
    return true;
}

void TableCheck::frameOf(const std::string& place, const Scope& at, const std::string& path, int frame) {
    if (!at.symbol) return;
    for (int f : at.frames) {
        Reach r = reach(*at.symbol, f, path);
        if (!r.found) {
            fault(place, "no child " + path + " on " + where(at, f));
            return;
        }
        if (r.symbols.empty()) continue;  // nothing known of its frames
        int most = 0;
        // The longest candidate sets the limit: with symbols of 3 and 8 frames under one name,
        // frame 5 passes and frame 9 is a fault.
        for (auto* s : r.symbols) most = std::max(most, s->frames);
        if (frame < 1 || frame > most) {
            fault(place, "no frame " + str(frame) + " on " + path + " (it has " + str(most) + ")");
            return;
        }
    }
}

// A label must be on the level's timeline and also have a scene row. The second test is left out
// while no scene labels are set, and a label failing the first gets one fault, not two.
void TableCheck::label(const std::string& place, const std::string& l) {
    if (!level_ || !level_->labels.count(l)) fault(place, "no label " + l + " on " + name_);
    else if (!scenes_.empty() && !scenes_.count(l)) fault(place, "no scene row for label " + l);
}

void TableCheck::flag(const std::string& place, const std::string& f) {
    if (!flags_.count(f)) fault(place, "flag " + f + " is not one the level declares");
}

void TableCheck::cond(const std::string& place, const Cond& c) {
    for (auto& f : c.reads()) flag(place, f);
}

// Needs the item count and the bar's name set beforehand. The child is looked for with frame 0, as
// the bar is not tied to one scene.
void TableCheck::item(const std::string& place, int n) {
    if (n < 1 || n > items_) {
        fault(place, "no item " + str(n) + " (the level has 1 to " + str(items_) + ")");
        return;
    }
    std::string path = inventory_ + ".obj" + str(n);
    if (level_ && !reach(*level_, 0, path).found) fault(place, "no child " + path + " on " + name_);
}

// ---------------------------------------------------------------- steps and clips

void TableCheck::steps(const std::string& place, const Scope& at, const Steps& steps, int first) {
    // `first` is the number that messages give to the first step; it does not skip any.
    for (size_t k = 0; k < steps.size(); ++k) {
        const Step& s = steps[k];
        std::string p = place + " step " + str(static_cast<int>(k) + first);
        // The condition is checked for every kind of step, including those the switch passes over.
        cond(p, s.when);
        switch (s.what) {
            case Do::SetFlag:
            case Do::ClearFlag: flag(p, s.name); break;
            case Do::Hide:
            case Do::Show:
            case Do::NoPress:
            case Do::NextFrame:
            case Do::FullAlpha: child(p, at, s.name); break;
            case Do::Frame: frameOf(p, at, s.name, s.n); break;
            case Do::ShowItem:
            case Do::HideItem: item(p, s.n); break;
            case Do::ItemShownIf:
                item(p, s.n);
                cond(p, s.test);
                break;
            case Do::RemoveItem:
                item(p, s.n);
                // The guard is optional, and an empty one names no flag.
                if (!s.guard.empty()) flag(p, s.guard);
                break;
            case Do::Goto: label(p, s.name); break;
            case Do::UseCounted:
                if (s.n < 1 || s.n > counted_) fault(p, "no counted item " + str(s.n));
                break;
            default: break;  // the level's own children (stop_mc, backbtn), the root's, or code
        }
    }
}

void TableCheck::useRules(const std::vector<UseRule>& rules) {
    for (size_t k = 0; k < rules.size(); ++k) {
        const UseRule& r = rules[k];
        // numbered in table order, with what it joins so that the row is found by search too
        std::string place = "rule " + str(static_cast<int>(k + 1)) + " (item " + str(r.item) + " on hitobj" +
                            str(r.target) + ")";
        item(place, r.item);
        cond(place, r.extra);
        // the rule runs on the scene shown when its target is pressed: wherever the target stands
        auto at = scenesWith("hitobj" + str(r.target));
        // Must be caught here: steps() would find no missing child on a scope without frames, and
        // the rule would pass unnoticed.
        if (at.frames.empty()) {
            fault(place, "no hitobj" + str(r.target) + " on any scene");
            continue;
        }
        steps(place, at, r.effect);
    }
}

// The class name is also the symbol's name. Without that symbol there are no frames or children to
// compare with, so one fault stands for the whole table.
void TableCheck::clip(const ClipTable& t) {
    std::string place = "clip " + t.className;
    const plat::Symbol* sym = assets_.find(t.className);
    if (!sym) {
        fault(place, "no symbol " + t.className);
        return;
    }
    auto frameIn = [&](const std::string& at, int f) {
        if (f < 1 || f > sym->frames) fault(at, "no frame " + str(f) + " (it has " + str(sym->frames) + ")");
    };
    for (int f : t.playsOn) frameIn(place + " plays on", f);
    // Zero means that the field is not set, so loopAt, loopTo and startAt are checked when
    // nonzero.
    if (t.loopAt) frameIn(place + " loops at", t.loopAt);
    if (t.loopTo) frameIn(place + " loops to", t.loopTo);
    if (t.startAt) frameIn(place + " starts at", t.startAt);
    for (auto& row : t.frames) {
        std::string p = place + " frame " + str(row.frame);
        if (row.frame < 1 || row.frame > sym->frames) {
            fault(p, "no frame " + str(row.frame) + " on " + t.className + " (it has " + str(sym->frames) + ")");
            // No child stands on a frame the symbol lacks, so going on would add a fault for each
            // child the row names.
            continue;
        }
        Scope at = clipScope(*sym, row.frame);
        steps(p, at, row.steps);
        for (auto& a : row.arms) {
            child(p, at, a.child);
            if (a.kind == ArmKind::Jump) label(p, a.label);
            if (a.kind == ArmKind::Press) {
                steps(p + " " + a.child, at, a.steps);
                // A press need not lead to a frame: 0 leaves the clip where it is as far as this
                // check goes.
                if (a.frame) frameIn(p + " " + a.child, a.frame);
            }
            // The item is known from the number that ends the child's name, so a renamed child
            // changes which item is checked.
            if (a.kind == ArmKind::Pickup) item(p + " " + a.child, nature::trailingNumber(a.child));
        }
        for (auto& tm : row.timed) {
            cond(p, tm.when);
            steps(p + " timed", at, tm.steps);
            // A timed row leads to a scene label of the level or, with the label empty, to a frame
            // of this clip. A label takes precedence, and `to` is then not checked.
            if (!tm.label.empty()) label(p, tm.label);
            else frameIn(p + " timed", tm.to);
        }
    }
}

// ---------------------------------------------------------------- a level of the engine

namespace {

// The flags a level has from its creation (Level::construct). No row names a counter: counters
// are read and set only by the levels' own code.
void declare(TableCheck& c, const LevelParams& lp) {
    for (auto& f : startFields(lp).flags) c.declareFlag(f);
}

void hotspots(TableCheck& c, const std::string& place, const TableCheck::Scope& at, const Hotspots& h) {
    // The children are numbered from 1, so a count of 3 asks for the prefix followed by 1, 2 and
    // 3.
    for (int k = 1; k <= h.count; ++k) c.child(place, at, h.prefix + str(k));
    for (int k : h.hiddenAtEntry)
        if (k < 1 || k > h.count) c.fault(place, "hides " + h.prefix + str(k) + ", not one of its " + str(h.count));
    // The index is the hotspot's number, so entry 0 is skipped. An empty entry means that the
    // hotspot leads to no scene.
    for (size_t k = 1; k < h.zoomarr.size(); ++k)
        if (!h.zoomarr[k].empty()) c.label(place + " " + h.prefix + str(static_cast<int>(k)), h.zoomarr[k]);
}

void scenes(TableCheck& c, const LevelParams& lp) {
    for (auto& s : lp.scenes) {
        std::string place = "scene " + s.label;
        auto at = c.sceneScope(s.label);
        if (at.frames.empty()) {
            c.fault(place, "no label " + s.label + " on " + c.level()->name);
            continue;
        }
        // sceneScope gives at most one frame, so after the test above front() is the scene's own
        // frame.
        if (at.frames.front() > lp.sceneFrames)
            c.fault(place, "its frame " + str(at.frames.front()) + " is past the level's " + str(lp.sceneFrames) +
                               " scene frames");
        // A scene without a parent has the level's shared hub hotspots; any other has to name an
        // existing scene to go back to.
        if (s.parent.empty()) hotspots(c, place, at, lp.hub);
        else c.label(place + " parent", s.parent);
        for (auto& n : s.pickups) {
            c.child(place, at, n);
            c.item(place + " " + n, nature::trailingNumber(n));
        }
        for (auto* pieces : {&s.pieces1, &s.pieces2}) {
            // The list's address tells which counted item it feeds: pieces1 needs at least one in
            // the level, pieces2 at least two.
            size_t which = pieces == &s.pieces1 ? 1 : 2;
            if (!pieces->empty() && lp.counted.size() < which)
                c.fault(place, "pieces of counted item " + str(static_cast<int>(which)) + ", which the level has not");
            for (auto& n : *pieces) c.child(place, at, n);
        }
        for (auto& n : s.targets) c.child(place, at, n);
        for (auto& j : s.jumps) {
            c.child(place, at, j.name);
            c.label(place + " " + j.name, j.target);
            c.cond(place + " " + j.name, j.hiddenOnce);
        }
        hotspots(c, place, at, s.hotspots);
        c.steps(place, at, s.restores);
    }
}

void panels(TableCheck& c, const LevelParams& lp) {
    for (auto& p : lp.panels) {
        std::string place = "panel " + p.panel;
        c.item(place, p.item);
        auto everywhere = c.allScenes();
        // The panel has to stand on every scene. Its close button is looked for once, on any
        // frame, and not at all when the panel is missing, which saves a second fault with the
        // same cause.
        if (c.child(place, everywhere, p.panel)) c.child(place, {c.level(), {0}}, p.panel + "." + p.close);
        c.cond(place, p.opens);
        c.cond(place, p.taken);
        if (!p.guard.empty()) c.flag(place, p.guard);
        for (auto& l : p.looks) {
            c.cond(place, l.when);
            // A look is a frame of the item's clip in the bar, not of the panel.
            c.frameOf(place, {c.level(), {0}}, lp.bar.inventory + ".obj" + str(p.item), l.frame);
        }
    }
}

void counted(TableCheck& c, const LevelParams& lp) {
    for (size_t k = 0; k < lp.counted.size(); ++k) {
        const CountedItem& ci = lp.counted[k];
        std::string place = "counted item " + str(static_cast<int>(k + 1));
        c.item(place, ci.item);
        c.child(place, {c.level(), {0}}, lp.bar.inventory + ".obj" + str(ci.item) + "." + ci.textField);
        c.flag(place, ci.useFlag);
        // Each piece has a flag made of the letter and its number: letter p with pieces 2 to 4
        // asks for p2, p3 and p4. A lowest piece of 0 ends the loop at once, so no piece flags are
        // asked for.
        for (int p = ci.lowestPiece; p <= ci.highestPiece && p > 0; ++p)
            c.flag(place, std::string(1, ci.pieceLetter) + str(p));
        // The target's scenes also fix where targetClip must be: on each one of them.
        auto at = c.scenesWith("hitobj" + str(ci.target));
        if (at.frames.empty()) c.fault(place, "no hitobj" + str(ci.target) + " on any scene");
        else c.child(place, at, ci.targetClip);
    }
    for (auto& f : lp.freeFuns) {
        std::string place = "removal " + f.name;
        if (f.name != "freefun1" && f.name != "freefun2") c.fault(place, "the engine calls only freefun1 and freefun2");
        c.item(place, f.item);
        c.cond(place, f.when);
        if (!f.guard.empty()) c.flag(place, f.guard);
    }
}

void dials(TableCheck& c, const LevelParams& lp, const std::vector<DialRow>& rows, const plat::Assets& assets) {
    for (auto& d : rows) {
        std::string place = "dial " + d.className;
        const plat::Symbol* sym = assets.find(d.className);
        if (!sym) {
            c.fault(place, "no symbol " + d.className);
            continue;
        }
        for (size_t k = 0; k < d.targets.size(); ++k) {
            // The targets count from 0 but the children from 1, so targets[0] belongs to z1.
            std::string z = "z" + str(static_cast<int>(k + 1));
            if (!c.child(place, {sym, {0}}, z)) continue;
            // Two checks work together: the target must lie within the dial's stated frames, and
            // the child must really have that many. With 10 stated, a target of 11 fails here,
            // while a child of 8 frames fails in frameOf below.
            if (d.targets[k] < 1 || d.targets[k] > d.frames)
                c.fault(place, z + " aims at frame " + str(d.targets[k]) + " of its " + str(d.frames));
            c.frameOf(place, {sym, {0}}, z, d.frames);
        }
        for (auto& g : d.gates) c.flag(place, g);
        c.flag(place, d.solved);
        if (!d.removal.empty() &&
            std::none_of(lp.freeFuns.begin(), lp.freeFuns.end(), [&](const FreeFun& f) { return f.name == d.removal; }))
            c.fault(place, "no removal " + d.removal + " in the level");
        if (!d.returnLabel.empty()) c.label(place, d.returnLabel);
        if (!d.clip.empty()) {
            // Searched by symbol, since a placed dial may have an instance name of its own. The
            // clip's path then starts at the level, not at the dial.
            auto at = c.scenesWith(d.className, true);
            if (at.frames.empty()) c.fault(place, "stands on no scene");
            else c.frameOf(place, at, d.clip, d.clipFrame);
        }
    }
}

}  // namespace

std::vector<std::string> tableFaults(const LevelTables& t, const plat::Assets& assets) {
    TableCheck c(assets, t.symbol);
    // Without a symbol or parameters there is nothing to compare, so the list is empty. An empty
    // result therefore does not prove that the tables were checked.
    if (!c.level() || !t.params) return {};
    const LevelParams& lp = *t.params;
    declare(c, lp);
    c.setInventory(lp.bar.inventory);
    c.setItemCount(lp.itemCount);
    c.setCountedItems(static_cast<int>(lp.counted.size()));
    std::set<std::string> labels;
    for (auto& s : lp.scenes) labels.insert(s.label);
    // All labels are set before the first scene is checked, because a jump or a parent may name a
    // scene whose row comes later.
    c.setSceneLabels(labels);

    scenes(c, lp);
    panels(c, lp);
    c.useRules(lp.rules);
    counted(c, lp);
    for (auto* list : t.clips)
        for (auto& table : *list) c.clip(table);
    // A gun load is first turned into a clip table, so the same frame, child and step checks cover
    // it.
    for (auto* g : t.gunLoads) c.clip(gunLoadClip(*g));
    if (t.dials) dials(c, lp, *t.dials, assets);
    return c.faults();
}

void checkTables(const LevelTables& t, const plat::Assets& assets) {
    auto faults = tableFaults(t, assets);
    // The exception carries the first fault alone; tableFaults gives the whole list.
    if (!faults.empty()) throw plat::AssetError(faults.front());
}

}  // namespace engine
