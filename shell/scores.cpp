// Level timers, scores, totals and the progress store "Keepsake".
#include <cmath>

#include "shell/mainclass.h"
#include "shell/util.h"

namespace shell {

namespace {
// The most a time or score may hold: far beyond any play, and far from the int's end, so that
// counting on from a value read from the store can never overflow.
constexpr int kMostCounted = 999999999;

// The store may hold any number (a hand-edited file): out-of-range values are cut to what the
// game can count in.
int toInt(double v) {
    if (!std::isfinite(v)) return 0;
    v = std::trunc(v);
    if (v >= kMostCounted) return kMostCounted;
    if (v <= -kMostCounted) return -kMostCounted;
    return static_cast<int>(v);
}

std::string key(const char* family, int n) { return family + std::to_string(n); }
}  // namespace

plat::Store& Mainclass::keepsake() {
    if (!store_) store_ = &plat::rt().store();
    return *store_;
}

void Mainclass::loadStore() {
    if (auto v = keepsake().get("selectCnt")) selectCnt = *v;
    final_refresh();
}

void Mainclass::timerFunc(int n) {
    if (isLevel(n) && timeCount[n] < kMostCounted) ++timeCount[n];  // saturates rather than wraps
}

void Mainclass::startLevelTimer(int n) {
    if (!isLevel(n)) return;
    auto& timers = plat::rt().timers;
    // One level timer at a time: a second start (a second click on closeOp while the panel
    // slides out, a level starting after the panel restarted the timer) replaces the first.
    for (int k = 1; k <= kLevelCount; ++k) timers.clear(tId[k]);
    tId[n] = every(1000, [this, n] { timerFunc(n); });  // the root's, as the score it counts
}

void Mainclass::stopLevelTimer(int n) {
    if (isLevel(n)) plat::rt().timers.clear(tId[n]);
}

void Mainclass::scoreFunc(int n) {
    if (!isLevel(n)) return;
    stopLevelTimer(n);
    levelOver_ = true;
    double q = (50000.0 / static_cast<double>(timeCount[n])) * 100.0;
    gameScore[n] = std::isfinite(q) ? toInt(q) : 0;  // 0 seconds: no score rather than a fault
}

void Mainclass::incFunc() {
    auto& store = keepsake();
    if (selectCnt < kUnlockBelow) {
        if (auto v = store.get("selectCnt")) selectCnt = *v;
        if (selectCnt < lev + 1) selectCnt = lev + 1;
        store.set("selectCnt", selectCnt);
    }
    // The first score and time written for a level stay: the root takes them back.
    auto keep = [&store](const char* family, PerLevel& values) {
        for (int n = 1; n <= kLevelCount; ++n) {
            if (values[n] <= 0) continue;
            std::string k = key(family, n);
            if (auto v = store.get(k)) values[n] = toInt(*v);
            store.set(k, values[n]);
        }
    };
    keep("gameScore", gameScore);
    keep("timeCount", timeCount);
    store.flush();  // a refused write leaves the run on the root's values
}

void Mainclass::final_refresh() {
    auto& store = keepsake();
    for (int n = 1; n <= kLevelCount; ++n)
        if (auto v = store.get(key("gameScore", n))) gameScore[n] = toInt(*v);
    for (int n = 1; n <= kLevelCount; ++n)
        if (auto v = store.get(key("timeCount", n))) timeCount[n] = toInt(*v);
}

void Mainclass::totalScrCalculation() {
    overallScore = 0;
    overallTime = 0;
    for (int n = 1; n <= kLevelCount; ++n) {
        overallScore += gameScore[n];
        overallTime += timeCount[n];
    }
}

std::string Mainclass::minutesAndSeconds(long long seconds) {
    return util::twoDigits(seconds / 60) + ":" + util::twoDigits(seconds % 60);
}

}  // namespace shell
