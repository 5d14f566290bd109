#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Ui.h"

namespace googly {

namespace {
float CurrentAlpha(const SceneObject& o) {
    if (auto* img = o.Get<Image>()) return img->color.a;
    if (auto* txt = o.Get<TextLabel>()) return txt->color.a;
    return 1;
}
float Ease(float k) { return k * k * (3 - 2 * k); }
}  // namespace

void Animator::CaptureRestPose() {
    if (restCaptured_) return;
    restCaptured_ = true;
    SceneObject& o = *object();
    if (auto* r = o.Get<RectTransform>()) rest_.pos = r->anchoredPosition();
    rest_.scale = o.transform.localScale().xy();
    rest_.alpha = CurrentAlpha(o);
    rest_.rotation = o.transform.localEuler().z;
    if (auto* img = o.Get<Image>()) rest_.sprite = img->sprite;
    rest_.active = o.activeSelf();
}

bool Animator::GetBool(const std::string& flag) const {
    auto it = flags_.find(flag);
    return it != flags_.end() && it->second;
}

void Animator::SetBool(const std::string& flag, bool value) {
    CaptureRestPose();
    bool old = GetBool(flag);
    flags_[flag] = value;
    if (old == value) return;
    auto it = clips.find(flag);
    if (it != clips.end()) Start(flag, it->second, value);
}

void Animator::Start(const std::string& flag, const AnimClip& clip, bool value) {
    SceneObject& o = *object();
    const AnimPose& target = value ? clip.on : clip.off;
    // Properties that only the other pose names go back to the scene's values.
    const AnimPose& other = value ? clip.off : clip.on;
    auto pick = [&](const auto& mine, const auto& theirs, const auto& rest) {
        using T = std::decay_t<decltype(mine)>;
        if (mine) return mine;
        if (theirs) return T(rest);
        return T();
    };
    std::optional<Vec2> pos = pick(target.pos, other.pos, rest_.pos);
    std::optional<Vec2> scale = pick(target.scale, other.scale, rest_.scale);
    std::optional<float> alpha = pick(target.alpha, other.alpha, rest_.alpha);
    std::optional<float> rot = pick(target.rotation, other.rotation, rest_.rotation);
    std::optional<std::string> sprite = pick(target.sprite, other.sprite, rest_.sprite);
    std::optional<bool> active = pick(target.active, other.active, rest_.active);

    std::erase_if(tweens_, [&](const Tween& t) { return t.flag == flag; });
    Tween tw;
    tw.flag = flag;
    tw.duration = clip.duration;
    auto* rect = o.Get<RectTransform>();
    if (pos && rect) {
        tw.pos = true;
        tw.toPos = *pos;
    }
    if (scale) {
        tw.scale = true;
        tw.toScale = *scale;
    }
    if (alpha) {
        tw.alpha = true;
        tw.toAlpha = *alpha;
    }
    if (rot) {
        tw.rot = true;
        tw.toRot = *rot;
    }
    TakeFrom(tw);
    // While disabled, the object may be moved by other hands (a held piece);
    // the tween then starts from where it is once the controller runs again.
    tw.fromLater = !enabled;
    if (sprite)
        if (auto* img = o.Get<Image>()) img->sprite = *sprite;
    if (active && *active) o.SetActive(true);
    if (active && !*active) tw.activeAtEnd = false;
    tw.events = target.events;
    spinning_ = target.spin.value_or(0);
    tweens_.push_back(tw);
    if (!enabled) return;
    if (tw.duration <= 0) Tick(0);
}

void Animator::TakeFrom(Tween& tw) const {
    const SceneObject& o = *object();
    if (auto* rect = o.Get<RectTransform>()) tw.fromPos = rect->anchoredPosition();
    tw.fromScale = o.transform.localScale().xy();
    tw.fromAlpha = CurrentAlpha(o);
    tw.fromRot = o.transform.localEuler().z;
}

void Animator::Apply(const Tween& tw, float k) {
    SceneObject& o = *object();
    float e = Ease(k);
    const float moved = reducible && o.engine().reducedMotion() ? 1.0f : e;
    if (tw.pos)
        if (auto* rect = o.Get<RectTransform>())
            rect->SetAnchoredPosition(tw.fromPos + (tw.toPos - tw.fromPos) * moved);
    if (tw.scale) {
        Vec2 s = tw.fromScale + (tw.toScale - tw.fromScale) * moved;
        o.transform.SetLocalScale({s.x, s.y, o.transform.localScale().z});
    }
    if (tw.alpha) {
        float a = tw.fromAlpha + (tw.toAlpha - tw.fromAlpha) * e;
        if (auto* img = o.Get<Image>()) img->color.a = a;
        if (auto* txt = o.Get<TextLabel>()) txt->color.a = a;
    }
    if (tw.rot) o.transform.SetLocalRotationZ(tw.fromRot + (tw.toRot - tw.fromRot) * moved);
}

void Animator::Tick(float dt) {
    if (!enabled) return;
    if (spinning_ != 0) {
        Transform& t = object()->transform;
        t.SetLocalRotationZ(t.localEuler().z + spinning_ * dt);
    }
    std::vector<std::function<void()>> due;
    for (auto& tw : tweens_) {
        if (tw.fromLater) {
            TakeFrom(tw);
            tw.fromLater = false;
            tw.t = 0;
        }
        tw.t += dt;
        float k = tw.duration <= 0 ? 1.0f : std::min(1.0f, tw.t / tw.duration);
        Apply(tw, k);
        while (tw.eventsCalled < tw.events.size() && tw.events[tw.eventsCalled].time <= tw.t)
            due.push_back(tw.events[tw.eventsCalled++].call);
    }
    auto finished = [](const Tween& t) { return t.duration <= 0 || t.t >= t.duration; };
    for (auto& tw : tweens_)
        if (finished(tw) && tw.activeAtEnd) object()->SetActive(*tw.activeAtEnd);
    std::erase_if(tweens_, finished);
    // Last, once this controller is settled: a handler may set its flags again.
    for (const auto& call : due)
        if (call) call();
}

}  // namespace googly
