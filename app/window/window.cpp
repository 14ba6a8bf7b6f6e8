// escape with no script: the game in a window, on real time.
//   start  the game's data and runtime (as app/boot.h assembles it), SDL, the window, the device
//   frame  wait for input or the next frame or timer; the clock to real time, rendering every frame
//          that comes due as platform/frame.cpp says (its draw redraws what changed), then the input
//          (Escape and Backspace the phone's back key, F11 and Alt+Enter full screen and back)
//   draw   send to the window what the frames drew, and the cursor; nothing is decided here
//   close  the hooks, the music, the window, SDL and the game, in that order
#define SDL_MAIN_HANDLED
#include "app/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/boot.h"
#include "app/frontend/data.h"
#include "app/frontend/frontend.h"
#include "app/game.h"
#include "app/window/music.h"
#include "app/window/opener.h"
#include "app/window/screen.h"

namespace window {

namespace {

// ---- the options

struct Args {
    std::string store = plat::defaultStorePath();
    long frames = -1;  // render this many frames, then quit; -1 plays on until closed
    bool trace = false;  // the debug trace and the device log on standard output
    bool fullscreen = false;  // start in full screen (F11 and Alt+Enter toggle it)
};

std::optional<Args> parseArgs(int argc, char** argv) {
    Args a;
    for (int i = 0; i < argc; ++i) {
        std::string o = argv[i];
        if ((o == "--store" || o == "--frames") && i + 1 >= argc) {
            std::fprintf(stderr, "escape: %s needs a value\n", o.c_str());
            return std::nullopt;
        }
        if (o == "--trace") {
            a.trace = true;
        } else if (o == "--fullscreen") {
            a.fullscreen = true;
        } else if (o == "--store") {
            a.store = argv[++i];
            if (std::string no = plat::unusableStore(a.store); !no.empty()) {
                std::fprintf(stderr, "escape: %s\n", no.c_str());
                return std::nullopt;
            }
        } else if (o == "--frames") {
            std::string_view v = argv[++i];
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), a.frames);
            if (v.empty() || ec != std::errc() || end != v.data() + v.size() || a.frames < 0 || a.frames > game::kMostFrames) {
                std::fprintf(stderr, "escape: --frames takes a count from 0 to %d, not %s\n", game::kMostFrames, argv[i]);
                return std::nullopt;
            }
        } else {
            std::fprintf(stderr, "escape: unknown option %s (escape --help lists the options)\n", o.c_str());
            return std::nullopt;
        }
    }
    return a;
}

double realMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The game in its window. Members go in the reverse of their order here (close): the hooks
// before the music they point at, SDL after the window and the audio device, the game last.
class Play {
public:
    // The exit status when it cannot start, else none.
    std::optional<int> start(const Args& args);
    // One turn of the loop; false once the game should stop.
    bool frame();
    void draw();
    // --frames N: the N frames are rendered
    bool ranItsFrames() const { return frames_ >= 0 && rt_->framesRendered() - firstFrame_ >= frames_; }

private:
    void handle(const SDL_Event& ev);
    void toggleFullscreen();
    std::optional<plat::Point> stagePoint(int x, int y) const;
    // the stage is drawn at the size of its rectangle in the window
    void showAtFit() {
        Fit f = screen_.fit();
        redraw_.showAt(f.w, f.h);
    }

    struct SdlUp {
        bool up = false;
        ~SdlUp() {
            if (up) SDL_Quit();
        }
    };
    struct Unhook {
        plat::Runtime* rt = nullptr;
        ~Unhook() {
            if (!rt) return;
            rt->onDraw = nullptr;
            rt->device.sound.onPlay = nullptr;
            rt->device.sound.onStopAll = nullptr;
            rt->device.browser.opener = nullptr;
        }
    };
    plat::Assets assets_;
    std::unique_ptr<plat::Runtime> rt_;
    SdlUp sdl_;
    Screen screen_;
    std::optional<Music> music_;
    Unhook unhook_;
    std::optional<Pace> pace_;
    Redraw redraw_;
    long frames_ = -1;
    int64_t firstFrame_ = 0;
    bool running_ = true;
};

// ---- start

std::optional<int> Play::start(const Args& args) {
    if (std::string no = game::missingData(true, true); !no.empty()) {
        std::fprintf(stderr, "escape: %s\n", no.c_str());
        return 2;
    }
    GameData data;
    if (std::string why; !loadGameData(data, &why)) {
        std::fprintf(stderr, "escape: %s\n", why.c_str());
        return 2;
    }
    assets_ = std::move(data.assets);
    auto warn = [](const std::string& line) { std::fprintf(stderr, "escape: %s\n", line.c_str()); };
    rt_ = game::assemble(assets_, {.storePath = args.store, .warn = warn, .settings = std::move(data.settings)});
    plat::Runtime& rt = *rt_;
    if (args.trace) {
        auto echo = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        };
        rt.traceSink = echo;
        rt.device.log.sink = echo;
    }

    SDL_SetMainReady();
    // Only drivers that show a window: without a display SDL would fall back to one that shows
    // nothing, and the game would play unseen. SDL_VIDEODRIVER, when set, still wins.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "escape: no display to open the window on (neither DISPLAY nor a Wayland socket): %s\n",
                     SDL_GetError());
        return 1;
    }
    sdl_.up = true;
    std::string err;
    if (!screen_.open(static_cast<int>(std::lround(rt.stage->width)), static_cast<int>(std::lround(rt.stage->height)),
                      &err)) {
        std::fprintf(stderr, "escape: no window: %s\n", err.c_str());
        return 1;
    }

    // the window opens at the stage's size, then fills the screen when asked (README: why not always)
    if (args.fullscreen) toggleFullscreen();

    music_.emplace(std::move(data.music));
    unhook_.rt = &rt;
    rt.device.sound.onPlay = [this](const std::string& name) {
        if (name == "bgSound") music_->play();
    };
    rt.device.sound.onStopAll = [this] { music_->stopAll(); };
    rt.device.browser.opener = [](const std::string& address) {
        std::string why;
        if (startOpener("xdg-open", address, &why) < 0) std::fprintf(stderr, "escape: %s\n", why.c_str());
    };
    showAtFit();
    rt.onDraw = [this] { redraw_.frameDrawn(*rt_); };

    rt.start();
    pace_.emplace(rt.clock, realMs());
    frames_ = args.frames;
    firstFrame_ = rt.framesRendered();
    return std::nullopt;
}

// ---- frame

bool Play::frame() {
    plat::Runtime& rt = *rt_;
    int64_t next = (rt.framesRendered() + 1) * rt.clock.frameUnits();
    if (auto due = rt.timers.nextDue()) next = std::min(next, *due);
    double waitMs = pace_->realMsAt(next) - realMs();
    SDL_Event ev;
    bool got = SDL_WaitEventTimeout(&ev, static_cast<int>(std::clamp(std::ceil(waitMs), 0.0, 100.0))) != 0;

    // time first, so input acts at the present time
    int64_t to = pace_->target(realMs());
    if (frames_ >= 0) to = std::min(to, (firstFrame_ + frames_) * rt.clock.frameUnits());
    rt.advanceTo(to);
    if (got) handle(ev);
    while (running_ && SDL_PollEvent(&ev)) handle(ev);
    reapOpeners();
    return running_ && !rt.device.app.quitting();
}

std::optional<plat::Point> Play::stagePoint(int x, int y) const {
    return screen_.fit(rt_->stage->width, rt_->stage->height).toStage(x, y);
}

void Play::handle(const SDL_Event& ev) {
    plat::Runtime& rt = *rt_;
    switch (ev.type) {
        case SDL_QUIT: running_ = false; break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_CLOSE: running_ = false; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (!rt.active()) rt.activate();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (rt.active()) rt.deactivate();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    redraw_.exposed();
                    showAtFit();
                    break;
                default: break;
            }
            break;
        // the bars around the stage are no part of it: nothing there is pressed or followed
        case SDL_MOUSEMOTION:
            if (auto p = stagePoint(ev.motion.x, ev.motion.y)) rt.stage->pointerMove(*p);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.button != SDL_BUTTON_LEFT) break;
            if (auto p = stagePoint(ev.button.x, ev.button.y)) rt.stage->pointerDown(*p);
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.button != SDL_BUTTON_LEFT) break;
            if (auto p = stagePoint(ev.button.x, ev.button.y)) rt.stage->pointerUp(*p);
            break;
        case SDL_KEYDOWN: {
            // a held key is one press, not many
            if (ev.key.repeat) break;
            SDL_Keycode key = ev.key.keysym.sym;
            bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (ev.key.keysym.mod & KMOD_ALT);
            if (key == SDLK_F11 || altEnter)
                toggleFullscreen();
            else if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE)
                rt.backKey();
            break;
        }
        default: break;
    }
}

// Full screen at the desktop's own size, the stage fitted in it as in any window; its size changes
// and the window is drawn whole again.
void Play::toggleFullscreen() {
    SDL_Window* w = screen_.window();
    bool full = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(w, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        std::fprintf(stderr, "escape: cannot %s full screen: %s\n", full ? "leave" : "enter", SDL_GetError());
    redraw_.exposed();
}

// ---- draw

void Play::draw() {
    if (auto send = redraw_.take()) screen_.send(redraw_.image(), *send);
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    bool overStage = SDL_GetMouseFocus() == screen_.window() && stagePoint(x, y).has_value();
    screen_.showHand(overStage && handAt(*rt_->stage, rt_->stage->pointer()));
}

int play(const Args& args) {
    Play game;
    if (std::optional<int> failed = game.start(args)) return *failed;
    while (game.frame()) {
        game.draw();
        if (game.ranItsFrames()) break;
    }
    return 0;  // ---- close: as the game's members go
}

}  // namespace

int run(int argc, char** argv) {
    std::optional<Args> args = parseArgs(argc, argv);
    if (!args) return 2;
    try {
        return play(*args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "escape: %s\n", e.what());
        return 1;
    }
}

}  // namespace window
