/*
 * Tweens an object between the "on" and "off" poses of named bool flags and runs the handlers
 * placed along the way. SetBool records the scene's own look once, stores the flag and, when it
 * changed and has a clip, lets Start queue a tween. Tick then moves the tweens forward, applies
 * them, drops the finished ones and calls due events last. The second half fills the clips from a
 * scene file in two steps, ReadClips for the poses and BindEvents for their handlers.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Ui.h"

namespace googly {

namespace {
// An image's alpha wins over a label's when an object has both; with neither it counts as opaque,
// 1.
float CurrentAlpha(const SceneObject& o) {
    if (auto* img = o.Get<Image>()) return img->color.a;
    if (auto* txt = o.Get<TextLabel>()) return txt->color.a;
    return 1;
}
// Eases in and out for k from 0 to 1: 0.25 gives 0.0625 * 2.5, about 0.16, and 0.5 gives 0.5.
float Ease(float k) { return k * k * (3 - 2 * k); }
}  // namespace

void Animator::CaptureRestPose() {
    // Only the first call records. A later one could catch the object halfway through a tween, and
    // Start would then return to that instead of the scene's values.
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

// A flag never set counts as false, so a first SetBool(false) starts nothing. A flag without a
// clip is still stored for GetBool.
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
    // The pose's own value wins; a property neither pose names stays empty and is not touched. If
    // on has alpha 0 and off has none, turning the flag off picks the rest alpha.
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

    // A flag has at most one tween. Reversed halfway through a fade from 0 to 1, the new one
    // starts at alpha 0.5 and takes the full duration; events the old one had not reached are
    // dropped.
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
    // Showing happens at once so the tween can be seen; hiding waits for activeAtEnd, or the
    // object would vanish before it had moved.
    if (active && *active) o.SetActive(true);
    if (active && !*active) tw.activeAtEnd = false;
    tw.events = target.events;
    spinning_ = target.spin.value_or(0);
    tweens_.push_back(tw);
    if (!enabled) return;
    // Without a duration the end pose, and events at time 0, take effect before SetBool returns.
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
    // Reduced motion puts position, scale and rotation at their targets from the first tick, while
    // alpha below keeps using e.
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
    // Runs before the tweens, so a tween that sets rotation overwrites this angle in the same
    // tick.
    if (spinning_ != 0) {
        Transform& t = object()->transform;
        t.SetLocalRotationZ(t.localEuler().z + spinning_ * dt);
    }
    // Handlers are collected as copies because one may call SetBool, which adds to and erases from
    // tweens_ while the loops below walk it.
    std::vector<std::function<void()>> due;
    for (auto& tw : tweens_) {
        if (tw.fromLater) {
            TakeFrom(tw);
            tw.fromLater = false;
            tw.t = 0;
        }
        tw.t += dt;
        // Clamped so a long frame cannot overshoot: with duration 0.25 and ticks of 0.1, k is 0.4,
        // 0.8, then 1. The zero case avoids dividing by it.
        float k = tw.duration <= 0 ? 1.0f : std::min(1.0f, tw.t / tw.duration);
        Apply(tw, k);
        // A long tick may pass several events; eventsCalled makes sure each is taken once, in time
        // order.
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

// How an animator reads its scene key.
namespace {

// One end of a flag's animation. Its "events" name handlers, so they are bound
// once every object exists (BindEvents).
AnimPose ReadPose(const Json& v, ComponentScene& s, const std::string& path) {
    OnlyKeys(v, {"pos", "scale", "alpha", "rotation", "sprite", "active", "spin", "events"}, s, path);
    auto at = [&](const char* key) { return path + "." + key; };
    AnimPose p;
    // A missing key leaves the optional empty, which Start treats differently from a value:
    // "alpha": 0 fades out, no alpha leaves it alone or returns it to rest.
    if (v.contains("pos")) p.pos = SceneValue<Vec2>::Read(v["pos"], s, at("pos"));
    if (v.contains("scale")) p.scale = SceneValue<Vec2>::Read(v["scale"], s, at("scale"));
    if (v.contains("alpha")) p.alpha = SceneValue<float>::Read(v["alpha"], s, at("alpha"));
    if (v.contains("rotation")) p.rotation = SceneValue<float>::Read(v["rotation"], s, at("rotation"));
    if (v.contains("sprite")) p.sprite = SceneValue<std::string>::Read(v["sprite"], s, at("sprite"));
    if (v.contains("active")) p.active = SceneValue<bool>::Read(v["active"], s, at("active"));
    if (v.contains("spin")) p.spin = SceneValue<float>::Read(v["spin"], s, at("spin"));
    return p;
}

// "flags": { "name": { "duration", "on": pose, "off": pose }, ... }.
void ReadClips(Animator& a, const Json& flags, ComponentScene& s, const std::string& path) {
    if (!flags.is_object()) s.Fail(path, "expected an object of flags");
    for (auto it = flags.begin(); it != flags.end(); ++it) {
        const std::string fp = path + "." + it.key();
        const Json& v = it.value();
        OnlyKeys(v, {"duration", "on", "off"}, s, fp);
        AnimClip clip;
        if (v.contains("duration")) clip.duration = SceneValue<float>::Read(v["duration"], s, fp);
        if (v.contains("on")) clip.on = ReadPose(v["on"], s, fp + ".on");
        if (v.contains("off")) clip.off = ReadPose(v["off"], s, fp + ".off");
        if (clip.on.sprite && !s.SpriteExists(*clip.on.sprite)) s.Fail(fp, "no sprite '" + *clip.on.sprite + "'");
        a.clips[it.key()] = clip;
    }
}

// The poses' "events": [{ "time", "call": "Object.Handler", "arg" }, ...], in time order.
void BindEvents(Animator& a, const Json& v, ComponentScene& s) {
    if (!v.contains("flags")) return;
    const Json& flags = v["flags"];
    for (auto it = flags.begin(); it != flags.end(); ++it) {
        // ReadClips has stored this key already; the reference makes the events land in the stored
        // clip that Start copies from.
        AnimClip& clip = a.clips[it.key()];
        for (const std::string side : {"on", "off"}) {
            if (!it.value().contains(side) || !it.value()[side].contains("events")) continue;
            const std::string ep = "flags." + it.key() + "." + side + ".events";
            const Json& list = it.value()[side]["events"];
            if (!list.is_array()) s.Fail(ep, "expected [{\"time\", \"call\", \"arg\"}, ...]");
            AnimPose& pose = side == "on" ? clip.on : clip.off;
            for (size_t i = 0; i < list.size(); ++i) {
                const std::string p = ep + "[" + std::to_string(i) + "]";
                OnlyKeys(list[i], {"time", "call", "arg"}, s, p);
                if (!list[i].contains("time") || !list[i].contains("call"))
                    s.Fail(p, "an event has a \"time\" and a \"call\"");
                const float time = SceneValue<float>::Read(list[i]["time"], s, p + ".time");
                // Past its animation's end an event would never be reached.
                if (!std::isfinite(time) || time < 0 || time > std::max(0.0f, clip.duration))
                    s.Fail(p,
                           "an event's time lies within its animation (0 to " + std::to_string(clip.duration) + " s)");
                const std::string call = SceneValue<std::string>::Read(list[i]["call"], s, p);
                pose.events.push_back({time, s.Bind(call, list[i].value("arg", Json()), p)});
            }
            // Tick stops at the first event not yet due, so a later one placed in front would hold
            // back those behind it. Events with equal times keep their order in the file.
            std::stable_sort(pose.events.begin(), pose.events.end(),
                             [](const AnimEvent& x, const AnimEvent& y) { return x.time < y.time; });
        }
    }
}

// "animator": { "flags", "enabled", "reducible" }.
void Describe(ComponentClass<Animator>& c) {
    c.field("enabled", &Animator::enabled)
        .field("reducible", &Animator::reducible)
        .read("flags", ReadClips)
        .wire({}, BindEvents);
}
GOOGLY_REGISTER_COMPONENT(Animator, "animator");

}  // namespace

}  // namespace googly
