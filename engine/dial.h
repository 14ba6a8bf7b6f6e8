// The dial puzzle: dials z1 .. zN of F frames each; solved when every dial shows its target frame
// and the gate flags are set. One mechanism; each level holds its puzzles as rows of a table.
#pragma once

#include <string>
#include <vector>

#include "engine/level.h"
#include "platform/runtime.h"

namespace engine {

struct DialRow {
    std::string className{};  // "puzzleb1"
    int frames = 10;  // F: the dial's last frame wraps to 1
    std::vector<int> targets{};  // one per dial, z1 first
    std::vector<std::string> gates{};  // all must be set on the level at the solving press
    std::string solved{};  // set by the exit step
    std::string removal{};  // an item-removal handler of the level ("freefun1"), or none
    std::string returnLabel{};  // the level goes there after the flag...
    std::string clip{};  // ...or this clip of the level goes to clipFrame
    int clipFrame = 0;
    bool cursorOffOnSolve = false;  // the one puzzle whose dials lose the hand cursor
};

class DialPuzzle : public plat::Clip {
public:
    explicit DialPuzzle(const DialRow& row) : row_(row) {}
    const DialRow& row() const { return row_; }
    int dials() const { return static_cast<int>(row_.targets.size()); }
    plat::ClipPtr dial(int k) const { return child("z" + std::to_string(k)); }

    void buttonfunc();  // wires the dials, 300 ms after creation
    void click_fun1(plat::Event& e);  // a press on a dial
    bool solvedNow() const;  // every dial on target and every gate set
    // The level it was made in, while that level lives.
    Level* level() const { return level_.lock().get(); }

protected:
    void construct() override;

private:
    const DialRow& row_;
    std::weak_ptr<Level> level_;
    void solve();
};

// Each row's class (the rows outlive the library: a level's static table).
void registerDialPuzzles(plat::Library& library, const std::vector<DialRow>& rows);
void registerDialPuzzle(plat::Library& library, const DialRow& row);

// The exit step out1fun1 of a solved puzzle, 300 ms after the solve, while the level stands. It acts
// on the level even when the puzzle's scene has been left meanwhile (see the .cpp).
void out1fun1(const DialRow& row, Level& level, bool stillShown);

}  // namespace engine
