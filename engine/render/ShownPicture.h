#pragma once
#include "engine/render/DrawList.h"

namespace googly {

// What a window last put on screen, so a frame that would draw the same again
// is neither drawn nor presented. The draw list is the whole picture: whatever a
// frame changes on screen (a moved, tinted, shown or hidden object, a new text,
// another scene, the ad card, the store notice, an overlay) changes the list, so
// no setter anywhere has to remember to say that it did.
class ShownPicture {
public:
    // True when `list`, drawn at w x h pixels, is not what the screen shows; it
    // is then taken as shown.
    bool Changes(DrawList& list, int w, int h) {
        if (known_ && w == w_ && h == h_ && list == shown_) return false;
        shown_.swap(list);
        w_ = w, h_ = h;
        known_ = true;
        return true;
    }
    // The list that Changes last took.
    const DrawList& list() const { return shown_; }
    // The screen no longer holds it (exposed, or drawn with stand-ins): the next frame is drawn whatever it holds.
    void Forget() { known_ = false; }

private:
    DrawList shown_;
    int w_ = 0, h_ = 0;
    bool known_ = false;
};

}  // namespace googly
