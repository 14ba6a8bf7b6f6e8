// What every clip class of level 1 shares: each frame script first stops the clip, then does that
// frame's work; the clip talks to the level it was made in.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "levels/level1/level1.h"

namespace level1 {

class Level1Clip : public plat::Clip {
public:
    // The level this clip was made in, while that level lives (null after it is gone).
    level1* level() const { return dynamic_cast<level1*>(level_.lock().get()); }

protected:
    void construct() override {
        captureLevel();
        for (int f = 1; f <= totalFrames(); ++f)
            addFrameScript(f, [this, f] {
                stop();
                if (auto* l = level()) onFrame(*l, f);
            });
    }
    virtual void onFrame(level1& l, int frame) = 0;

    void captureLevel() {
        // its own level first: the root's current level may be another by the time a step runs
        for (const plat::Clip* c = parent(); c && level_.expired(); c = c->parent())
            if (auto* l = dynamic_cast<const level1*>(c)) level_ = const_cast<level1*>(l)->weak();
        if (level_.expired())
            if (auto* l = level1::current(this)) level_ = l->weak();
    }

    // A step of this clip that comes due after it left the screen does nothing.
    void step(double ms, std::function<void()> fn) { later(ms, std::move(fn)); }
    // A step that goes on even when the scene is left: the clip is kept until it has run, and it
    // acts only while its level lives.
    void keepStep(double ms, std::function<void(level1&)> fn) {
        auto self = shared_from_this();
        plat::ClipWeak lw = level_;
        plat::rt().timers.setTimeout(ms, [self, lw, fn = std::move(fn)] {
            if (auto l = std::dynamic_pointer_cast<level1>(lw.lock())) fn(*l);
        });
    }

private:
    plat::ClipWeak level_;
};

// A clip class driven by one row of a level table (the rows are static: they outlive the library).
template <class Row>
class RowClip : public Level1Clip {
public:
    explicit RowClip(const Row& row) : row_(row) {}

protected:
    const Row& row_;
};

// Registers class T under `symbol`, each instance driven by the same table row.
template <class T, class Row>
void registerAs(plat::Library& library, const std::string& symbol, const Row* row) {
    library.registerClass(symbol, [row] { return std::make_shared<T>(*row); });
}

void registerPanels(plat::Library& library);
void registerFigures(plat::Library& library);
void registerNailTables(plat::Library& library);

}  // namespace level1
