/*
 * Sets up the root timeline of the test set in one pass of construct, which fills the fields,
 * starts a timer and hangs handlers on the child clips. After that nothing runs on its own but the
 * timer: presses, keys and device events call the lambdas, which write fields or trace lines, or
 * drive the runtime's devices and stage. The class is reached by rootSymbol, through
 * registerClasses.
 */
#include "app/player/testkit.h"

namespace player::testkit {

const char* const rootSymbol = "PlayerTestRoot";

namespace {

using plat::Ev;
using plat::Event;

// Root of the test set: every control reports through a field or a trace line that scripts read.
class TestRoot : public plat::Clip {
protected:
    void construct() override {
        auto& rt = plat::rt();
        auto room = child("room");
        setRef("bgClip", room);
        setNum("presses", 0);
        setNum("clicks", 0);
        setNum("backs", 0);
        setFlag("timerDone", false);
        setNum("draw", rt.random.next());
        room->setRef("picked", nullptr);

        auto& store = rt.store();
        // A store without the key counts as 0: the first run shows visits 0 and stores 1, and the
        // next run on the same store shows 1.
        double visits = store.get("visits").value_or(0);
        setNum("visits", visits);
        store.set("visits", visits + 1);
        store.flush();

        plat::trace("arch: " + rt.device.app.architecture);
        if (auto g = rt.settings.find("greeting"); g != rt.settings.end() && g->is_string())
            plat::trace("greeting: " + g->get<std::string>());
        later(500, [this] {
            setFlag("timerDone", true);
            plat::trace("timer fired");
        });

        rt.device.app.onKeyDown(this, "back", [this](plat::KeyEvent& e) {
            if (e.key != plat::Key::Back) return;
            e.preventDefault();
            setNum("backs", num("backs") + 1);
        });
        on(Ev::Activate, this, "activate", [](Event&) { plat::trace("activated"); });
        on(Ev::Deactivate, this, "deactivate", [](Event&) { plat::trace("deactivated"); });
        rt.device.ads2.onShown([] { plat::trace("ad2 shown"); });
        rt.device.ads2.onHidden([] { plat::trace("ad2 hidden"); });

        auto onPress = [this](const plat::ClipPtr& c, std::function<void()> fn) {
            c->on(Ev::Press, this, "press", [fn = std::move(fn)](Event&) { fn(); });
        };
        auto btn = child("btn");
        // The button is captured as a plain pointer, since a counted one inside its own handler
        // could keep the clip alive. Odd presses add the glow, even ones clear it.
        onPress(btn, [this, b = btn.get()] {
            setNum("presses", num("presses") + 1);
            plat::trace("press btn");
            if (b->filters.empty())
                b->filters.push_back(plat::Glow{});
            else
                b->filters.clear();
        });
        btn->on(Ev::Click, this, "click", [this](Event&) { setNum("clicks", num("clicks") + 1); });
        onPress(child("next_btn"), [this] { gotoAndStop(currentFrame() + 1); });
        onPress(child("quit_btn"), [] { plat::rt().device.app.quit(); });
        // One press does one thing: with no ad ready it only asks for one, so showing it takes
        // another press once loading is done.
        onPress(child("ad_btn"), [] {
            auto& ads = plat::rt().device.ads1;
            if (ads.isInterstitialReady())
                ads.showInterstitial();
            else
                ads.loadInterstitial();
        });
        onPress(child("rate_btn"), [] {
            auto& rating = plat::rt().device.rating;
            if (rating.ratedCurrentVersion())
                plat::trace("already rated");
            else
                rating.showPrompt("Rate", "Rate the game");
        });
        auto handle = room->child("handle");
        // Press toggles the drag. Only a drag of this very handle is stopped; if another clip or
        // none is dragged, the press starts this one.
        onPress(handle, [h = handle.get()] {
            auto& stage = *plat::rt().stage;
            if (stage.dragged() == h)
                stage.stopDrag();
            else
                stage.startDrag(h->self(), false);
        });
        auto gadget = room->child("Gadget");
        // The pick is kept on the room, not on the root, in the field set to null above.
        onPress(gadget, [r = room.get(), g = gadget.get()] { r->setRef("picked", g->self()); });
    }
};

}  // namespace

void registerClasses(plat::Library& library) {
    library.registerClass(rootSymbol, [] { return std::make_shared<TestRoot>(); });
}

}  // namespace player::testkit
