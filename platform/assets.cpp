/*
 * Turns JSON texts into the symbols, placements and pictures of an Assets, throwing AssetError at
 * the first value that does not fit. Assets::load takes its paths in order and gives each file to
 * loadFile, which hands the text to loadText; small readers there check each value and carry the
 * file and place along for the message. Symbols from all files land in one map, and pictures are
 * shared through a cache by path. A placement may name a symbol from a file read later, so
 * validate is a separate call for when loading is finished.
 */
#include "platform/assets.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/jsondepth.h"

namespace plat {

namespace fs = std::filesystem;
using nlohmann::json;

std::string Symbol::labelOf(int frame) const {
    // loadText refuses two labels on one frame, so at most one entry can match; an unlabelled
    // frame gives an empty string.
    for (auto& [l, f] : labels)
        if (f == frame) return l;
    return {};
}

const Picture* Symbol::imageAt(int frame) const {
    // Null comes back only when the frame has no picture of its own and the symbol has none
    // either.
    auto it = frameImages.find(frame);
    if (it != frameImages.end()) return it->second.get();
    return image.get();
}

const Symbol* Assets::find(const std::string& name) const {
    auto it = symbols.find(name);
    // The pointer leads into the map itself and stays good while that entry exists, since adding
    // other symbols does not move a std::map's nodes.
    return it == symbols.end() ? nullptr : &it->second;
}

namespace {

// Being noreturn lets the readers below carry on after a failed check without an else or a dummy
// return value.
[[noreturn]] void fail(const std::string& file, const std::string& place, const std::string& what) {
    throw AssetError(file + ": " + place + ": " + what);
}

double number(const json& j, const std::string& file, const std::string& place) {
    if (!j.is_number()) fail(file, place, "not a number");
    double v = j.get<double>();
    if (!std::isfinite(v)) fail(file, place, "not a finite number");
    return v;
}

int whole(const json& j, const std::string& file, const std::string& place) {
    double v = number(j, file, place);
    // 3.0 passes as 3, while 2.5 is refused instead of being cut to 2.
    if (v != std::floor(v)) fail(file, place, "not a whole number");
    // Has to come before the cast: converting a double that an int cannot hold is undefined, and a
    // billion still fits in 32 bits.
    if (std::abs(v) > 1e9) fail(file, place, "a whole number too big (at most 1000000000)");
    return static_cast<int>(v);
}

std::string text(const json& j, const std::string& file, const std::string& place) {
    if (!j.is_string()) fail(file, place, "not a text");
    return j.get<std::string>();
}

uint32_t colour(const json& j, const std::string& file, const std::string& place) {
    std::string s = text(j, file, place);
    // Exactly seven characters, a # and six hex digits, which means the conversion below cannot
    // fail or exceed 24 bits: "#000010" gives 16. The cast to unsigned char is needed because
    // isxdigit is undefined for negative values.
    if (s.size() != 7 || s[0] != '#' || !std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        fail(file, place, "not a colour \"#rrggbb\"");
    return static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
}

void onlyKeys(const json& j, std::initializer_list<const char*> keys, const std::string& file, const std::string& place) {
    // A misspelt key would otherwise be passed over silently and leave its default in place.
    for (auto& item : j.items()) {
        const std::string& k = item.key();
        if (std::none_of(keys.begin(), keys.end(), [&](const char* a) { return k == a; }))
            fail(file, place, "unknown key \"" + k + "\"");
    }
}

// Needs s.frames to be read already, because the default span and the range check both depend on
// it.
Placement readPlacement(const json& j, const Symbol& s, const std::string& file, const std::string& place) {
    if (!j.is_object()) fail(file, place, "a child is not an object");
    onlyKeys(j, {"name", "symbol", "frames", "x", "y", "w", "h", "box", "scaleX", "scaleY", "alpha", "visible", "text", "caption"}, file, place);
    Placement p;
    if (j.contains("name")) p.name = text(j["name"], file, place + ".name");
    if (j.contains("symbol")) p.symbol = text(j["symbol"], file, place + ".symbol");
    // Without "frames" the child stands on the whole timeline of its parent symbol.
    p.first = 1;
    p.last = s.frames;
    if (j.contains("frames")) {
        auto& f = j["frames"];
        if (f.is_array()) {
            if (f.size() != 2) fail(file, place + ".frames", "a span is [first, last]");
            p.first = whole(f[0], file, place + ".frames[0]");
            p.last = whole(f[1], file, place + ".frames[1]");
        } else {
            // A single number is a span of one frame: 5 gives first = last = 5.
            p.first = p.last = whole(f, file, place + ".frames");
        }
        // Both ends are inclusive and count from 1; in a symbol of 10 frames [1, 10] passes, while
        // [0, 3], [4, 11] and [6, 2] are refused.
        if (p.first < 1 || p.last > s.frames || p.first > p.last)
            fail(file, place + ".frames", "span " + std::to_string(p.first) + ".." + std::to_string(p.last) +
                                              " outside the frames 1.." + std::to_string(s.frames));
    }
    if (j.contains("x")) p.x = number(j["x"], file, place + ".x");
    if (j.contains("y")) p.y = number(j["y"], file, place + ".y");
    // A box sets all four values and takes precedence: w and h are looked at only when there is no
    // box.
    if (j.contains("box")) {
        auto& b = j["box"];
        if (!b.is_array() || b.size() != 4) fail(file, place + ".box", "a box is [left, top, width, height]");
        p.box = {number(b[0], file, place + ".box"), number(b[1], file, place + ".box"), number(b[2], file, place + ".box"),
                 number(b[3], file, place + ".box")};
    } else {
        if (j.contains("w")) p.box.w = number(j["w"], file, place + ".w");
        if (j.contains("h")) p.box.h = number(j["h"], file, place + ".h");
    }
    if (p.box.w < 0 || p.box.h < 0) fail(file, place, "a negative size");
    if (j.contains("scaleX")) p.scaleX = number(j["scaleX"], file, place + ".scaleX");
    if (j.contains("scaleY")) p.scaleY = number(j["scaleY"], file, place + ".scaleY");
    if (j.contains("alpha")) p.alpha = number(j["alpha"], file, place + ".alpha");
    if (j.contains("visible")) {
        if (!j["visible"].is_boolean()) fail(file, place + ".visible", "not true or false");
        p.visible = j["visible"].get<bool>();
    }
    if (j.contains("text")) {
        // The key's presence makes the child a text, so an empty "text" still counts as one.
        p.isText = true;
        p.text = text(j["text"], file, place + ".text");
    }
    if (j.contains("caption")) p.caption = text(j["caption"], file, place + ".caption");
    return p;
}

}  // namespace

void Assets::loadFile(const std::string& path) {
    std::error_code ec;
    // On some systems a folder opens as a stream and fails only when read, so it is turned away
    // first with a clearer message. With the error code a missing path does not throw here; it
    // goes on to the open below, which reports it.
    if (fs::is_directory(path, ec)) fail(path, "file", "a folder where a file should be");
    // Binary mode keeps the bytes as they are on disk, so the byte positions in messages match the
    // file.
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(path, "file", std::string("cannot be read: ") + std::strerror(errno));
    std::stringstream buf;
    buf << in.rdbuf();
    if (in.bad()) fail(path, "file", "cannot be read: a read error");
    loadText(buf.str(), path);
}

namespace {
// The parser names the number it could not hold but not where it stands: its line is found here.
std::string placeOfNumber(const std::string& source, const std::string& number) {
    // Characters that can belong to a number or word; one of them next to a match means the match
    // is only a piece of something longer.
    auto part = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+'; };
    for (size_t at = source.find(number); !number.empty() && at != std::string::npos; at = source.find(number, at + 1)) {
        size_t end = at + number.size();
        // Looking for 1e400, this skips the one inside 11e400 and searches on from the next
        // character.
        if ((at > 0 && part(source[at - 1])) || (end < source.size() && part(source[end]))) continue;
        return "line " + std::to_string(1 + std::count(source.begin(), source.begin() + static_cast<long>(at), '\n'));
    }
    return "number";
}

// The parser keeps the last of two equal keys; a label or symbol given twice is a fault. A pass of
// its own finds them: the parser's callback would make reading a long object quadratic.
struct DuplicateKeys : json::json_sax_t {
    // One set of keys for each object now open, the innermost last. The same key in two different
    // objects, such as "x" in two children, is therefore no duplicate.
    std::vector<std::set<std::string>> open;
    // The first repeated key found; later ones leave it alone, and empty means none was found.
    std::string first;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(json::number_integer_t) override { return true; }
    bool number_unsigned(json::number_unsigned_t) override { return true; }
    bool number_float(json::number_float_t, const json::string_t&) override { return true; }
    bool string(json::string_t&) override { return true; }
    bool binary(json::binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        open.emplace_back();
        return true;
    }
    bool key(json::string_t& k) override {
        // insert reports false in second when the key is already in the innermost object's set.
        if (!open.back().insert(k).second && first.empty()) first = k;
        return true;
    }
    bool end_object() override {
        open.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

}  // namespace

void Assets::loadText(const std::string& source, const std::string& path) {
    // Runs before the parser so that no tree is built from a text nested beyond the limit.
    if (auto at = nestsTooDeep(source))
        fail(path, "byte " + std::to_string(*at), "nests more than " + std::to_string(kMostJsonNesting) + " levels deep");
    json j;
    try {
        j = json::parse(source);
    } catch (const json::parse_error& e) {
        fail(path, "byte " + std::to_string(e.byte), "not JSON");
    } catch (const json::out_of_range& e) {
        // "number overflow parsing '1e400'": a number too big for a double
        std::string what = e.what(), number;
        // The outermost quotes in the parser's message enclose the number; if they are not there,
        // number stays empty and placeOfNumber answers just "number".
        size_t open = what.find('\''), close = what.rfind('\'');
        if (open != std::string::npos && close > open) number = what.substr(open + 1, close - open - 1);
        fail(path, placeOfNumber(source, number), "the number " + number + " is too big");
    } catch (const json::exception& e) {
        // This base class also covers the two types caught above, so it has to stay the last
        // handler.
        fail(path, "file", std::string("not JSON: ") + e.what());
    }
    // The second pass runs only on text that has already parsed, so any key it reports comes from
    // valid JSON.
    DuplicateKeys keys;
    json::sax_parse(source, &keys);
    if (!keys.first.empty()) fail(path, "key \"" + keys.first + "\"", "given twice in one object (a duplicate label or symbol)");
    if (!j.is_object()) fail(path, "top", "not a JSON object");
    onlyKeys(j, {"stage", "root", "symbols"}, path, "top");
    // Each key is optional and overwrites what an earlier file set: a later file giving only fps
    // keeps the width and height read before.
    if (j.contains("stage")) {
        auto& s = j["stage"];
        if (!s.is_object()) fail(path, "stage", "not an object");
        onlyKeys(s, {"width", "height", "fps"}, path, "stage");
        if (s.contains("width")) width = number(s["width"], path, "stage.width");
        if (s.contains("height")) height = number(s["height"], path, "stage.height");
        if (s.contains("fps")) fps = whole(s["fps"], path, "stage.fps");
        if (width <= 0 || height <= 0 || fps <= 0 || fps > 1000) fail(path, "stage", "a bad size or frame rate");
        // every screenshot and window frame holds the whole stage in memory
        if (width > kMostStageSide || height > kMostStageSide)
            fail(path, width > kMostStageSide ? "stage.width" : "stage.height",
                 "a stage side longer than " + std::to_string(kMostStageSide));
    }
    if (j.contains("root")) {
        // root lives across loadFile calls, so this also catches a second root in another file.
        if (!root.empty()) fail(path, "root", "a second root (the first is " + root + ")");
        root = text(j["root"], path, "root");
        rootFile = path;
    }
    // A file may hold only a stage or a root.
    if (!j.contains("symbols")) return;
    if (!j["symbols"].is_object()) fail(path, "symbols", "not an object");
    for (auto& [name, sj] : j["symbols"].items()) {
        std::string place = "symbol " + name;
        // Names are shared by all the files loaded into this Assets; the message names the file
        // that came first.
        if (symbols.count(name)) fail(path, place, "defined twice (also in " + symbols[name].file + ")");
        if (!sj.is_object()) fail(path, place, "not an object");
        onlyKeys(sj, {"frames", "labels", "stops", "color", "caption", "image", "frameImages", "children"}, path, place);
        Symbol s;
        s.name = name;
        s.file = path;
        // Read before everything else in the symbol, because labels, stops, frameImages and
        // children are checked against this count.
        if (sj.contains("frames")) s.frames = whole(sj["frames"], path, place + ".frames");
        if (s.frames < 1) fail(path, place + ".frames", "fewer than one frame");
        if (sj.contains("labels")) {
            if (!sj["labels"].is_object()) fail(path, place + ".labels", "not an object");
            // Frames that already carry a label; refusing a second one gives labelOf a single
            // answer.
            std::set<int> used;
            for (auto& [l, f] : sj["labels"].items()) {
                int fr = whole(f, path, place + ".labels." + l);
                if (fr < 1 || fr > s.frames) fail(path, place + ".labels." + l, "frame " + std::to_string(fr) + " outside the frames");
                if (!used.insert(fr).second) fail(path, place + ".labels." + l, "frame " + std::to_string(fr) + " has two labels");
                s.labels[l] = fr;
            }
        }
        if (sj.contains("stops")) {
            if (!sj["stops"].is_array()) fail(path, place + ".stops", "not a list");
            for (auto& f : sj["stops"]) {
                int fr = whole(f, path, place + ".stops");
                if (fr < 1 || fr > s.frames) fail(path, place + ".stops", "frame " + std::to_string(fr) + " outside the frames");
                s.stops.push_back(fr);
            }
        }
        if (sj.contains("color")) s.color = colour(sj["color"], path, place + ".color");
        if (sj.contains("caption")) s.caption = text(sj["caption"], path, place + ".caption");
        if (sj.contains("image")) s.image = picture(path, text(sj["image"], path, place + ".image"), place + ".image");
        if (sj.contains("frameImages")) {
            auto& fi = sj["frameImages"];
            if (!fi.is_object()) fail(path, place + ".frameImages", "not an object of frames (a number or a label) to files");
            for (auto& [key, file] : fi.items()) {
                std::string at = place + ".frameImages." + key;
                int fr = 0;
                // Labels are tried first, so a label spelled "3" that stands on frame 7 means
                // frame 7. This relies on the labels having been read above.
                if (auto l = s.labels.find(key); l != s.labels.end()) {
                    fr = l->second;
                } else {
                    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), fr);
                    // from_chars stops at the first character it cannot use, so the end is
                    // compared too: "12a" would otherwise pass as 12. A number too large for an
                    // int arrives here as an error code.
                    if (ec != std::errc() || end != key.data() + key.size()) fail(path, at, "neither a frame number nor a label");
                }
                if (fr < 1 || fr > s.frames) fail(path, at, "frame " + std::to_string(fr) + " outside the frames");
                s.frameImages[fr] = picture(path, text(file, path, at), at);
            }
        }
        if (sj.contains("children")) {
            if (!sj["children"].is_array()) fail(path, place + ".children", "not a list");
            int i = 0;
            for (auto& c : sj["children"]) {
                // The index counts from 0 and the name is added when there is one, giving a place
                // like "symbol hub.children[2] (door)".
                std::string cp = place + ".children[" + std::to_string(i++) + "]";
                if (c.is_object() && c.contains("name") && c["name"].is_string()) cp += " (" + c["name"].get<std::string>() + ")";
                s.children.push_back(readPlacement(c, s, path, cp));
            }
        }
        // The symbol enters the map only after all its parts have been read, so a fault never
        // leaves a half-filled one there.
        symbols.emplace(name, std::move(s));
    }
}

std::shared_ptr<const Picture> Assets::picture(const std::string& jsonFile, const std::string& named,
                                               const std::string& place) {
    if (named.empty()) fail(jsonFile, place, "names no file");
    // a picture's path is read from the folder of the file that names it
    fs::path at = fs::path(named).is_absolute() ? fs::path(named) : fs::path(jsonFile).parent_path() / named;
    // Normalising makes different spellings share one cache entry: art/../art/a.png and art/a.png
    // both become art/a.png.
    std::string key = at.lexically_normal().string();
    if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
    std::string why;
    std::shared_ptr<const Picture> p = readPicture(key, &why);
    // Throws before the cache is touched, so pictures_ never holds a null picture.
    if (!p) fail(jsonFile, place, "the image " + key + " " + why);
    pictures_.emplace(key, p);
    return p;
}

Assets Assets::load(const std::vector<std::string>& paths) {
    Assets a;
    for (auto& p : paths) {
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            std::vector<std::string> files;
            for (auto& e : fs::directory_iterator(p, ec))
                if (e.path().extension() == ".json") files.push_back(e.path().string());
            if (ec) fail(p, "folder", "cannot be read");
            // Directory order is unspecified; sorting makes it the same on every run which file's
            // stage values win and which of two clashing definitions is reported.
            std::sort(files.begin(), files.end());
            for (auto& f : files) a.loadFile(f);
        } else {
            a.loadFile(p);
        }
    }
    return a;
}

void Assets::validate(const std::vector<std::string>& known) const {
    // Classes registered in code count as known names beside the symbols read from files.
    std::set<std::string> classes(known.begin(), known.end());
    if (!root.empty() && !symbols.count(root) && !classes.count(root)) fail(rootFile, "root", "unknown symbol " + root);
    for (auto& [name, s] : symbols) {
        int i = 0;
        for (auto& p : s.children) {
            std::string place = "symbol " + name + ".children[" + std::to_string(i++) + "]" + (p.name.empty() ? "" : " (" + p.name + ")");
            // An empty symbol name is a plain shape and has nothing to look up.
            if (!p.symbol.empty() && !symbols.count(p.symbol) && !classes.count(p.symbol))
                fail(s.file, place, "unknown symbol " + p.symbol);
        }
    }
    // Comes after the reference checks, so any name the walk cannot find belongs to a registered
    // class or a plain shape.
    checkNesting();
}

// Walks the symbols placed in one another with a stack of its own, so that a chain of any depth is
// measured without overflowing the program's stack, and a symbol found inside itself is named.
void Assets::checkNesting() const {
    std::map<std::string, int> depth;   // finished symbols: how many levels they nest, themselves included
    std::map<std::string, size_t> open;  // symbols on the walk's path: their place on it
    struct Step {
        const Symbol* symbol;
        // Index of the child to look at next, which lets the walk resume where it left off after
        // an inner symbol is done.
        size_t next = 0;
        // Starts at 1 because the symbol itself is a level.
        int deepest = 1;
    };
    for (auto& [name, top] : symbols) {
        // Already measured as part of an earlier symbol, so every symbol is walked only once.
        if (depth.count(name)) continue;
        std::vector<Step> path{{&top}};
        open[name] = 0;
        while (!path.empty()) {
            Step& step = path.back();
            if (step.next == step.symbol->children.size()) {
                int d = step.deepest;
                const Symbol* done = step.symbol;
                depth[done->name] = d;
                open.erase(done->name);
                path.pop_back();
                // The parent is one level deeper than its deepest child: a leaf measures 1, its
                // parent 2, the parent above that 3.
                if (!path.empty()) path.back().deepest = std::max(path.back().deepest, d + 1);
                continue;
            }
            // The index moves on before the walk descends; otherwise the same child would be
            // entered again on return.
            const Symbol* inner = find(step.symbol->children[step.next++].symbol);
            if (!inner) continue;
            if (auto o = open.find(inner->name); o != open.end()) {
                std::string cycle;
                // The cycle starts at the repeated symbol's place on the path: with A holding B
                // and B holding A, the message reads A -> B -> A.
                for (size_t i = o->second; i < path.size(); ++i) cycle += path[i].symbol->name + " -> ";
                fail(step.symbol->file, "symbol " + inner->name, "contains itself: " + cycle + inner->name);
            }
            if (auto d = depth.find(inner->name); d != depth.end()) {
                // A finished symbol is not entered again; its stored depth is enough.
                step.deepest = std::max(step.deepest, d->second + 1);
                continue;
            }
            if (static_cast<int>(path.size()) >= kMostNesting)
                fail(step.symbol->file, "symbol " + path.front().symbol->name,
                     "symbols nest more than " + std::to_string(kMostNesting) + " deep");
            // The size before the push is the index the new step will get. The push may move the
            // vector's elements, so step must not be used after it.
            open[inner->name] = path.size();
            path.push_back({inner});
        }
    }
}

}  // namespace plat
