#include "platform/assets.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace plat {

namespace fs = std::filesystem;
using nlohmann::json;

std::string Symbol::labelOf(int frame) const {
    for (auto& [l, f] : labels)
        if (f == frame) return l;
    return {};
}

const Symbol* Assets::find(const std::string& name) const {
    auto it = symbols.find(name);
    return it == symbols.end() ? nullptr : &it->second;
}

namespace {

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
    if (v != std::floor(v) || std::abs(v) > 1e9) fail(file, place, "not a whole number");
    return static_cast<int>(v);
}

std::string text(const json& j, const std::string& file, const std::string& place) {
    if (!j.is_string()) fail(file, place, "not a text");
    return j.get<std::string>();
}

uint32_t colour(const json& j, const std::string& file, const std::string& place) {
    std::string s = text(j, file, place);
    if (s.size() != 7 || s[0] != '#' || !std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        fail(file, place, "not a colour \"#rrggbb\"");
    return static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
}

void onlyKeys(const json& j, std::initializer_list<const char*> keys, const std::string& file, const std::string& place) {
    for (auto& [k, v] : j.items())
        if (std::none_of(keys.begin(), keys.end(), [&](const char* a) { return k == a; }))
            fail(file, place, "unknown key \"" + k + "\"");
}

Placement readPlacement(const json& j, const Symbol& s, const std::string& file, const std::string& place) {
    if (!j.is_object()) fail(file, place, "a child is not an object");
    onlyKeys(j, {"name", "symbol", "frames", "x", "y", "w", "h", "box", "scaleX", "scaleY", "alpha", "visible", "text"}, file, place);
    Placement p;
    if (j.contains("name")) p.name = text(j["name"], file, place + ".name");
    if (j.contains("symbol")) p.symbol = text(j["symbol"], file, place + ".symbol");
    p.first = 1;
    p.last = s.frames;
    if (j.contains("frames")) {
        auto& f = j["frames"];
        if (f.is_array()) {
            if (f.size() != 2) fail(file, place + ".frames", "a span is [first, last]");
            p.first = whole(f[0], file, place + ".frames[0]");
            p.last = whole(f[1], file, place + ".frames[1]");
        } else {
            p.first = p.last = whole(f, file, place + ".frames");
        }
        if (p.first < 1 || p.last > s.frames || p.first > p.last)
            fail(file, place + ".frames", "span " + std::to_string(p.first) + ".." + std::to_string(p.last) +
                                              " outside the frames 1.." + std::to_string(s.frames));
    }
    if (j.contains("x")) p.x = number(j["x"], file, place + ".x");
    if (j.contains("y")) p.y = number(j["y"], file, place + ".y");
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
        p.isText = true;
        p.text = text(j["text"], file, place + ".text");
    }
    return p;
}

}  // namespace

void Assets::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(path, "file", "cannot be read");
    std::stringstream buf;
    buf << in.rdbuf();
    loadText(buf.str(), path);
}

void Assets::loadText(const std::string& source, const std::string& path) {
    json j;
    // The parser keeps the last of two equal keys; a label or symbol given twice is a fault.
    std::vector<std::set<std::string>> open;
    std::string dup;
    auto watch = [&](int, json::parse_event_t ev, json& parsed) {
        if (ev == json::parse_event_t::object_start) open.emplace_back();
        else if (ev == json::parse_event_t::object_end && !open.empty()) open.pop_back();
        else if (ev == json::parse_event_t::key && !open.empty() && !open.back().insert(parsed.get<std::string>()).second && dup.empty())
            dup = parsed.get<std::string>();
        return true;
    };
    try {
        j = json::parse(source, watch);
    } catch (const json::parse_error& e) {
        fail(path, "byte " + std::to_string(e.byte), "not JSON");
    }
    if (!dup.empty()) fail(path, "key \"" + dup + "\"", "given twice in one object (a duplicate label or symbol)");
    if (!j.is_object()) fail(path, "top", "not a JSON object");
    onlyKeys(j, {"stage", "root", "symbols"}, path, "top");
    if (j.contains("stage")) {
        auto& s = j["stage"];
        if (!s.is_object()) fail(path, "stage", "not an object");
        onlyKeys(s, {"width", "height", "fps"}, path, "stage");
        if (s.contains("width")) width = number(s["width"], path, "stage.width");
        if (s.contains("height")) height = number(s["height"], path, "stage.height");
        if (s.contains("fps")) fps = whole(s["fps"], path, "stage.fps");
        if (width <= 0 || height <= 0 || fps <= 0 || fps > 1000) fail(path, "stage", "a bad size or frame rate");
    }
    if (j.contains("root")) {
        if (!root.empty()) fail(path, "root", "a second root (the first is " + root + ")");
        root = text(j["root"], path, "root");
    }
    if (!j.contains("symbols")) return;
    if (!j["symbols"].is_object()) fail(path, "symbols", "not an object");
    for (auto& [name, sj] : j["symbols"].items()) {
        std::string place = "symbol " + name;
        if (symbols.count(name)) fail(path, place, "defined twice (also in " + symbols[name].file + ")");
        if (!sj.is_object()) fail(path, place, "not an object");
        onlyKeys(sj, {"frames", "labels", "stops", "color", "children"}, path, place);
        Symbol s;
        s.name = name;
        s.file = path;
        if (sj.contains("frames")) s.frames = whole(sj["frames"], path, place + ".frames");
        if (s.frames < 1) fail(path, place + ".frames", "fewer than one frame");
        if (sj.contains("labels")) {
            if (!sj["labels"].is_object()) fail(path, place + ".labels", "not an object");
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
        if (sj.contains("children")) {
            if (!sj["children"].is_array()) fail(path, place + ".children", "not a list");
            int i = 0;
            for (auto& c : sj["children"]) {
                std::string cp = place + ".children[" + std::to_string(i++) + "]";
                if (c.is_object() && c.contains("name") && c["name"].is_string()) cp += " (" + c["name"].get<std::string>() + ")";
                s.children.push_back(readPlacement(c, s, path, cp));
            }
        }
        symbols.emplace(name, std::move(s));
    }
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
            std::sort(files.begin(), files.end());
            for (auto& f : files) a.loadFile(f);
        } else {
            a.loadFile(p);
        }
    }
    return a;
}

void Assets::validate(const std::vector<std::string>& known) const {
    std::set<std::string> classes(known.begin(), known.end());
    if (!root.empty() && !symbols.count(root) && !classes.count(root)) fail("assets", "root", "unknown symbol " + root);
    for (auto& [name, s] : symbols) {
        int i = 0;
        for (auto& p : s.children) {
            std::string place = "symbol " + name + ".children[" + std::to_string(i++) + "]" + (p.name.empty() ? "" : " (" + p.name + ")");
            if (!p.symbol.empty() && !symbols.count(p.symbol) && !classes.count(p.symbol))
                fail(s.file, place, "unknown symbol " + p.symbol);
        }
    }
}

}  // namespace plat
