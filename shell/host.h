// What a level asks of the shell that shows it: the one way the engine and the levels reach the
// shell. The level screen hands its host to each level it makes, before the level's constructor
// runs (Mainclass::startFunc); a level made anywhere else (under a plain root, in tests) has a host
// that does nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/clip.h"

namespace shell {

class Host {
public:
    virtual ~Host() = default;
    // ---- timers: the seconds of level n, counted by the shell for its score
    virtual void startLevelTimer(int n) = 0;
    virtual void stopLevelTimer(int n) = 0;
    // ---- score and unlock
    virtual void scoreFunc(int n) = 0;
    virtual void incFunc() = 0;
    // ---- the interstitial advertisement
    virtual void interAdFun() = 0;
    // ---- the shade over the root's options button while a panel is open, and the button itself
    virtual void shade(bool on) = 0;
    virtual void hideOptions() = 0;
    // ---- finish: the shell leaves the level for the screen `label`
    virtual void finish(const std::string& label) = 0;
};

// The host a level is handed. It is held weakly: the root outlives its levels, and a level kept
// past it reaches nothing.
class Hosted {
public:
    void hostBy(std::weak_ptr<Host> h) { host_ = std::move(h); }
    std::shared_ptr<Host> host() const;  // never null

private:
    std::weak_ptr<Host> host_;
};

}  // namespace shell
