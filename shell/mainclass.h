// The root of the game: the screen machine, and the host of every level it shows.
#pragma once

#include <array>
#include <string>

#include "platform/runtime.h"
#include "shell/host.h"
#include "shell/levelcount.h"

namespace shell {

// The root, and the host of the levels its level screen makes (shell/host.h).
class Mainclass : public plat::Clip, public Host {
public:
    // The one root of this run (the runtime's root), or null when the root is not a Mainclass.
    static Mainclass* instance();

    // ---- the level shown and the numbers of every level, fields read by name
    plat::ClipPtr bgClip;  // the current level
    int lev = 2;
    // One number per level (shell/levelcount.h), indexed by the level's number (index 0 unused).
    using PerLevel = std::array<int, kLevelCount + 1>;
    PerLevel tId{};        // tId1 .. tId5
    PerLevel timeCount{};  // timeCount1 .. timeCount5
    PerLevel gameScore{};  // gameScore1 .. gameScore5
    void timerFunc(int n);  // timerFunc1 .. timerFunc5: a second more of level n
    // The level's first start: tId[n] = a repeating 1000 ms interval of timerFunc(n). A level
    // timer still running is cleared first, so that one runs at a time.
    void startLevelTimer(int n) override;
    void stopLevelTimer(int n) override;  // clears the interval tId[n]
    void scoreFunc(int n) override;       // scoreFunc1 .. scoreFunc5
    void incFunc() override;
    void interAdFun() override;
    void shade(bool on) override;         // "ophide" shown or hidden
    void hideOptions() override;
    void finish(const std::string& label) override;  // the root goes to that screen
    plat::ClipPtr ophide() const { return child("ophide"); }
    plat::ClipPtr options() const { return child("options"); }

    // ---- screens (frames 3, 4, 6, 7)
    // The unlock count, the strip's pages and the page flags follow shell/levelcount.h.
    double selectCnt = kUnlockedAtStart;  // unlock count: tiles 1 .. selectCnt are open
    bool selvar = false;    // set by Again: level select opens on the page of the last level
    bool hfj1 = false, hfj2 = false, hfj3 = false;  // that page: levels 1-2, 3-4, 5
    void playfun();
    void nextfunction();    // the strip one page toward the lower levels
    void prevlevelfun();    // the strip one page toward the higher levels
    void levelSelected(plat::Event& e);
    void nextfunc();
    void againfunc();
    void backfunc();
    void decorefun();       // the more-games panel slides in

    // ---- level screen and options panel (frame 5)
    bool pauseSoundVar = false;  // sound switched off (read by the title screen)
    bool soundVar = false;       // the same, read when the panel opens
    void startFunc();
    void optionsFunc();
    void closeOptionsPanel();
    void menuFunc();
    void muteFunc();
    void walkFun();
    void optionsLevSel();

    // ---- scores and the progress store
    long long overallScore = 0, overallTime = 0;
    void final_refresh();
    void totalScrCalculation();
    static std::string minutesAndSeconds(long long seconds);  // "mm:ss", minutes not capped

    // ---- advertising, rating prompt, app lifecycle, exit dialog
    bool adCallVar = false;  // the first-title set-up has run
    bool adDisplay = false;  // an ad of the second extension shows
    bool adTimer = false;    // the app is inactive
    int adCnt = 0;           // ad ticks since the last press or title
    int adId = 0;            // the ad tick's interval
    void mainAdCallFun();
    void titleAdSteps();
    void adCallFun();
    void checkClickFun();
    void onActivate();
    void onDeactivate();
    void handleActivate();
    void removeEventFun();
    void rateCallFun();
    void rateFun();
    void ratefun2();
    void handleKeys(plat::KeyEvent& e);
    void yesFunclose1();
    void noFunclose1();

    void initFun2();  // on-stage set-up

    std::optional<plat::Value> field(const std::string& f) const override;
    std::vector<std::string> fieldNames() const override;

protected:
    void construct() override;

private:
    plat::Store* store_ = nullptr;
    bool levelOver_ = false;  // the level shown has ended: its timer is not to run again
    plat::Store& keepsake();  // opened at start-up
    void loadStore();
    static bool isLevel(int n) { return n >= 1 && n <= kLevelCount; }

    void leaveLevelScreen(const std::string& label);  // the one way from the level screen to `label`

    void frame1();
    void titleScreen();
    void levelSelectScreen();
    void levelScreen();
    void escapeScreen();
    void scoreScreen();

    plat::ClipPtr strip() const;  // coml.comlevel
    void pageTo(double x, bool nextShown, bool prevShown);
    void showPage(int page);  // the strip at page 1 .. kStripPages, its buttons as that page has them
    void setPageFlags(int page);  // hfj<page> set, the others cleared (0: all cleared)
    void turnPage(int by);
    void setButtons(bool nextShown, bool prevShown);
    void openTile(int k);
};

}  // namespace shell
