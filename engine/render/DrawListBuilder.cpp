/*
 * Walks the scene in draw order and turns what each visited object shows into draw commands. World
 * positions are scaled to canvas units, and group opacity and mirroring are worked out per object.
 * One object may yield a mask, an image, a text and a line, pushed in that order, so its text
 * lands over its own image. Objects parked out of view yield nothing.
 */
#include "engine/render/DrawListBuilder.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/OutOfView.h"
#include "engine/ui/Ui.h"

namespace googly {

namespace {

// Multiplies the alpha of the object's own group and those of its ancestors: 0.5 inside 0.5 gives
// 0.25.
float GroupAlpha(const SceneObject* o) {
    float a = 1;
    for (; o; o = o->parent())
        if (auto* g = o->Get<CanvasGroup>()) a *= g->alpha;
    return a;
}

// Tells whether a turn about x or y shows the back: 180, -180 and 540 do, while exactly 90 or 270
// does not.
bool Flipped(float eulerDeg) {
    float d = std::fmod(std::fabs(eulerDeg), 360.0f);
    return d > 90.0f && d < 270.0f;
}

}  // namespace

DrawList SceneDrawList(const Engine& engine) {
    DrawList list;
    engine.VisitDrawOrder([&](SceneObject& o) {
        if (ParkedOutOfView(o)) return;
        auto* rect = o.Get<RectTransform>();
        float alpha = GroupAlpha(&o);
        Vec3 scale = o.transform.lossyScale();
        auto base = [&](DrawCommand::Kind kind) {
            DrawCommand c;
            c.kind = kind;
            c.source = &o;
            c.centre = rect ? rect->canvasCentre() : o.transform.position().xy() * kCanvasUnitsPerWorldUnit;
            c.size = rect ? rect->canvasSize() : Vec2{};
            c.rotation = o.transform.worldRotationZ();
            // A negative scale and a half turn cancel out, hence the inequality.
            c.flipX = (scale.x < 0) != Flipped(o.transform.localEuler().y);
            c.flipY = (scale.y < 0) != Flipped(o.transform.localEuler().x);
            return c;
        };
        if (auto* mask = o.Get<SpriteMask>(); mask && mask->shown && rect) {
            DrawCommand c = base(DrawCommand::Kind::Image);
            c.sprite = mask->sprite;
            c.isMask = true;
            // Mask and masked images meet through their shared parent. The added 1 keeps a parent
            // with creationOrder 0 from giving 0, which means no mask.
            c.maskGroup = o.parent() ? o.parent()->creationOrder + 1 : 1;
            list.push_back(std::move(c));
        }
        if (auto* img = o.Get<Image>(); img && img->shown && rect) {
            DrawCommand c = base(DrawCommand::Kind::Image);
            c.sprite = img->sprite;
            c.color = img->color;
            c.color.a *= alpha;
            if (auto* b = o.Get<Button>(); b && !b->interactable) {
                // A disabled button is dimmed after the group alpha: opaque white becomes 0.6 grey
                // at alpha 0.7.
                c.color = {c.color.r * 0.6f, c.color.g * 0.6f, c.color.b * 0.6f, c.color.a * 0.7f};
            }
            c.fillAmount = img->fillAmount;
            c.fillMethod = img->fillMethod;
            c.preserveAspect = img->preserveAspect;
            c.tiled = img->tiled;
            if (img->masked) c.maskGroup = o.parent() ? o.parent()->creationOrder + 1 : 1;
            list.push_back(std::move(c));
        }
        if (auto* txt = o.Get<TextLabel>(); txt && txt->shown && rect && !txt->text.empty()) {
            DrawCommand c = base(DrawCommand::Kind::Text);
            c.text = txt->text;
            c.color = txt->color;
            c.color.a *= alpha;
            // The sign is dropped because flipY already carries the mirroring.
            c.fontSize = txt->fontSize * std::fabs(scale.y);
            c.align = txt->align;
            c.bold = txt->bold;
            list.push_back(std::move(c));
        }
        if (auto* line = o.Get<LineRenderer>(); line && line->shown && line->points.size() >= 2) {
            DrawCommand c = base(DrawCommand::Kind::Line);
            for (const Vec3& p : line->points) c.points.push_back(p.xy() * kCanvasUnitsPerWorldUnit);
            c.width = line->width * kCanvasUnitsPerWorldUnit;
            c.color = line->color;
            c.color.a *= alpha;
            list.push_back(std::move(c));
        }
    });
    return list;
}

}  // namespace googly
