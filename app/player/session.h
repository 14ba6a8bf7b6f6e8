// A script's commands played on a runtime the caller has made: the player's run, and the tests'
// replay of a walkthrough up to a point.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <limits>
#include <memory>
#include <string>

#include "app/player/script.h"
#include "platform/runtime.h"

namespace player {

class Session {
public:
    // From here on the trace and device lines are kept for expect log (and, with echo, printed to
    // out as they come); the lines written before are kept first.
    Session(plat::Runtime& rt, const Script& script, std::ostream& out, bool echo);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The first `upto` commands: 0 when every expectation held; 1 with the message in why.
    int play(std::string& why, size_t upto = std::numeric_limits<size_t>::max());
    // Set when the game quit with commands left.
    const std::string& quitNote() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace player
