// Advertising, the rating prompt, the app's activation and the exit dialog.
#include "shell/mainclass.h"
#include "shell/settings.h"
#include "shell/util.h"

namespace shell {

using plat::Ev;
using plat::Event;
using util::wire;

namespace {
constexpr int kTicksPerAd = 20;  // 20 ticks of 3 s without a press
constexpr double kDialogX = 521.95, kDialogY = 287.25, kDialogGoneY = 1500;
const char* const kRateTitle = "Rate This App";
}  // namespace

void Mainclass::mainAdCallFun() {
    // The title screen calls this on each entry; the flag keeps the set-up and the activation
    // handler to the first one.
    if (adCallVar) return;
    adCallVar = true;
    auto& d = plat::rt().device;
    d.ads1.setKeys(settings::ad("bannerUnit"), settings::ad("interstitialUnit"));
    d.ads1.showBanner("SMART_BANNER", "BOTTOM_CENTER");
    d.rating.create({"", kRateTitle, "If you like this app, please rate it!", "Rate Now", "Ask Me Later",
                     "Don't ask again"},
                    {0, 6, 0});
    if (d.app.architecture == "ARM") d.app.onActivate(this, "handleActivate", [this] { handleActivate(); });
    d.ads2.setLogLevel("info");
    d.ads2.setPublisherKey(settings::ad("publisherKey"));
    d.ads2.preload();
}

// Runs on each entry to the title screen and puts the idle count back to its start. The tick timer
// and the press listener are not started here but in playfun, when the player leaves the title.
void Mainclass::titleAdSteps() {
    adDisplay = false;
    adCnt = 0;
    adTimer = false;
    on(Ev::Activate, this, "onActivate", [this](Event&) { onActivate(); });
    on(Ev::Deactivate, this, "onDeactivate", [this](Event&) { onDeactivate(); });
    auto& rt = plat::rt();
    // The timer belongs to the root and would outlive the screen change. Left running, it would
    // tick beside the one playfun starts next, and adId would no longer name it.
    rt.timers.clear(adId);
    rt.stage->off(Ev::Press, this, "checkClickFun");
    rt.device.ads2.onShown([this] { adDisplay = true; });
    rt.device.ads2.onHidden([this] { adDisplay = false; });
}

void Mainclass::adCallFun() {
    // While an ad shows or the app is inactive the count stands still; it is not reset.
    if (adDisplay || adTimer) return;
    ++adCnt;
    // Ticks come 3 s apart, so the first ad is asked for after 60 s without a press. The count is
    // not reset here, so the next comes at tick 40.
    if (adCnt % kTicksPerAd == 0) plat::rt().device.ads2.showAd();
}

void Mainclass::checkClickFun() { adCnt = 0; }

void Mainclass::onDeactivate() {
    plat::rt().device.sound.stopAll();
    adTimer = true;
}

void Mainclass::onActivate() { adTimer = false; }

void Mainclass::handleActivate() {
    auto& d = plat::rt().device;
    d.rating.launch();
    d.app.keepAwake();
}

void Mainclass::interAdFun() {
    // When nothing is ready this call only asks for a load and shows nothing; a later call may
    // find it ready.
    auto& ads = plat::rt().device.ads1;
    if (ads.isInterstitialReady())
        ads.showInterstitial();
    else
        ads.loadInterstitial();
}

// Undoes what titleAdSteps and playfun set up. The escape screen calls it on entry, so the rating
// prompt at the end can appear there without a press on the rate button.
void Mainclass::removeEventFun() {
    off(Ev::Activate, this, "onActivate");
    off(Ev::Deactivate, this, "onDeactivate");
    auto& rt = plat::rt();
    rt.timers.clear(adId);
    rt.stage->off(Ev::Press, this, "checkClickFun");
    ratefun2();
}

void Mainclass::rateCallFun() {
    wire(child("rate_mc"), Ev::Click, this, "rateFun", [this](Event&) { rateFun(); });
}

void Mainclass::rateFun() { ratefun2(); }

void Mainclass::ratefun2() {
    auto& rating = plat::rt().device.rating;
    if (!rating.ratedCurrentVersion()) rating.showPrompt(kRateTitle, "Please rate my app!");
}

void Mainclass::handleKeys(plat::KeyEvent& e) {
    if (e.key != plat::Key::Back) return;
    if (auto d = child("gamesClose_mc")) {
        // a fade of an earlier "no" still running would hide the dialog just asked for
        plat::rt().tweens.killOf(d.get());
        d->alpha = 1;
        d->visible = true;
        d->x = kDialogX;
        d->y = kDialogY;
        wire(d->child("yes_btn"), Ev::Press, this, "yesFunclose1", [this](Event&) { yesFunclose1(); });
        wire(d->child("no_btn"), Ev::Press, this, "noFunclose1", [this](Event&) { noFunclose1(); });
    }
    // Reached for Back even when the dialog is missing, so the key's default action is held off
    // either way.
    e.preventDefault();
}

void Mainclass::yesFunclose1() {
    auto& d = plat::rt().device;
    d.sound.stopAll();
    d.app.quit();
}

void Mainclass::noFunclose1() {
    auto d = child("gamesClose_mc");
    if (!d) return;
    plat::ClipWeak w = d;
    // The completion holds the clip weakly, so a waiting fade does not keep the dialog alive. It
    // hides the dialog and parks it at y 1500; handleKeys restores alpha, visibility and place
    // when Back is pressed again.
    plat::rt().tweens.to(d, 0.7, util::fadeTo(0), [w] {
        if (auto c = w.lock()) {
            c->visible = false;
            c->y = kDialogGoneY;
        }
    });
}

}  // namespace shell
