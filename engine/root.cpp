/*
 * Looks the Mainclass instance up on each call instead of keeping a pointer, so a null result
 * turns that one call into a no-op.
 */
#include "engine/root.h"

#include "shell/mainclass.h"

namespace engine::root {

shell::Mainclass* main() { return shell::Mainclass::instance(); }

void startLevelTimer(int n) {
    if (auto* m = main()) m->startLevelTimer(n);
}
void stopLevelTimer(int n) {
    if (auto* m = main()) m->stopLevelTimer(n);
}
void scoreFunc(int n) {
    if (auto* m = main()) m->scoreFunc(n);
}
void incFunc() {
    if (auto* m = main()) m->incFunc();
}
void interAdFun() {
    if (auto* m = main()) m->interAdFun();
}

}  // namespace engine::root
