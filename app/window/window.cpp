// escape with no script: the game in a window, on real time.
#define SDL_MAIN_HANDLED
#include "app/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/boot.h"
#include "app/game.h"
#include "app/render/render.h"
#include "app/window/frontend.h"
#include "app/window/music.h"
#include "app/window/opener.h"

namespace window {

namespace {

struct Args {
    std::string store = plat::defaultStorePath();
    long frames = -1;  // render this many frames, then quit; -1 plays on until closed
    bool trace = false;  // the debug trace and the device log on standard output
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

struct Screen {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;
    bool handShown = false;
    ~Screen() {
        if (hand) SDL_FreeCursor(hand);
        if (arrow) SDL_FreeCursor(arrow);
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

int play(const Args& args) {
    // ---- initialise: the game's data
    plat::Assets assets;
    try {
        assets = plat::Assets::load({game::defaultAssetsDir()});
    } catch (const plat::AssetError& e) {
        std::fprintf(stderr, "escape: %s\n", e.what());
        return 2;
    }
    nlohmann::json settings;
    try {
        settings = game::loadSettings(game::defaultSettingsFile());
    } catch (const game::SettingsError& e) {
        std::fprintf(stderr, "escape: %s\n", e.what());
        return 2;
    }
    try {
        game::validate(assets);
    } catch (const plat::AssetError& e) {
        std::fprintf(stderr, "escape: %s\n", e.what());
        return 2;
    }
    auto warn = [](const std::string& line) { std::fprintf(stderr, "escape: %s\n", line.c_str()); };
    std::unique_ptr<plat::Runtime> made =
        game::assemble(assets, {.storePath = args.store, .warn = warn, .settings = std::move(settings)});
    plat::Runtime& rt = *made;
    if (args.trace) {
        auto echo = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        };
        rt.traceSink = echo;
        rt.device.log.sink = echo;
    }

    // ---- initialise: the window
    SDL_SetMainReady();
    // Only drivers that show a window: without a display SDL would fall back to one that shows
    // nothing, and the game would play unseen. SDL_VIDEODRIVER, when set, still wins.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "escape: no display to open the window on (neither DISPLAY nor a Wayland socket): %s\n",
                     SDL_GetError());
        return 1;
    }
    struct SdlSession {
        ~SdlSession() { SDL_Quit(); }  // last, after the window and the audio device are gone
    } sdl;
    const int stageW = static_cast<int>(std::lround(rt.stage->width));
    const int stageH = static_cast<int>(std::lround(rt.stage->height));
    {
        Screen screen;
        screen.window = SDL_CreateWindow("Escape", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, stageW, stageH,
                                         SDL_WINDOW_RESIZABLE);
        if (screen.window) screen.renderer = SDL_CreateRenderer(screen.window, -1, 0);
        if (screen.renderer)
            screen.texture = SDL_CreateTexture(screen.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                               stageW, stageH);
        if (!screen.texture) {
            std::fprintf(stderr, "escape: no window: %s\n", SDL_GetError());
            return 1;
        }
        screen.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        screen.hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);

        Music music;
        rt.device.sound.onPlay = [&music](const std::string& name) {
            if (name == "bgSound") music.play();
        };
        rt.device.sound.onStopAll = [&music] { music.stopAll(); };
        struct Unhook {  // the hooks go before the music they point at, however we leave
            plat::Device& device;
            ~Unhook() {
                device.sound.onPlay = nullptr;
                device.sound.onStopAll = nullptr;
                device.browser.opener = nullptr;
            }
        } unhook{rt.device};
        rt.device.browser.opener = [](const std::string& address) {
            std::string err;
            if (startOpener("xdg-open", address, &err) < 0) std::fprintf(stderr, "escape: %s\n", err.c_str());
        };

        rt.start();
        Pace pace(rt.clock, realMs());
        const int64_t firstFrame = rt.framesRendered();
        Redraw redraw;
        render::Image image;
        bool running = true;

        auto stagePoint = [&](int x, int y) {
            int w = 0, h = 0;
            SDL_GetWindowSize(screen.window, &w, &h);
            return toStage(x, y, w, h, rt.stage->width, rt.stage->height);
        };
        auto handle = [&](const SDL_Event& ev) {
            switch (ev.type) {
                case SDL_QUIT: running = false; break;
                case SDL_WINDOWEVENT:
                    switch (ev.window.event) {
                        case SDL_WINDOWEVENT_CLOSE: running = false; break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            if (!rt.active()) rt.activate();
                            break;
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            if (rt.active()) rt.deactivate();
                            break;
                        case SDL_WINDOWEVENT_EXPOSED:
                        case SDL_WINDOWEVENT_SIZE_CHANGED: redraw.exposed(); break;
                        default: break;
                    }
                    break;
                case SDL_MOUSEMOTION: rt.stage->pointerMove(stagePoint(ev.motion.x, ev.motion.y)); break;
                case SDL_MOUSEBUTTONDOWN:
                    if (ev.button.button == SDL_BUTTON_LEFT) rt.stage->pointerDown(stagePoint(ev.button.x, ev.button.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (ev.button.button == SDL_BUTTON_LEFT) rt.stage->pointerUp(stagePoint(ev.button.x, ev.button.y));
                    break;
                case SDL_KEYDOWN:
                    // a held key is one press of the back key, not many
                    if (!ev.key.repeat && (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_BACKSPACE))
                        rt.backKey();
                    break;
                default: break;
            }
        };

        while (running && !rt.device.app.quitting()) {
            // ---- wait for input or the next frame or timer
            int64_t next = (rt.framesRendered() + 1) * rt.clock.frameUnits();
            if (auto due = rt.timers.nextDue()) next = std::min(next, *due);
            double waitMs = pace.realMsAt(next) - realMs();
            SDL_Event ev;
            bool got = SDL_WaitEventTimeout(&ev, static_cast<int>(std::clamp(std::ceil(waitMs), 0.0, 100.0))) != 0;

            // ---- update: time first, so input acts at the present time
            int64_t to = pace.target(realMs());
            if (args.frames >= 0) to = std::min(to, (firstFrame + args.frames) * rt.clock.frameUnits());
            rt.advanceTo(to);
            if (got) handle(ev);
            while (running && SDL_PollEvent(&ev)) handle(ev);
            reapOpeners();
            if (rt.device.app.quitting()) break;

            // ---- draw
            Redraw::Step step = redraw.next(rt);
            if (step == Redraw::Step::DrawAndPresent) {
                render::draw(rt, image);
                SDL_UpdateTexture(screen.texture, nullptr, image.pixels.data(), image.width * 4);
            }
            if (step != Redraw::Step::Nothing) {
                SDL_RenderClear(screen.renderer);
                SDL_RenderCopy(screen.renderer, screen.texture, nullptr, nullptr);  // stretched to the window
                SDL_RenderPresent(screen.renderer);
            }
            bool hand = SDL_GetMouseFocus() == screen.window && handAt(*rt.stage, rt.stage->pointer());
            if (hand != screen.handShown && screen.arrow && screen.hand) {
                SDL_SetCursor(hand ? screen.hand : screen.arrow);
                screen.handShown = hand;
            }
            if (args.frames >= 0 && rt.framesRendered() - firstFrame >= args.frames) break;
        }
        // ---- close: the hooks, the music, the window and SDL go in that order as the scopes end
    }
    return 0;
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
