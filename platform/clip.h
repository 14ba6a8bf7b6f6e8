// The display list: clips with timelines, children, properties, fields and events.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace plat {

class Clip;
class Stage;
struct Symbol;
using ClipPtr = std::shared_ptr<Clip>;
using ClipWeak = std::weak_ptr<Clip>;

struct Point {
    double x = 0, y = 0;
};

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool contains(Point p) const { return !empty() && p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool overlaps(const Rect& o) const {
        return !empty() && !o.empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    Rect united(const Rect& o) const;
    Point centre() const { return {x + w / 2, y + h / 2}; }
    bool operator==(const Rect&) const = default;
};

// A clip's coordinates taken to the stage's: x' = sx * x + tx, y' = sy * y + ty. The stage counts
// what changed and the renderer draws by this one sum, so the two agree to the last bit.
struct Transform {
    double sx = 1, sy = 1, tx = 0, ty = 0;
    Transform of(const Clip& child) const;  // the child's, this being its parent's
    Rect of(const Rect& r) const;           // scales may be negative: the corners may swap
};

// The highlight filter; the game only ever sets one and clears them all. It shows within kGlowReach
// pixels outside its clip's bounds, which is what the stage counts as changed around it.
constexpr double kGlowReach = 3;
struct Glow {
    uint32_t color = 0xFFFFFF;
    double alpha = 1, blurX = 7, blurY = 7, strength = 7;
    int quality = 7;
};

enum class Ev { Press, Click, EnterFrame, Activate, Deactivate };

struct Event {
    Ev type = Ev::Press;
    Clip* target = nullptr;         // the clip the hit test found (the stage when nothing)
    Clip* currentTarget = nullptr;  // the clip whose handler runs now
};

using Handler = std::function<void(Event&)>;

// A game field: true/false, a number, or a reference to a clip (empty when none).
using Value = std::variant<bool, double, ClipPtr>;

class Clip : public std::enable_shared_from_this<Clip> {
public:
    Clip();
    virtual ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    // ---- identity
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& symbolName() const;
    const Symbol* symbol() const { return symbol_; }

    // ---- tree
    Clip* parent() const { return parent_; }
    Stage* stage() const;
    bool onStage() const { return stage() != nullptr; }
    ClipPtr child(std::string_view name) const;  // first child with that instance name (or symbol name when unnamed)
    template <class T>
    std::shared_ptr<T> childAs(std::string_view name) const { return std::dynamic_pointer_cast<T>(child(name)); }
    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<ClipPtr>& children() const { return children_; }
    void addChild(const ClipPtr& c);  // on top of the others
    void removeChild(Clip* c);
    ClipPtr self() { return shared_from_this(); }
    std::weak_ptr<Clip> weak() { return weak_from_this(); }
    bool isAncestorOf(const Clip* c) const;

    // ---- timeline
    int currentFrame() const { return frame_; }
    int totalFrames() const;
    std::string currentLabel() const;   // the label on the current frame, "" if none
    int frameOfLabel(std::string_view label) const;  // 0 when unknown
    bool isPlaying() const { return playing_; }
    void stop() { playing_ = false; }
    void play() { playing_ = true; }
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    // Replaces the script of a frame; it runs each time the clip enters that frame.
    void addFrameScript(int frame, std::function<void()> script);

    // ---- properties
    bool visible = true;
    double alpha = 1, x = 0, y = 0, scaleX = 1, scaleY = 1;
    bool buttonMode = false;     // hand cursor
    bool mouseEnabled = true;    // receives presses itself
    bool mouseChildren = true;   // its children receive presses
    Rect rect;                   // its own shape, in its coordinates
    std::vector<Glow> filters;
    bool isText = false;
    std::string text;
    std::string caption;  // the words a player reads on it (its placement's; the renderer falls back to its symbol's)

    // ---- geometry
    bool shown() const;                     // it and every ancestor visible
    Point localToGlobal(Point p) const;     // to stage coordinates
    Point globalToLocal(Point p) const;
    Rect bounds() const;                    // shown content in stage coordinates
    bool hitTestObject(const Clip& other) const;

    // ---- events; a handler is known by its owner and its name, so wiring twice adds nothing
    void on(Ev type, const void* owner, std::string name, Handler h);
    void off(Ev type, const void* owner, std::string_view name);
    bool hasHandler(Ev type, const void* owner, std::string_view name) const;
    bool hasHandlers(Ev type) const;
    void dispatchHere(Event& e);  // runs this clip's handlers of e.type, as they stand now

    // ---- game fields, readable by name
    void set(const std::string& field, Value v) { fields_[field] = std::move(v); }
    void setFlag(const std::string& f, bool v) { fields_[f] = v; }
    void setNum(const std::string& f, double v) { fields_[f] = v; }
    void setRef(const std::string& f, ClipPtr c) { fields_[f] = std::move(c); }
    bool flag(const std::string& f) const;
    double num(const std::string& f) const;
    ClipPtr ref(const std::string& f) const;
    // What the player and tests read: the stored fields, or what a subclass exposes.
    virtual std::optional<Value> field(const std::string& f) const;
    virtual std::vector<std::string> fieldNames() const;

    // A step owned by this clip on the runtime's clock (see Timers): fn runs after ms, or every ms,
    // while the clip exists and stands on the stage; its leaving the stage or being discarded
    // cancels it. A clip moved from one parent on the stage to another keeps its steps.
    int later(double ms, std::function<void()> fn);
    int every(double ms, std::function<void()> fn);

protected:
    // The behaviour's constructor: runs once, after the children of frame 1 exist and the clip
    // stands in its parent, before frame 1's script.
    virtual void construct() {}

private:
    friend class Library;
    friend class Stage;
    friend class Runtime;
    void enterFrame(int frame);
    void gotoLabel(std::string_view label, bool play);
    void buildChildren(int fromFrame, int toFrame, std::vector<ClipPtr>& made);
    void initNew();   // construct + frame 1 script
    void initTree();  // initNew for the children, then for this clip

    std::string name_;
    const Symbol* symbol_ = nullptr;
    Clip* parent_ = nullptr;
    std::vector<ClipPtr> children_;
    int placement_ = -1;  // index of the timeline placement that made it, -1 when added by code
    int frame_ = 1;
    bool playing_ = true;
    std::map<int, std::function<void()>> scripts_;
    struct Listener {
        Ev type;
        const void* owner;
        std::string name;
        std::shared_ptr<Handler> fn;
    };
    std::vector<Listener> listeners_;
    std::map<std::string, Value> fields_;
    // What the stage showed of it at the last look. Properties are plain members, so they are
    // compared with it; a child that leaves says where it was drawn, one that comes is stale.
    struct Look {
        bool visible = true, isText = false, glow = false;
        double alpha = 0, x = 0, y = 0, scaleX = 0, scaleY = 0, glowAlpha = 0;
        uint32_t glowColor = 0;
        Rect rect;
        Rect extent;  // where it and its visible children stood on the stage, as bounds() counts
        Rect drawn;   // what it and its children painted, glow included; empty when nothing showed
        int frame = 0;
        std::string text, name;
    };
    Look look_;
    bool lookStale_ = true;  // never looked at, or it came into a parent since
    // Looks again at it and its visible children, `at` taking its coordinates to the stage's;
    // shows: every ancestor is visible and not transparent. Adds to damage the old and the new place
    // of every clip that changed what it shows; extent and drawn: as in Look, now.
    void look(bool shows, const Transform& at, std::vector<Rect>& damage, Rect& extent, Rect& drawn);
    void left(Clip& child);  // child is no longer in it: where it was drawn is drawn again
    // Takes c out of its children; `leaves`: its steps end when it stood on the stage.
    void detach(Clip* c, bool leaves);
};

// Formats a field for messages and the player: true/false, a number, none or the clip's name.
std::string formatValue(const Value& v);

}  // namespace plat
