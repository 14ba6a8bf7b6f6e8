/*
 * Turns a script's dotted path into steps, walks them through the clip tree, and writes paths back
 * out for messages. parsePath checks only the form of the text. resolve begins at the Scope clip
 * chosen by the first word and takes one step at a time, to a direct child or by a deep search,
 * stopping at the first step that fails.
 */
#include "app/player/paths.h"

namespace player {

std::optional<Path> parsePath(std::string_view text, std::string* err) {
    // Gives back an empty optional so that each caller can return it directly; err may be null.
    auto fail = [&](const std::string& why) -> std::optional<Path> {
        if (err) *err = "bad path '" + std::string(text) + "': " + why;
        return std::nullopt;
    };
    // Split on every dot; an empty name between two dots marks the next step as deep.
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        size_t dot = text.find('.', from);
        parts.emplace_back(text.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from));
        if (dot == std::string_view::npos) break;
        from = dot + 1;
    }
    Path p;
    p.text = std::string(text);
    if (parts[0] == "root")
        p.start = Path::Start::Root;
    else if (parts[0] == "level")
        p.start = Path::Start::Level;
    else if (parts[0] == "stage")
        p.start = Path::Start::Stage;
    else
        return fail("it starts with root, level or stage");
    bool deep = false;
    // "root..door.knob" splits into root, an empty part, door and knob: the empty part sets deep,
    // door takes it and clears it, and knob is a plain child step.
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i].empty()) {
            // Tested before the dot count, so "root.." is told that a name is lacking.
            if (i + 1 == parts.size()) return fail("a name must follow the dot");
            if (deep) return fail("three dots in a row");
            deep = true;
            continue;
        }
        p.steps.push_back({parts[i], deep});
        deep = false;
    }
    return p;
}

std::string nameOf(const plat::Clip& c) { return c.name().empty() ? c.symbolName() : c.name(); }

namespace {

// Lists a clip before its descendants and goes on below a match, so a "door" inside a "door"
// counts as two hits.
void collect(const plat::Clip& under, const std::string& name, std::vector<plat::Clip*>& out) {
    for (auto& c : under.children()) {
        if (nameOf(*c) == name) out.push_back(c.get());
        collect(*c, name, out);
    }
}

const char* startName(Path::Start s) {
    switch (s) {
        case Path::Start::Root: return "root";
        case Path::Start::Level: return "level";
        case Path::Start::Stage: return "stage";
    }
    return "?";
}

}  // namespace

Found resolve(const Path& path, const Scope& scope) {
    Found f;
    plat::Clip* at = nullptr;
    // Grows with each step taken, so a message names the part of the path that did work.
    std::string so_far = startName(path.start);
    switch (path.start) {
        case Path::Start::Root: at = scope.root; break;
        case Path::Start::Level: at = scope.level; break;
        case Path::Start::Stage: at = scope.stage; break;
    }
    if (!at) {
        f.why = path.start == Path::Start::Level ? "the root has no current level" : "there is no " + so_far;
        return f;
    }
    for (auto& step : path.steps) {
        if (step.deep) {
            std::vector<plat::Clip*> hits;
            // Gathers all the matches instead of stopping at the first, since two or more must be
            // reported as ambiguous.
            collect(*at, step.name, hits);
            if (hits.empty()) {
                f.why = "no '" + step.name + "' anywhere under " + so_far;
                return f;
            }
            if (hits.size() > 1) {
                f.kind = Found::Kind::Ambiguous;
                f.why = "'" + step.name + "' names " + std::to_string(hits.size()) + " clips under " + so_far + ":";
                for (auto* h : hits) f.why += " " + describe(h, scope);
                return f;
            }
            at = hits[0];
            so_far += ".." + step.name;
        } else {
            auto c = at->child(step.name);
            if (!c) {
                f.why = so_far + " has no child '" + step.name + "'";
                return f;
            }
            at = c.get();
            so_far += "." + step.name;
        }
    }
    f.kind = Found::Kind::Clip;
    // A plain pointer that owns nothing: it is good only as long as the clip itself lives.
    f.clip = at;
    return f;
}

std::string describe(const plat::Clip* c, const Scope& scope) {
    if (!c) return "nothing";
    // The first of level, root and stage that c stands under names it.
    auto from = [c](const plat::Clip* top, const char* word) -> std::optional<std::string> {
        if (!top) return std::nullopt;
        std::vector<const plat::Clip*> chain;
        const plat::Clip* p = c;
        for (; p && p != top; p = p->parent()) chain.push_back(p);
        // The climb ended at null without meeting top, so c does not stand under it. When c is top
        // itself the chain is empty and the word alone is the answer.
        if (p != top) return std::nullopt;
        std::string s = word;
        // The chain was gathered from c upwards, so it is read backwards: a knob in a door under
        // the level gives "level.door.knob".
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) s += "." + nameOf(**it);
        return s;
    };
    // The level is tried first because a clip under it may also stand under the root and the
    // stage, which would give a longer path.
    if (auto s = from(scope.level, "level")) return *s;
    if (auto s = from(scope.root, "root")) return *s;
    if (auto s = from(scope.stage, "stage")) return *s;
    return "'" + nameOf(*c) + "' (not on the stage)";
}

}  // namespace player
