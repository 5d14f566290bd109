/*
 * Turns SDL's mouse, touch, wheel and key events into RawInput entries appended to the caller's
 * list, and hands window requests such as Back or Quit back as a WindowAction. Handle does the
 * translation and BeginFrame adds input that falls due later; both work from the same record of
 * held pointers and arrow keys. FreePointer gives out pointer numbers so that mouse, pinned finger
 * and touches do not collide. Swallows and BackClosesOverlay serve an overlay on top of the scene:
 * true means the event has been used up.
 */
#include "engine/backends/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/backends/sdl/SafeArea.h"

namespace googly {

Vec2 SdlInputMapper::ToScreen(float x, float y) const { return WindowToScreen({x, y}, window_, drawable_); }

// SDL reports a touch as fractions of the window with y down, while the result is in drawable
// pixels with y up. At 1024x768, (0.25, 0.25) becomes (256, 576).
Vec2 SdlInputMapper::FingerToScreen(float nx, float ny) const {
    return {nx * drawable_.x, drawable_.y - ny * drawable_.y};
}

// Counts up from the given number until neither the held mouse, the pin nor a finger has it. With
// the mouse held and a finger on 1, a search from 0 gives 2.
int SdlInputMapper::FreePointer(int from) const {
    for (int id = from;; ++id) {
        bool used = (id == 0 && mouseHeld_) || (id == pinnedId_ && pinned_);
        for (const auto& [f, p] : fingers_) used = used || p == id;
        if (!used) return id;
    }
}

// Opposite arrows cancel out. Right and up held give (0.4, 0.4, -1); with no arrow held only the
// -1 of gravity is left.
Vec3 SdlInputMapper::acceleration() const {
    return {kTiltG * ((right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f)),
            kTiltG * ((up_ ? 1.0f : 0.0f) - (down_ ? 1.0f : 0.0f)), -1.0f};
}

void SdlInputMapper::TiltChanged(std::vector<RawInput>& out) {
    out.push_back({RawInput::Kind::Acceleration, 0, {}, acceleration()});
}

// Releases the mouse at its last known place and levels the tilt; the pin and the fingers stay.
// The arrow flags must be cleared before TiltChanged, which reads them.
void SdlInputMapper::LetGo(std::vector<RawInput>& out) {
    if (mouseHeld_) {
        mouseHeld_ = false;
        out.push_back({RawInput::Kind::PointerUp, 0, mouseAt_, {}});
    }
    if (left_ || right_ || up_ || down_) {
        left_ = right_ = up_ = down_ = false;
        TiltChanged(out);
    }
}

// The help overlay goes first, so one Back does not also reach the engine's other overlay.
bool BackClosesOverlay(Engine& engine) {
    if (engine.helpOverlayShown()) {
        engine.SetHelpOverlay(false);
        return true;
    }
    return engine.OverlayTakesBack();
}

// Pushes no PointerUp. Arrow keys are not reset, so a tilt held across the change goes on in the
// new scene.
void SdlInputMapper::SceneLoaded() {
    pinned_ = false;
    mouseHeld_ = false;
    fingers_.clear();
}

bool HelpDismiss::Swallows(const SDL_Event& e, Engine& engine) {
    if (engine.helpOverlayShown() && (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN)) {
        // The release belongs to the press that closed the help, so it is remembered and swallowed
        // too. A finger needs no such flag: Handle ignores the release of a finger whose press it
        // did not see.
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) swallowMouseUp_ = true;
        engine.SetHelpOverlay(false);
        return true;
    }
    if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && swallowMouseUp_) {
        swallowMouseUp_ = false;
        return true;
    }
    return false;
}

void SdlInputMapper::BeginFrame(std::vector<RawInput>& out) {
    // The jolt lasts one frame, then the phone is back at its tilt.
    if (shakeFrames_ > 0 && --shakeFrames_ == 0) TiltChanged(out);
}

WindowAction SdlInputMapper::Handle(const SDL_Event& e, std::vector<RawInput>& out) {
    switch (e.type) {
        case SDL_QUIT: return WindowAction::Quit;
        case SDL_WINDOWEVENT:
            // Keys and buttons released while another window has the focus never arrive.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) LetGo(out);
            return WindowAction::None;
        case SDL_MOUSEMOTION:
            // SDL also sends touches as mouse events under this id; taking both would count each
            // finger twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return WindowAction::None;
            mouseAt_ = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            out.push_back({RawInput::Kind::PointerMove, 0, mouseAt_, {}});
            return WindowAction::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return WindowAction::None;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            mouseAt_ = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.button.button == SDL_BUTTON_LEFT) {
                bool fingerOnZero = false;
                for (const auto& [f, p] : fingers_) fingerOnZero = fingerOnZero || p == 0;
                if (down && !mouseHeld_ && !fingerOnZero) {  // a real first finger keeps pointer 0
                    mouseHeld_ = true;
                    out.push_back({RawInput::Kind::PointerDown, 0, mouseAt_, {}});
                } else if (!down && mouseHeld_) {
                    mouseHeld_ = false;
                    out.push_back({RawInput::Kind::PointerUp, 0, mouseAt_, {}});
                }
            } else if (e.button.button == SDL_BUTTON_RIGHT && down) {
                if (pinned_) {
                    pinned_ = false;
                    // The finger lifts where it was pinned, not where the cursor is now.
                    out.push_back({RawInput::Kind::PointerUp, pinnedId_, pinnedAt_, {}});
                } else {
                    // Starts at 1, so with a touch already on 1 the pin gets 2. The id is kept for
                    // the matching PointerUp.
                    pinnedId_ = FreePointer(kPinnedPointer);
                    pinned_ = true;
                    pinnedAt_ = mouseAt_;
                    out.push_back({RawInput::Kind::PointerDown, pinnedId_, pinnedAt_, {}});
                }
            }
            return WindowAction::None;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return WindowAction::None;
            float y = e.wheel.preciseY;
            // A flipped wheel reports its values reversed, so the sign is turned back. The amount
            // travels in x of the vector that otherwise carries acceleration.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            if (y != 0) out.push_back({RawInput::Kind::Wheel, 0, mouseAt_, {y, 0, 0}});
            return WindowAction::None;
        }
        case SDL_FINGERDOWN: {
            const int id = FreePointer();
            fingers_[static_cast<long long>(e.tfinger.fingerId)] = id;
            out.push_back({RawInput::Kind::PointerDown, id, FingerToScreen(e.tfinger.x, e.tfinger.y), {}});
            return WindowAction::None;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto it = fingers_.find(static_cast<long long>(e.tfinger.fingerId));
            if (it == fingers_.end()) return WindowAction::None;
            const Vec2 p = FingerToScreen(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERMOTION) {
                out.push_back({RawInput::Kind::PointerMove, it->second, p, {}});
            } else {
                out.push_back({RawInput::Kind::PointerUp, it->second, p, {}});
                fingers_.erase(it);
            }
            return WindowAction::None;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode k = e.key.keysym.sym;
            bool* arrow = k == SDLK_LEFT    ? &left_
                          : k == SDLK_RIGHT ? &right_
                          : k == SDLK_UP    ? &up_
                          : k == SDLK_DOWN  ? &down_
                                            : nullptr;
            if (arrow) {
                // Key repeat on a held arrow changes nothing and so sends nothing.
                if (*arrow != down) {
                    *arrow = down;
                    TiltChanged(out);
                }
                return WindowAction::None;
            }
            if (!down || e.key.repeat) return WindowAction::None;
            switch (k) {
                case SDLK_s: {
                    Vec3 g = acceleration();
                    // The jolt is added to the current tilt: with right held, x is 0.4 + 2.5 =
                    // 2.9.
                    out.push_back({RawInput::Kind::Acceleration, 0, {}, {g.x + kShakeG, g.y, g.z}});
                    shakeFrames_ = 2;  // counted down by the frame that sees the jolt, then the next
                    return WindowAction::None;
                }
                case SDLK_ESCAPE:
                case SDLK_AC_BACK: return WindowAction::Back;
                case SDLK_F1: return WindowAction::ToggleHelp;
                case SDLK_F11: return WindowAction::ToggleFullscreen;
                case SDLK_F12: return WindowAction::SavePicture;
                default: return WindowAction::None;
            }
        }
        default: return WindowAction::None;
    }
}

}  // namespace googly
