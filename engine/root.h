// What the engine asks of the game's root. Every call does nothing under a root that is not the
// game's Mainclass (a plain root in tests).
#pragma once

namespace shell {
class Mainclass;
}

namespace engine::root {

shell::Mainclass* main();
void startLevelTimer(int n);
void stopLevelTimer(int n);
void scoreFunc(int n);
void incFunc();
void interAdFun();

}  // namespace engine::root
