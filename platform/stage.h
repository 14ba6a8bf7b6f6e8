// The stage: the top of the display list, the pointer, presses, clicks and dragging.
#pragma once

#include "platform/clip.h"

namespace plat {

class Stage : public Clip {
public:
    Stage(double width, double height);
    double width, height;

    // set-up the root asks for, kept as asked: no front end reads them, each fits the stage in its
    // window its own way (app/frontend/frontend.h)
    std::string align = "";
    std::string scaleMode = "showAll";
    bool fullScreenInteractive = false;

    // The topmost shown clip under p that receives presses (the stage itself when none).
    Clip* hitTest(Point p);

    Point pointer() const { return pointer_; }
    void pointerMove(Point p);
    void pointerDown(Point p);
    void pointerUp(Point p);

    void startDrag(const ClipPtr& c, bool lockCentre);
    void stopDrag();
    Clip* dragged() const { return drag_.lock().get(); }

    // Sends e along target, its ancestors, then the stage (bubbling); the path is fixed when the
    // press starts, and handlers added or removed meanwhile count for the later steps.
    void bubble(Ev type, Clip* target);
    // Sends e to every clip on the stage that listens for it (activate, deactivate, enter frame).
    void broadcast(Ev type);

    // Where what the stage shows changed since the last call, within the stage's area: the old and
    // the new place of every clip whose property, frame, text or children changed, and of every
    // clip that came or went, glow included. Empty when nothing that shows changed.
    std::vector<Rect> takeDamage();

private:
    friend class Clip;
    std::vector<Rect> damage_;  // where the clips that left since the last look were drawn
    Point pointer_;
    ClipWeak down_;
    ClipWeak drag_;
    Point dragOffset_;
    void followDrag();
};

}  // namespace plat
