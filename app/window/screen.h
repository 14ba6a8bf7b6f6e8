// The window on the display: the stage's image sent to it at its fitted place, and the cursor.
#pragma once

#include <string>

#include "app/frontend/frontend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
struct SDL_Surface;

namespace window {

class Screen {
public:
    Screen() = default;
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // A resizable window of the stage's size; false with SDL's reason in err.
    bool open(int stageW, int stageH, std::string* err);
    SDL_Window* window() const { return window_; }
    // Where the stage stands in the window as it is now.
    Fit fit(double stageW, double stageH) const;
    Fit fit() const { return fit(stageW_, stageH_); }
    // Sends the boxes of the image that changed, or the whole window with its bars.
    void send(const render::Image& image, const Redraw::Send& what);
    void showHand(bool hand);

private:
    // Where the display is drawn by the processor, the window's own surface takes the changed
    // rectangles as they are; on a graphics card, a texture is drawn over the whole window.
    bool openSurface();
    bool openRenderer(int stageW, int stageH);
    void sendToSurface(const render::Image& image, const Redraw::Send& what);
    void sendToRenderer(const render::Image& image, const Redraw::Send& what);

    int stageW_ = 0, stageH_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the surface last drawn on; a new one is drawn whole
    int surfaceW_ = 0, surfaceH_ = 0;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
};

}  // namespace window
