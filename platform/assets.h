// The authored clips as data: symbols with frames, labels and child placements, read from JSON.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clip.h"

namespace plat {

// A picture of the assets (PNG), read when they load: width x height pixels 0xAARRGGBB, row by
// row, its alpha as drawn (not multiplied into the colours).
struct Picture {
    std::string file;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};
// Reads a PNG from a file; none with the reason in why when it is missing or cannot be decoded.
std::shared_ptr<const Picture> readPicture(const std::string& path, std::string* why);

// One child placed on a symbol's timeline over the frames first..last.
struct Placement {
    std::string name;    // instance name, may be empty
    std::string symbol;  // library symbol, empty for a plain shape
    int first = 1, last = 1;
    double x = 0, y = 0;
    Rect box;            // its own shape, in its coordinates
    double scaleX = 1, scaleY = 1, alpha = 1;
    bool visible = true;
    bool isText = false;
    std::string text;
    std::string caption;  // the words a player reads on it, when it is pressed
    bool covers(int f) const { return f >= first && f <= last; }
};

struct Symbol {
    std::string name;
    int frames = 1;
    std::map<std::string, int> labels;  // label -> frame
    std::vector<int> stops;             // frames whose authored script only stops the clip
    std::optional<uint32_t> color;      // the flat colour the renderer draws it in
    std::vector<Placement> children;
    std::string file;                   // where it was read, for messages
    std::string caption;                // the words on every instance that names none of its own
    std::shared_ptr<const Picture> image;                      // drawn into its shape, on every frame
    std::map<int, std::shared_ptr<const Picture>> frameImages;  // or on these frames
    std::string labelOf(int frame) const;
    // The picture drawn on a frame: the frame's own, else the symbol's; none draws the flat colour.
    const Picture* imageAt(int frame) const;
};

struct AssetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Assets {
    static constexpr int kMostStageSide = 8192;
    // far deeper than any authored clip; deeper chains are faults that would exhaust the stack
    static constexpr int kMostNesting = 200;
    double width = 1066, height = 600;
    int fps = 30;
    std::string root;      // the root timeline's symbol
    std::string rootFile;  // the file that names it, for messages
    std::map<std::string, Symbol> symbols;

    const Symbol* find(const std::string& name) const;
    // Reads every *.json file of a folder (sorted by name) or one file; throws AssetError with
    // "FILE: place: what" on any fault.
    static Assets load(const std::vector<std::string>& paths);
    void loadFile(const std::string& path);
    void loadText(const std::string& json, const std::string& name);  // name stands for the file in messages
    // Checks the references between symbols once everything is read. knownClasses are the
    // behaviours registered in code: a placement may name one that has no symbol of its own.
    // It also refuses a symbol placed inside itself and chains nested deeper than kMostNesting.
    void validate(const std::vector<std::string>& knownClasses) const;

private:
    void checkNesting() const;
    std::shared_ptr<const Picture> picture(const std::string& jsonFile, const std::string& named, const std::string& place);
    std::map<std::string, std::shared_ptr<const Picture>> pictures_;  // by path: one file read once
};

}  // namespace plat
