// The stage: the top of the display list, the pointer, presses, clicks and dragging.
#pragma once

#include "platform/clip.h"

namespace plat {

class Stage : public Clip {
public:
    Stage(double width, double height);
    double width, height;

    // set-up the root asks for; the front end reads them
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

    // True when what the stage shows changed since the last call: a property, the frame, a child or
    // a text of a shown clip that stands, or stood, on the stage's area.
    bool takeChanges();

private:
    Point pointer_;
    ClipWeak down_;
    ClipWeak drag_;
    Point dragOffset_;
    void followDrag();
};

}  // namespace plat
