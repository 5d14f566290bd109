#pragma once
#include <map>
#include <vector>

#include "engine/input/Input.h"

union SDL_Event;

namespace googly {

// What a key or window event asks of the window itself.
enum class WindowAction { None, Back, ToggleHelp, ToggleFullscreen, SavePicture, Quit };

// Turns SDL events into the engine's raw input. The mouse is pointer 0 and the
// primary button; real fingers are real touches. For what a desk lacks:
// right-click pins (or unpins) a second finger under the cursor, arrow keys
// held tilt the accelerometer, S shakes it.
class SdlInputMapper {
public:
    // The pinned finger's usual pointer (never 0, which is also the mouse button).
    static constexpr int kPinnedPointer = 1;
    static constexpr float kTiltG = 0.4f;
    static constexpr float kShakeG = 2.5f;

    // Window size in SDL's units and the drawable size in pixels (they differ on high-DPI screens).
    void SetSizes(Vec2 window, Vec2 drawable) {
        window_ = window;
        drawable_ = drawable;
    }
    WindowAction Handle(const SDL_Event& e, std::vector<RawInput>& out);
    // Before each logic frame: input that is due then (a shake's return to rest).
    void BeginFrame(std::vector<RawInput>& out);
    // A new scene starts with no finger down (the engine lifts them too): the
    // pinned finger, the held button and the fingers on the glass are let go,
    // and the rest of a finger's stroke is ignored.
    void SceneLoaded();

    bool pinned() const { return pinned_; }
    Vec2 pinnedAt() const { return pinnedAt_; }
    Vec3 acceleration() const;
    bool mouseHeld() const { return mouseHeld_; }

private:
    Vec2 ToScreen(float windowX, float windowY) const;
    Vec2 FingerToScreen(float nx, float ny) const;
    int FreePointer(int from = 0) const;
    void TiltChanged(std::vector<RawInput>& out);
    void LetGo(std::vector<RawInput>& out);

    Vec2 window_{1024, 768}, drawable_{1024, 768};
    bool mouseHeld_ = false;
    Vec2 mouseAt_;
    bool pinned_ = false;
    int pinnedId_ = kPinnedPointer;
    Vec2 pinnedAt_;
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    int shakeFrames_ = 0;
    std::map<long long, int> fingers_;  // SDL finger id -> pointer
};

}  // namespace googly
