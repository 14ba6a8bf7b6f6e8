// The game in a browser page: one canvas, the stage fitted to it; emscripten's html5.h brings the
// input, focus and frames, and the page's own JS library (app/web/library.js) the canvas's pixels,
// the music, the storage and the browser's other services.
//   start  the game's data (preloaded at /share/escape) and runtime as app/boot.h assembles it, the
//          music (the file the settings name, else the tone: app/frontend/tone.h), the store in
//          localStorage, the device's hooks, the listeners, the frame loop
//   frame  each animation frame: the clock to real time (app/frontend Pace), every game frame due
//          rendered (its draw redraws what changed), the changed boxes put on the canvas, the cursor
//   end    the exit dialog's yes: the loop and the music stop and the page says the game has ended
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/boot.h"
#include "app/frontend/data.h"
#include "app/frontend/frontend.h"
#include "app/game.h"

extern "C" {
// app/web/library.js
void page_setup();
int page_canvas_size(int* width, int* height, double* cssToCanvas);
void page_clear();
void page_put(const uint8_t* rgba, int x, int y, int width, int height);
void page_cursor(int hand);
int page_music_play(const float* samples, int frames, int channels, int rate);
void page_music_stop();
void page_open(const char* address);
void page_keep_awake();
void page_frame_time(double ms);
void page_ended();
int page_architecture(char* out, int size);
int page_store_usable();
int page_store_length(const char* key);
void page_store_get(const char* key, char* out, int size);
int page_store_set(const char* key, const char* value, char* why, int size);
void page_store_remove(const char* key);
}

namespace web {

namespace {

constexpr const char* kStoreKey = "Keepsake";
constexpr const char* kBadKey = "Keepsake.bad";

std::string stringOf(int (*fill)(char*, int)) {
    char buf[256];
    fill(buf, sizeof buf);
    return buf;
}

// The store's JSON in localStorage, whole under one key, as the desktop's Keepsake.json holds it.
class LocalStorage : public plat::StoreMedium {
public:
    std::string name() const override { return std::string("localStorage \"") + kStoreKey + "\""; }
    bool read(std::optional<std::string>& text, std::string&) override {
        int n = page_store_length(kStoreKey);
        if (n < 0) return true;  // nothing kept yet
        std::string s(static_cast<size_t>(n) * 4 + 1, '\0');  // UTF-16 units to UTF-8 bytes, at most
        page_store_get(kStoreKey, s.data(), static_cast<int>(s.size()));
        s.resize(std::char_traits<char>::length(s.c_str()));
        text = std::move(s);
        return true;
    }
    std::string keepAside(const std::string& text) override {
        char why[256];
        bool kept = page_store_set(kBadKey, text.c_str(), why, sizeof why) != 0;
        page_store_remove(kStoreKey);
        return kept ? std::string("localStorage \"") + kBadKey + "\"" : std::string();
    }
    bool write(const std::string& text, std::string& why) override {
        char buf[256];
        if (page_store_set(kStoreKey, text.c_str(), buf, sizeof buf)) return true;
        why = buf;
        return false;
    }
};

// How long the page's work took in each animation frame that rendered a game frame.
class Page {
public:
    bool start();
    bool frame(double nowMs);
    void pointer(int kind, double cssX, double cssY);
    void touch(int kind, const EmscriptenTouchEvent& e);
    void backKey() { ensureTime(); rt_->backKey(); }
    void focus(bool on);
    // for the browser tests: the game's clock, and the clip a press at a stage point reaches
    double clockMs() const { return rt_->clock.nowMs(); }
    std::string hitAt(double x, double y);

private:
    void ensureTime();
    void resize();
    void draw();
    void end();

    plat::Assets assets_;
    std::unique_ptr<plat::Runtime> rt_;
    std::optional<window::Pace> pace_;
    window::Redraw redraw_;
    window::Fit fit_;
    int canvasW_ = 0, canvasH_ = 0;
    double cssToCanvas_ = 1;
    std::vector<uint32_t> box_;
    sound::Samples music_;
    std::optional<long> touchId_;
    std::optional<plat::Point> lastTouch_;
    int hand_ = -1;
    bool over_ = false;  // the mouse is over the stage, not the bars
    int awake_ = 0;
    bool ended_ = false;
};

void say(const std::string& line) { std::fprintf(stderr, "escape: %s\n", line.c_str()); }

bool Page::start() {
    window::GameData data;
    if (std::string why; !window::loadGameData(data, &why)) {
        say(why);
        return false;
    }
    assets_ = std::move(data.assets);
    music_ = std::move(data.music);
    game::Boot boot{.architecture = stringOf(page_architecture), .warn = say, .settings = std::move(data.settings)};
    if (page_store_usable()) {
        boot.storeMedium = std::make_shared<LocalStorage>();
    } else {
        say("the browser refuses this page its storage: the progress is kept in memory and ends with the page");
    }
    rt_ = game::assemble(assets_, boot);
    plat::Runtime& rt = *rt_;
    rt.device.sound.onPlay = [this](const std::string& name) {
        if (name != "bgSound") return;
        // the page keeps its own copy of the samples once it has taken them: ours can go
        if (page_music_play(music_.data.data(), static_cast<int>(music_.frames()), music_.channels, music_.rate))
            music_.data = {};
    };
    rt.device.sound.onStopAll = [] { page_music_stop(); };
    rt.device.browser.opener = [](const std::string& address) { page_open(address.c_str()); };
    rt.onDraw = [this] { redraw_.frameDrawn(*rt_); };
    resize();
    rt.start();
    pace_.emplace(rt.clock, emscripten_get_now());
    return true;
}

void Page::resize() {
    int w = 0, h = 0;
    if (!page_canvas_size(&w, &h, &cssToCanvas_) && w == canvasW_ && h == canvasH_) return;
    canvasW_ = w, canvasH_ = h;
    const plat::Stage& stage = *rt_->stage;
    window::Fit f = window::fitStage(w, h, stage.width, stage.height);
    redraw_.showAt(f.w, f.h);
    redraw_.exposed();
}

// time first, so input acts at the present time
void Page::ensureTime() {
    if (!ended_) rt_->advanceTo(pace_->target(emscripten_get_now()));
}

bool Page::frame(double) {
    if (ended_) return false;
    double t0 = emscripten_get_now();
    plat::Runtime& rt = *rt_;
    resize();
    int64_t before = rt.framesRendered();
    rt.advanceTo(pace_->target(t0));
    if (rt.device.app.quitting()) {
        end();
        return false;
    }
    draw();
    if (rt.device.app.keepAwakeCalls() != awake_) {
        awake_ = rt.device.app.keepAwakeCalls();
        page_keep_awake();
    }
    if (rt.framesRendered() != before) page_frame_time(emscripten_get_now() - t0);
    return true;
}

void Page::draw() {
    plat::Runtime& rt = *rt_;
    fit_ = window::fitStage(canvasW_, canvasH_, rt.stage->width, rt.stage->height);
    if (auto send = redraw_.take()) {
        const render::Image& image = redraw_.image();
        // drawn at the fitted size (resize asks for it), so the image's pixels are the canvas's
        fit_ = window::forImage(fit_, image.width, image.height);
        std::vector<render::Box> parts;
        if (send->whole) {
            page_clear();  // the bars
            parts.push_back({fit_.x, fit_.y, fit_.x + fit_.w, fit_.y + fit_.h});
        } else {
            for (const render::Box& b : send->region) parts.push_back(fit_.toWindow(b));
        }
        for (const render::Box& part : parts) {
            if (part.empty()) continue;
            int w = part.x1 - part.x0, h = part.y1 - part.y0;
            box_.resize(static_cast<size_t>(w) * h);
            // 0xAARRGGBB to the canvas's bytes R, G, B, A
            auto rgba = [](uint32_t p) { return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16); };
            if (image.width == fit_.w && image.height == fit_.h) {
                // drawn at the size shown: the image's pixels are the canvas's, taken in one pass
                for (int y = 0; y < h; ++y) {
                    const uint32_t* src = image.pixels.data() + static_cast<size_t>(part.y0 - fit_.y + y) * image.width +
                                          (part.x0 - fit_.x);
                    uint32_t* dst = box_.data() + static_cast<size_t>(y) * w;
                    for (int i = 0; i < w; ++i) dst[i] = rgba(src[i]);
                }
            } else {
                // an image drawn before a resize, until the next frame draws it again: scaled
                window::Fit at = fit_;
                at.x -= part.x0, at.y -= part.y0;
                window::scaleInto(image, at, {0, 0, w, h}, box_.data(), w);
                for (uint32_t& p : box_) p = rgba(p);
            }
            page_put(reinterpret_cast<const uint8_t*>(box_.data()), part.x0, part.y0, w, h);
        }
    }
    int hand = over_ && window::handAt(*rt.stage, rt.stage->pointer()) ? 1 : 0;
    if (hand != hand_) page_cursor(hand_ = hand);
}

// the bars around the stage are no part of it: nothing there is pressed or followed
void Page::pointer(int kind, double cssX, double cssY) {
    if (ended_) return;
    ensureTime();
    std::optional<plat::Point> p = fit_.toStage(cssX * cssToCanvas_, cssY * cssToCanvas_);
    over_ = p.has_value();
    if (!p) return;
    plat::Stage& stage = *rt_->stage;
    if (kind == 0) stage.pointerDown(*p);
    else if (kind == 1) stage.pointerMove(*p);
    else stage.pointerUp(*p);
}

// One finger presses, moves and releases; a second finger meanwhile is not followed.
void Page::touch(int kind, const EmscriptenTouchEvent& e) {
    for (int i = 0; i < e.numTouches; ++i) {
        const EmscriptenTouchPoint& t = e.touches[i];
        if (!t.isChanged) continue;
        if (kind == 0 && !touchId_) {
            touchId_ = t.identifier;
            pointer(1, t.targetX, t.targetY);
            pointer(0, t.targetX, t.targetY);
        } else if (touchId_ && t.identifier == *touchId_) {
            pointer(kind, t.targetX, t.targetY);
            if (kind == 2) touchId_.reset();
        }
    }
}

void Page::focus(bool on) {
    if (ended_) return;
    ensureTime();
    if (on && !rt_->active()) rt_->activate();
    if (!on && rt_->active()) rt_->deactivate();
}

// the names from the stage down to the clip the hit test finds (an unnamed clip's symbol), joined
// by dots
std::string Page::hitAt(double x, double y) {
    ensureTime();
    plat::Stage& stage = *rt_->stage;
    std::string path;
    for (const plat::Clip* c = stage.hitTest({x, y}); c && c != &stage; c = c->parent()) {
        const std::string& name = c->name().empty() ? c->symbolName() : c->name();
        path = path.empty() ? name : name + "." + path;
    }
    return path;
}

void Page::end() {
    ended_ = true;
    page_music_stop();
    page_ended();
}

Page* page = nullptr;

EM_BOOL onFrame(double now, void*) { return page->frame(now) ? EM_TRUE : EM_FALSE; }

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    int kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? 0 : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? 1 : 2;
    page->pointer(kind, e->targetX, e->targetY);
    return EM_FALSE;
}

// taken here, so the browser makes no mouse press of it as well, and neither scrolls nor zooms
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    int kind = type == EMSCRIPTEN_EVENT_TOUCHSTART ? 0 : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? 1 : 2;
    page->touch(kind, *e);
    return EM_TRUE;
}

// Escape and Backspace are the back key; Backspace never takes the browser back a page
EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void*) {
    std::string key = e->key;
    if (key != "Escape" && key != "Backspace") return EM_FALSE;
    if (!e->repeat) page->backKey();  // a held key is one press
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    page->focus(!e->hidden);
    return EM_FALSE;
}

EM_BOOL onFocus(int type, const EmscriptenFocusEvent*, void*) {
    page->focus(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

}  // namespace

}  // namespace web

// the browser's back on a phone, through the history entry the page keeps
extern "C" EMSCRIPTEN_KEEPALIVE void page_back() {
    if (web::page) web::page->backKey();
}

extern "C" EMSCRIPTEN_KEEPALIVE double page_clock_ms() { return web::page ? web::page->clockMs() : 0; }

extern "C" EMSCRIPTEN_KEEPALIVE const char* page_hit_at(double x, double y) {
    static std::string path;
    path = web::page ? web::page->hitAt(x, y) : std::string();
    return path.c_str();
}

int main() {
    static web::Page page;
    try {
        if (!page.start()) return 1;
    } catch (const std::exception& e) {
        web::say(e.what());
        return 1;
    }
    web::page = &page;
    page_setup();
    const char* canvas = "#canvas";
    emscripten_set_mousedown_callback(canvas, nullptr, false, web::onMouse);
    emscripten_set_mousemove_callback(canvas, nullptr, false, web::onMouse);
    emscripten_set_mouseup_callback(canvas, nullptr, false, web::onMouse);
    emscripten_set_touchstart_callback(canvas, nullptr, false, web::onTouch);
    emscripten_set_touchmove_callback(canvas, nullptr, false, web::onTouch);
    emscripten_set_touchend_callback(canvas, nullptr, false, web::onTouch);
    emscripten_set_touchcancel_callback(canvas, nullptr, false, web::onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, false, web::onKey);
    emscripten_set_visibilitychange_callback(nullptr, false, web::onVisibility);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, web::onFocus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, web::onFocus);
    emscripten_request_animation_frame_loop(web::onFrame, nullptr);
    return 0;
}
