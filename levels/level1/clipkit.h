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

    // The level it stands in when it is made: the root may show another by the time a step runs.
    void captureLevel() {
        if (auto* l = engine::Level::of(*this)) level_ = l->weak();
    }

    // A move to `frame` that goes on when the scene is left (unlike the clip's own, later()): the
    // level owns it and carries the clip on until it has run (Level::laterFor, Carry::Clip).
    void toFrameLater(double ms, int frame) {
        if (level1* l = level())
            l->laterFor(*this, ms, [frame](engine::Level&, plat::Clip* me) { me->gotoAndStop(frame); },
                        engine::Level::Carry::Clip);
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
