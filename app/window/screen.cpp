/*
 * Opens the SDL window and puts the stage's image on it by one of two paths. The choice is made
 * once, in open, from whether the renderer draws in software, and texture_ records it: when set,
 * send goes through the renderer, otherwise it writes into the window's surface. Both paths fit
 * the stage into the current window size on each send and paint the whole window when their target
 * is new or the caller asks for it.
 */
#include "app/window/screen.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace window {

namespace {

// A GL driver that draws with the processor: every pass over the window costs the CPU.
bool drawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // A renderer that cannot be queried counts as software, which sends open to the surface path
    // first.
    if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
    if (!(info.flags & SDL_RENDERER_ACCELERATED)) return true;
    // Comparing six letters also takes in the OpenGL ES drivers, whose names begin the same; other
    // accelerated drivers have no GL name to ask for.
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* name = getString ? reinterpret_cast<const char*>(getString(0x1F01 /* GL_RENDERER */)) : nullptr;
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (std::strstr(name, soft)) return true;
    return false;
}

// A box's x1 and y1 lie just outside it: from (2, 3) to (10, 8) is 8 wide and 5 high.
SDL_Rect rectOf(const render::Box& b) { return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}; }

}  // namespace

Screen::~Screen() {
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    // The texture belongs to the renderer and the renderer to the window, so they go in that
    // order.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

// ---- initialise

bool Screen::open(int stageW, int stageH, std::string* err) {
    stageW_ = stageW, stageH_ = stageH;
    window_ = SDL_CreateWindow("Escape", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, stageW, stageH,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        *err = SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_ || drawsInSoftware(renderer_)) {
        // The renderer has to go before the window's surface is asked for, as SDL does not let the
        // two share a window. Setting renderer_ to null also makes openRenderer ask for a new one
        // if the surface is refused.
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        if (!openSurface() && !openRenderer(stageW, stageH)) {
            *err = SDL_GetError();
            return false;
        }
    } else if (!openRenderer(stageW, stageH)) {
        *err = SDL_GetError();
        return false;
    }
    // Either cursor may come back null; open still succeeds, and showHand then leaves the cursor
    // alone.
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    return true;
}

bool Screen::openSurface() {
    // the display's own surface, not one SDL would keep as a texture of the same GL driver
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    // our pixels are 0xAARRGGBB words: the surface must take them as they are
    return s && (s->format->format == SDL_PIXELFORMAT_RGB888 || s->format->format == SDL_PIXELFORMAT_ARGB8888);
}

bool Screen::openRenderer(int stageW, int stageH) {
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, stageW, stageH);
    return texture_ != nullptr;
}

Fit Screen::fit(double stageW, double stageH) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return fitStage(w, h, stageW, stageH);
}

// ---- draw

void Screen::send(const render::Image& image, const Redraw::Send& what) {
    if (texture_)
        sendToRenderer(image, what);
    else
        sendToSurface(image, what);
}

void Screen::sendToSurface(const render::Image& image, const Redraw::Send& what) {
    // Asked for on every send, because a resize makes the earlier surface invalid.
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return;
    // a surface made anew (the window was resized) has nothing on it yet
    bool whole = what.whole || s != surface_ || s->w != surfaceW_ || s->h != surfaceH_;
    // The size is kept beside the pointer, since a new surface could sit at the old one's address.
    surface_ = s, surfaceW_ = s->w, surfaceH_ = s->h;
    // the image is drawn at the stage's rectangle's size: its pixels go across as they are
    Fit f = forImage(fitStage(s->w, s->h, stageW_, stageH_), image.width, image.height);
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    auto* pixels = static_cast<uint32_t*>(s->pixels);
    // SDL gives the pitch in bytes, and rows may be padded: a pitch of 2048 is a step of 512
    // pixels, even if the window is only 500 wide.
    const int pitch = s->pitch / 4;
    std::vector<SDL_Rect> rects;
    if (whole) {
        // Clearing every row first leaves the bars black, as scaleInto is given just the stage's
        // rectangle.
        for (int y = 0; y < s->h; ++y) std::memset(pixels + static_cast<size_t>(y) * pitch, 0, s->w * sizeof(uint32_t));
        scaleInto(image, f, {f.x, f.y, f.x + f.w, f.y + f.h}, pixels, pitch);
    } else {
        for (const render::Box& b : what.region) {
            render::Box part = f.toWindow(b);
            if (part.empty()) continue;
            scaleInto(image, f, part, pixels, pitch);
            // The same window rectangles that were written are handed to SDL below, so the rest of
            // the window is not sent again.
            rects.push_back(rectOf(part));
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (whole)
        SDL_UpdateWindowSurface(window_);
    else if (!rects.empty())
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

void Screen::sendToRenderer(const render::Image& image, const Redraw::Send& what) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture_, nullptr, nullptr, &tw, &th);
    bool whole = what.whole;
    if (tw != image.width || th != image.height) {
        // the texture takes the image at its size, drawn 1:1 into the stage's rectangle
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, image.width, image.height);
        if (!t) return;
        // The old texture goes only once its replacement exists, so texture_ never becomes null
        // here and send stays on this path.
        SDL_DestroyTexture(texture_);
        texture_ = t;
        // A new texture holds none of the earlier picture, so the changed boxes alone would not
        // fill it.
        whole = true;
    }
    if (whole) {
        SDL_UpdateTexture(texture_, nullptr, image.pixels.data(), image.width * 4);
    } else {
        for (const render::Box& b : what.region) {
            SDL_Rect r = rectOf(b);
            // The source starts at the box's first pixel but steps by whole image rows: in an
            // image 480 wide, a box at (10, 2) starts 970 pixels in.
            SDL_UpdateTexture(texture_, &r, image.pixels.data() + static_cast<size_t>(b.y0) * image.width + b.x0,
                              image.width * 4);
        }
    }
    // The output size is in the renderer's pixels, which can differ from the window size that fit
    // uses.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Fit f = fitStage(w, h, stageW_, stageH_);
    SDL_Rect place{f.x, f.y, f.w, f.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // What the back buffer holds after a present is not defined, so the bars and the full texture
    // are drawn again even for one small box.
    SDL_RenderClear(renderer_);  // the bars
    SDL_RenderCopy(renderer_, texture_, nullptr, &place);
    SDL_RenderPresent(renderer_);
}

void Screen::showHand(bool hand) {
    // SDL is called only when the cursor changes; handShown_ starts false, matching the default
    // arrow.
    if (hand == handShown_ || !arrow_ || !hand_) return;
    SDL_SetCursor(hand ? hand_ : arrow_);
    handShown_ = hand;
}

}  // namespace window
