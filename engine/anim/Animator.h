#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace googly {

// A handler an animation calls when it reaches a time (seconds, within its duration).
struct AnimEvent {
    float time = 0;
    std::function<void()> call;
};

// One end state of a flag's animation. Unset properties are left alone.
struct AnimPose {
    std::optional<Vec2> pos;            // anchored position, canvas units
    std::optional<Vec2> scale;          // local scale x, y
    std::optional<float> alpha;         // image and label alpha
    std::optional<float> rotation;      // local z, degrees
    std::optional<std::string> sprite;  // swapped at the start
    std::optional<bool> active;         // true: shown at the start; false: hidden at the end
    std::optional<float> spin;          // degrees per second while this pose holds
    std::vector<AnimEvent> events;      // on the way to this pose, in time order
};

struct AnimClip {
    float duration = 0.25f;
    AnimPose on;   // flag true
    AnimPose off;  // flag false; unset properties return to the scene's own values
};

// Named bool flags whose rise and fall tween the object between poses.
class Animator : public Component {
public:
    std::map<std::string, AnimClip> clips;
    bool enabled = true;
    // Its moves are the interface's, not the play's: with reduced motion they
    // land at once, while the timing, fades and events stay as they are.
    bool reducible = false;

    void SetBool(const std::string& flag, bool value);
    bool GetBool(const std::string& flag) const;
    bool HasFlag(const std::string& flag) const { return clips.count(flag) != 0; }

    // Engine side.
    void CaptureRestPose();
    void Tick(float dt);
    bool busy() const { return !tweens_.empty() || spinning_ != 0; }

private:
    struct Tween {
        std::string flag;
        float t = 0, duration = 0;
        Vec2 fromPos, toPos;
        Vec2 fromScale, toScale;
        float fromAlpha = 1, toAlpha = 1;
        float fromRot = 0, toRot = 0;
        bool pos = false, scale = false, alpha = false, rot = false;
        std::optional<bool> activeAtEnd;
        std::vector<AnimEvent> events;
        size_t eventsCalled = 0;
        bool fromLater = false;  // started while disabled: runs from wherever the object is when enabled
    };
    void Start(const std::string& flag, const AnimClip& clip, bool value);
    void Apply(const Tween& tw, float k);
    void TakeFrom(Tween& tw) const;

    std::map<std::string, bool> flags_;
    std::vector<Tween> tweens_;
    AnimPose rest_;
    bool restCaptured_ = false;
    float spinning_ = 0;
};

}  // namespace googly
