// The runtime: one stage, one clock, the library of symbols and behaviours, the device.
// What happens in one rendered frame, and in which order, is written down in frame.cpp.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "platform/clip.h"
#include "platform/device.h"
#include "platform/stage.h"
#include "platform/store.h"
#include "platform/timers.h"
#include "platform/tween.h"

namespace plat {

// Behaviour registered under a symbol's name, as a linkage class would be.
class Library {
public:
    using Factory = std::function<ClipPtr()>;
    void registerClass(const std::string& symbol, Factory f);
    bool hasClass(const std::string& symbol) const { return classes_.count(symbol) != 0; }
    bool exists(const std::string& symbol) const;  // a symbol in the assets or a registered class
    std::vector<std::string> classNames() const;
    // Creates a clip of the symbol on its frame 1: the children of frame 1, then (when parent is
    // given, standing in it on top) the behaviour's construct(), then frame 1's script.
    // Null when the symbol is neither in the assets nor registered. `prepare`, when given, runs on
    // the new clip before its constructor (what its maker hands it).
    ClipPtr create(const std::string& symbol, Clip* parent = nullptr, const std::function<void(Clip&)>& prepare = {});
    // The clip and its frame 1 children, nothing constructed yet (the timeline's own use).
    ClipPtr build(const std::string& symbol);
    const Assets* assets = nullptr;

private:
    std::map<std::string, Factory> classes_;
};

// The random source: uniform r in [0, 1), seeded or fixed.
class Random {
public:
    void seed(uint64_t s) { gen_.seed(s); fixed_ = false; }
    void fix(double r) { fixedValue_ = r; fixed_ = true; }
    double next();

private:
    std::mt19937_64 gen_{std::random_device{}()};
    bool fixed_ = false;
    double fixedValue_ = 0;
};

// What the app's loader has read of the app, for the preloader; the game is read whole before it
// starts, and a test may set a load still running.
struct Loader {
    double bytesLoaded = 1, bytesTotal = 1;
};

struct Options {
    std::string storePath;  // the progress store's file; empty: in memory
    std::shared_ptr<StoreMedium> storeMedium;  // else, when set, where the store's text lives
    // where a failed save is said besides the trace (the window's standard error); may be empty
    std::function<void(const std::string&)> warn;
    std::string architecture = "x86";
};

class Runtime {
public:
    explicit Runtime(const Assets& assets, Options opts = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();  // the runtime the game's code runs in
    static bool exists();

    const Assets& assets;
    Clock clock;
    Timers timers{clock};
    Tweens tweens{clock};
    Library library;
    Device device;
    Random random;
    nlohmann::json settings = nlohmann::json::object();
    Loader loader;
    std::shared_ptr<Stage> stage;
    ClipPtr root;

    // the debug trace; the player prints it with --trace and `expect log` reads it
    void trace(const std::string& line);
    std::function<void(const std::string&)> traceSink;
    const std::vector<std::string>& traceLines() const { return trace_; }

    // The game's one progress store, read from Options::storePath the first time it is asked for.
    Store& store();

    // Creates the root timeline on the stage; the game starts there.
    void start();

    // One rendered frame (frame.cpp).
    void renderFrame();
    int64_t framesRendered() const { return frames_; }
    // Advances the clock to t, rendering every frame that comes due and running every timer.
    void advanceTo(int64_t t);
    void advanceMs(double ms) { advanceTo(clock.now() + clock.fromMs(ms)); }

    std::function<void()> onDraw;  // the renderer's hook; the game never reads it

    // app activation, raised on the application and broadcast to the clips on stage
    void activate();
    void deactivate();
    bool active() const { return active_; }
    // the device's back key
    void backKey();

private:
    Options opts_;
    int64_t frames_ = 0;
    bool active_ = true;
    std::vector<std::string> trace_;
    std::unique_ptr<Store> store_;
    void advancePlayheads();
};

inline Runtime& rt() { return Runtime::current(); }
inline void trace(const std::string& line) { Runtime::current().trace(line); }

}  // namespace plat
