// The level screen (frame 5): level creation and the options panel over the level.
#include "shell/mainclass.h"
#include "shell/settings.h"
#include "shell/util.h"

namespace shell {

using plat::Ev;
using plat::Event;
using util::show;
using util::wire;

namespace {
constexpr double kPanelX = 556.5, kPanelOpenY = 250.5, kPanelClosedY = -729.5;
}

void Mainclass::levelScreen() {
    stop();
    // The level goes into this entry's container only: if the screen was left and entered again
    // meanwhile, the later entry makes the level.
    plat::ClipWeak box = child("cont_mc");
    later(10, [this, box] {
        if (auto c = box.lock(); c && c->parent() == this) startFunc();
    });
    if (auto o = options()) {
        o->visible = true;
        o->buttonMode = true;
        o->on(Ev::Click, this, "optionsFunc", [this](Event&) { optionsFunc(); });
    }
    show(child("stopPanel"), false);
}

void Mainclass::startFunc() {
    auto box = child("cont_mc");
    if (!box) return;  // only the level screen hosts a level
    // no earlier level answers for the current one while the new one is made
    bgClip = nullptr;
    levelOver_ = false;
    std::string name = "level" + std::to_string(lev);
    // made standing in its container, so that it is on the stage from its first script on, and
    // handed this root as its host before its constructor runs
    std::weak_ptr<Host> host = std::shared_ptr<Host>(self(), static_cast<Host*>(this));
    plat::ClipPtr level = plat::rt().library.create(name, box.get(), [&host](plat::Clip& c) {
        if (auto* h = dynamic_cast<Hosted*>(&c)) h->hostBy(host);
    });
    show(child("stopPanel"), false);
    if (!level) {
        plat::trace("startFunc: there is no level \"" + name + "\"; the options panel leads back");
        return;
    }
    bgClip = level;
    level->x = 0;
    level->y = 0;
}

void Mainclass::shade(bool on) { show(ophide(), on); }

void Mainclass::hideOptions() { show(options(), false); }

void Mainclass::finish(const std::string& label) { leaveLevelScreen(label); }

// The options panel, its blocker and the options button belong to the level screen, and every way
// out of it (the level's end, the panel's menu and level select) comes through here: the panel
// and the options button go with the screen's frame, and the blocker, which stands on every frame
// of the root, is taken down, so that nothing of the panel covers the next screen.
void Mainclass::leaveLevelScreen(const std::string& label) {
    show(child("stopPanel"), false);
    gotoAndStop(label);
}

void Mainclass::optionsFunc() {
    std::string label = currentLabel();
    interAdFun();
    show(child("stopPanel"), true);
    auto panel = child("optionsPanel");
    if (panel) {
        plat::rt().tweens.to(panel, 0.5, util::moveTo(kPanelX, kPanelOpenY));
        wire(panel->child("closeOp"), Ev::Click, this, "closeOptionsPanel", [this](Event&) { closeOptionsPanel(); });
    }
    stopLevelTimer(lev);
    if (!panel) return;
    auto button = [&](const char* name, const char* handler, void (Mainclass::*fn)(), bool hand) {
        auto c = panel->child(name);
        if (!c) return;
        if (hand) c->buttonMode = true;
        c->on(Ev::Click, this, handler, [this, fn](Event&) { (this->*fn)(); });
    };
    if (label == "addlevel") button("menuBtn", "menuFunc", &Mainclass::menuFunc, true);
    button("sound", "muteFunc", &Mainclass::muteFunc, true);
    button("walk_mc", "walkFun", &Mainclass::walkFun, false);
    button("levelSelectBtn", "optionsLevSel", &Mainclass::optionsLevSel, true);
    if (auto s = panel->child("sound")) s->gotoAndStop(soundVar ? 2 : 1);
}

void Mainclass::closeOptionsPanel() {
    // no level stands (its class is missing), or the level has ended while the panel was open
    // (level 1 leaves the options button up for a while after its last figure): no seconds to count
    if (bgClip && !levelOver_) startLevelTimer(lev);
    show(child("stopPanel"), false);
    if (auto panel = child("optionsPanel")) plat::rt().tweens.to(panel, 0.5, util::moveTo(kPanelX, kPanelClosedY));
}

void Mainclass::menuFunc() {
    plat::rt().device.sound.stopAll();
    leaveLevelScreen("playPage");
}

void Mainclass::optionsLevSel() { leaveLevelScreen("levelpage"); }

void Mainclass::muteFunc() {
    auto panel = child("optionsPanel");
    auto s = panel ? panel->child("sound") : nullptr;
    if (!s) return;
    auto& sound = plat::rt().device.sound;
    if (s->currentFrame() == 1) {
        pauseSoundVar = true;
        s->gotoAndStop(2);
        sound.stopAll();
        soundVar = true;
    } else {
        pauseSoundVar = false;
        s->gotoAndStop(1);
        sound.playLoop("bgSound");
        soundVar = false;
    }
}

void Mainclass::walkFun() {
    std::string address = settings::address("walkthroughs", lev);
    if (!address.empty()) plat::rt().device.browser.open(address);
}

}  // namespace shell
