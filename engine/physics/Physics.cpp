#include "engine/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Script.h"
#include "engine/ui/Ui.h"

namespace googly {

namespace {

bool Live(const Collider2D* c) { return c->enabled() && c->object()->activeInHierarchy(); }

// The collider in world coordinates: its box (cheap, for the broad phase) and,
// made only for pairs whose boxes meet, its exact shape.
struct WorldShape {
    Vec2 centre, half;
    float rotation = 0;
    bool circle = false;
    b2PolygonShape polygon;
    b2CircleShape round;
    const b2Shape* shape = nullptr;
    b2AABB box;
};

void Place(const Collider2D& c, WorldShape& out) {
    const Transform& t = c.object()->transform;
    const Vec3 s = t.lossyScale();
    out.rotation = t.worldRotationZ();
    out.centre = t.position().xy() + RotateDeg({c.offset.x * s.x, c.offset.y * s.y}, out.rotation);
    out.circle = c.shape == Collider2D::Shape::Circle;
    out.shape = nullptr;
    if (out.circle) {
        const float r = std::max(0.001f, c.size.x * 0.5f * std::max(std::fabs(s.x), std::fabs(s.y)));
        out.half = {r, r};
    } else {
        out.half = {std::max(0.001f, c.size.x * 0.5f * std::fabs(s.x)),
                    std::max(0.001f, c.size.y * 0.5f * std::fabs(s.y))};
    }
    Vec2 extent = out.half;
    if (!out.circle && out.rotation != 0) {
        const float a = Radians(out.rotation), cs = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
        extent = {out.half.x * cs + out.half.y * sn, out.half.x * sn + out.half.y * cs};
    }
    // Box2D gives polygons a thin skin; the box must hold it too.
    extent = extent + Vec2{b2_polygonRadius, b2_polygonRadius};
    out.box.lowerBound.Set(out.centre.x - extent.x, out.centre.y - extent.y);
    out.box.upperBound.Set(out.centre.x + extent.x, out.centre.y + extent.y);
}

const b2Shape& Exact(WorldShape& w) {
    if (w.shape) return *w.shape;
    if (w.circle) {
        w.round.m_p.Set(w.centre.x, w.centre.y);
        w.round.m_radius = w.half.x;
        w.shape = &w.round;
    } else {
        w.polygon.SetAsBox(w.half.x, w.half.y, b2Vec2(w.centre.x, w.centre.y), Radians(w.rotation));
        w.shape = &w.polygon;
    }
    return *w.shape;
}

template <class Fn>
void Notify(Collider2D* self, Collider2D* other, Fn fn) {
    SceneObject* o = self->object();
    if (o->destroyed()) return;
    // Components are only ever added, so the first n stay the ones there were
    // before a handler added any.
    const size_t n = o->components().size();
    for (size_t i = 0; i < n; ++i)
        if (auto* s = dynamic_cast<Script*>(o->components()[i].get()))
            if (s->enabled && o->activeInHierarchy()) fn(*s, *other);
}

}  // namespace

void Collider2D::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    Physics::NoteEdit();
}

Vec2 Rigidbody2D::velocity() const {
    if (body_) return {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
    return pendingVelocity;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    Physics::NoteEdit();
    pendingVelocity = v;
    hasPendingVelocity = true;
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() : 0.0f; }

void Rigidbody2D::AddForce(Vec2 f) {
    Physics::NoteEdit();
    if (body_) body_->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
    else pendingForce = pendingForce + f;
}

void Rigidbody2D::SetConstraints(Constraints c) {
    Physics::NoteEdit();
    constraints = c;
    if (body_) body_->SetFixedRotation(c != Constraints::None);
}

Rigidbody2D::~Rigidbody2D() {
    if (physics_) physics_->Forget(this);
}

struct Physics::Placed {
    WorldShape world;
    bool known = false;  // world holds where it is, as of the fields below
    bool live = false;   // it took part in the last search
    // What it was placed from.
    uint32_t stamp = 0;
    Vec2 size, offset;
    Collider2D::Shape kind = Collider2D::Shape::Box;
    bool trigger = false;
};

Physics::Physics(Engine& engine) : engine_(engine), world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {}
Physics::~Physics() = default;

void Physics::Forget(Rigidbody2D* body) {
    if (body->body_) world_->DestroyBody(body->body_);
    body->body_ = nullptr;
    body->physics_ = nullptr;
}

void Physics::Reset() { touching_.clear(); }

void Physics::ForgetObject(const SceneObject* o) {
    std::erase_if(touching_, [o](const Pair& p) { return p.a->object() == o || p.b->object() == o; });
}

void Physics::SyncBodies(const std::vector<Collider2D*>& colliders, const ComponentsOf<Rigidbody2D>& bodies) {
    for (Rigidbody2D* rb : bodies) {
        SceneObject* o = rb->object();
        const Transform& t = o->transform;
        if (!rb->body_) {
            b2BodyDef def;
            def.type = rb->bodyType == BodyType::Dynamic     ? b2_dynamicBody
                       : rb->bodyType == BodyType::Kinematic ? b2_kinematicBody
                                                             : b2_staticBody;
            Vec3 p = t.position();
            def.position.Set(p.x, p.y);
            def.angle = Radians(t.worldRotationZ());
            def.gravityScale = rb->gravityScale;
            def.fixedRotation = rb->constraints != Constraints::None;
            rb->body_ = world_->CreateBody(&def);
            stirred_ = true;
            rb->physics_ = this;
            for (Collider2D* c : colliders) {
                if (c->object() != o || c->isTrigger) continue;
                // Fixture shapes are in body space: build them at the origin.
                Vec3 s = t.lossyScale();
                b2FixtureDef fd;
                b2PolygonShape poly;
                b2CircleShape circle;
                if (c->shape == Collider2D::Shape::Circle) {
                    circle.m_p.Set(c->offset.x * s.x, c->offset.y * s.y);
                    circle.m_radius = std::max(0.001f, c->size.x * 0.5f * std::max(std::fabs(s.x), std::fabs(s.y)));
                    fd.shape = &circle;
                } else {
                    poly.SetAsBox(std::max(0.001f, c->size.x * 0.5f * std::fabs(s.x)),
                                  std::max(0.001f, c->size.y * 0.5f * std::fabs(s.y)),
                                  b2Vec2(c->offset.x * s.x, c->offset.y * s.y), 0);
                    fd.shape = &poly;
                }
                float area = c->shape == Collider2D::Shape::Circle ? kPi * circle.m_radius * circle.m_radius
                                                                   : 4 * poly.m_radius + c->size.x * c->size.y;
                fd.density = rb->mass / std::max(0.01f, area);
                fd.friction = 0.4f;
                fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
                rb->body_->CreateFixture(&fd);
            }
            rb->synced = false;
        }
        b2Body* b = rb->body_;
        // Box2D's own check is out of line; most bodies stay as they are.
        if (const bool active = o->activeInHierarchy(); b->IsEnabled() != active) {
            b->SetEnabled(active);
            stirred_ = true;
        }
        // A disabled solid collider stops being solid until it is enabled again.
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer); c && f->IsSensor() == c->enabled()) {
                f->SetSensor(!c->enabled());
                stirred_ = true;
                // Whatever rested on it must notice that it is gone.
                for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->other->SetAwake(true);
            }
        b->SetGravityScale(rb->gravityScale);
        // Untouched since it was last in sync: there is nothing to compare.
        if (!rb->synced || t.poseStamp() != rb->syncedStamp) {
            const Vec3 p = t.position();
            const float rot = t.worldRotationZ();
            // A script or a drag moved the object since the last step: physics follows.
            if (!rb->synced || !(p == rb->lastSynced) || rot != rb->lastSyncedRotation) {
                b->SetTransform(b2Vec2(p.x, p.y), Radians(rot));
                stirred_ = true;
                // A body put somewhere new falls from there, asleep or not.
                if (rb->synced && b->GetType() != b2_staticBody) b->SetAwake(true);
            }
            if (rb->bodyType == BodyType::Static) {
                // Nothing moves a static body but its object, so it is in sync from here on.
                rb->lastSynced = p;
                rb->lastSyncedRotation = rot;
                rb->syncedStamp = t.poseStamp();
                rb->synced = true;
            }
        }
        if (rb->hasPendingVelocity) {
            b->SetLinearVelocity(b2Vec2(rb->pendingVelocity.x, rb->pendingVelocity.y));
            stirred_ = true;
            rb->hasPendingVelocity = false;
        }
        if (rb->pendingForce.x != 0 || rb->pendingForce.y != 0) {
            b->ApplyForceToCenter(b2Vec2(rb->pendingForce.x, rb->pendingForce.y), true);
            stirred_ = true;
            rb->pendingForce = {};
        }
    }
}

const std::vector<Collider2D*>& Physics::Colliders() {
    if (collidersVersion_ != engine_.componentsVersion()) {
        const ComponentsOf<Collider2D> all = engine_.AllComponents<Collider2D>();
        colliders_.assign(all.begin(), all.end());
        std::sort(colliders_.begin(), colliders_.end(), [](auto* a, auto* b) { return a->order < b->order; });
        placed_.assign(colliders_.size(), Placed{});
        searched_ = false;
        movers_.clear();
        for (Rigidbody2D* rb : engine_.AllComponents<Rigidbody2D>()) {
            rb->object()->transform.WatchMoves();
            if (rb->bodyType != BodyType::Static) movers_.push_back(rb);
        }
        for (Collider2D* c : colliders_) c->object()->transform.WatchMoves();
        collidersVersion_ = engine_.componentsVersion();
    }
    return colliders_;
}

bool Physics::Quiet() const {
    if (stirred_ || seenComponents_ != engine_.componentsVersion() ||
        seenHierarchy_ != SceneObject::hierarchyChanges() || seenMoves_ != Transform::watchedMoves() ||
        seenEdits_ != edits_)
        return false;
    return std::none_of(movers_.begin(), movers_.end(),
                        [](Rigidbody2D* rb) { return rb->body_ && rb->body_->IsAwake(); });
}

// Taken once the pairs are known and before any handler hears of them, so what a handler does counts as a change.
void Physics::NoteSeen() {
    seenComponents_ = engine_.componentsVersion();
    seenHierarchy_ = SceneObject::hierarchyChanges();
    seenMoves_ = Transform::watchedMoves();
    seenEdits_ = edits_;
}

void Physics::Step(float dt) {
    const std::vector<Collider2D*>& colliders = Colliders();
    const ComponentsOf<Rigidbody2D> bodies = engine_.AllComponents<Rigidbody2D>();
    // A scene without physics pays nothing for it (Box2D's step alone reads the clock several times).
    if (colliders.empty() && touching_.empty() && world_->GetBodyCount() == 0 && bodies.empty()) return;
    // At rest and untouched, a step would sync nothing, move nothing and find the same pairs: only the
    // stay reports are due. So resting and static bodies cost nothing however many there are.
    if (Quiet()) return ReportTriggers(colliders, false);
    world_->SetGravity(b2Vec2(gravity.x, gravity.y));
    SyncBodies(colliders, bodies);
    // While every body sleeps and nothing moved, woke or changed one, Box2D's step would change nothing.
    const bool anyAwake =
        std::any_of(movers_.begin(), movers_.end(), [](Rigidbody2D* rb) { return rb->body_ && rb->body_->IsAwake(); });
    if (stirred_ || anyAwake) world_->Step(dt, 8, 3);
    stirred_ = false;
    for (Rigidbody2D* rb : movers_) {
        if (!rb->body_) continue;
        Transform& t = rb->object()->transform;
        Vec3 before = t.position();
        b2Vec2 p = rb->body_->GetPosition();
        b2Vec2 v = rb->body_->GetLinearVelocity();
        Vec3 after{p.x, p.y, before.z};
        switch (rb->constraints) {
            case Constraints::FreezePositionY:
                after.y = before.y;
                v.y = 0;
                break;
            case Constraints::FreezePosition:
            case Constraints::FreezeAll:
                after = before;
                v = b2Vec2(0, 0);
                break;
            case Constraints::None: break;
        }
        rb->body_->SetLinearVelocity(v);
        // A body at rest leaves its transform alone, so what was worked out from it still holds.
        if (!(after == before)) t.SetPosition(after);
        if (rb->constraints == Constraints::None) {
            const float parentRot = t.worldRotationZ() - t.localEuler().z;
            const float turned = rb->body_->GetAngle() * 180.0f / kPi - parentRot;
            if (turned != t.localEuler().z) t.SetLocalRotationZ(turned);
        }
        rb->lastSynced = t.position();
        rb->lastSyncedRotation = t.worldRotationZ();
        rb->syncedStamp = t.poseStamp();
        rb->synced = true;
        if (!(after == Vec3{p.x, p.y, before.z})) {
            rb->body_->SetTransform(b2Vec2(after.x, after.y), rb->body_->GetAngle());
            stirred_ = true;
        }
    }
    ReportTriggers(colliders, true);
}

// The overlapping pairs where one side is a trigger and the two are not parts
// of one body, in (order, order) sequence. Sort and sweep on the shapes' boxes
// keeps this near linear, as most colliders are far from every trigger.
Rigidbody2D* Physics::BodyOf(Collider2D& c) const {
    const uint64_t version = engine_.componentsVersion();
    if (c.bodyVersion_ != version) {
        c.body_ = nullptr;
        for (const SceneObject* o = c.object(); o && !c.body_; o = o->parent()) c.body_ = o->Get<Rigidbody2D>();
        c.bodyVersion_ = version;
    }
    return c.body_;
}

void Physics::FindOverlappingPairs(const std::vector<Collider2D*>& colliders, std::vector<Pair>& out) {
    // One pass over them all: which take part, and whether any came, went, moved or changed.
    Placed* const placed = placed_.data();
    bool changed = !searched_, anyTrigger = false;
    for (size_t i = 0; i < colliders.size(); ++i) {
        const Collider2D& c = *colliders[i];
        Placed& p = placed[i];
        const bool live = Live(&c);
        changed = changed || live != p.live;
        p.live = live;
        if (!live) continue;
        anyTrigger = anyTrigger || c.isTrigger;
        const uint32_t stamp = c.object()->transform.poseStamp();
        // Only what moved or changed its shape is placed again.
        if (!p.known || p.stamp != stamp || !(p.size == c.size) || !(p.offset == c.offset) || p.kind != c.shape ||
            p.trigger != c.isTrigger) {
            Place(c, p.world);
            p.known = true;
            p.stamp = stamp;
            p.size = c.size;
            p.offset = c.offset;
            p.kind = c.shape;
            p.trigger = c.isTrigger;
            changed = true;
        }
    }
    // The last search's pairs still hold.
    if (!changed) {
        out = searchedPairs_;
        return;
    }
    searched_ = true;
    out.clear();
    searchedPairs_.clear();
    if (!anyTrigger) return;
    live_.clear();
    for (uint32_t i = 0; i < colliders.size(); ++i)
        if (placed[i].live) live_.push_back(i);
    auto left = [placed](uint32_t i) { return placed[i].world.box.lowerBound.x; };
    byLeft_.assign(live_.begin(), live_.end());
    std::sort(byLeft_.begin(), byLeft_.end(), [&](uint32_t a, uint32_t b) { return left(a) < left(b); });
    b2Transform identity;
    identity.SetIdentity();
    found_.clear();  // indices into colliders, which are in creation order
    const uint32_t* const order = byLeft_.data();
    const size_t n = byLeft_.size();
    for (size_t s = 0; s < n; ++s) {
        const uint32_t i = order[s];
        WorldShape& a = placed[i].world;
        const float right = a.box.upperBound.x;
        for (size_t t = s + 1; t < n && left(order[t]) <= right; ++t) {
            const uint32_t j = order[t];
            WorldShape& b = placed[j].world;
            if (!colliders[i]->isTrigger && !colliders[j]->isTrigger) continue;
            Rigidbody2D* bodyA = BodyOf(*colliders[i]);
            Rigidbody2D* bodyB = BodyOf(*colliders[j]);
            if (!bodyA && !bodyB) continue;
            if (bodyA && bodyA == bodyB) continue;
            if (!b2TestOverlap(a.box, b.box)) continue;
            if (b2TestOverlap(&Exact(a), 0, &Exact(b), 0, identity, identity))
                found_.emplace_back(std::min(i, j), std::max(i, j));
        }
    }
    std::sort(found_.begin(), found_.end());
    for (auto [i, j] : found_) out.push_back({colliders[i], colliders[j]});
    searchedPairs_ = out;
}

void Physics::ReportTriggers(const std::vector<Collider2D*>& colliders, bool search) {
    touchedBefore_.swap(touching_);
    if (search) FindOverlappingPairs(colliders, touching_);
    else touching_ = searchedPairs_;
    NoteSeen();
    auto contains = [](const std::vector<Pair>& v, const Pair& p) {
        return std::any_of(v.begin(), v.end(), [&](const Pair& q) { return q.a == p.a && q.b == p.b; });
    };
    // By index, and each pair taken by value: a handler may reach the physics.
    for (size_t i = 0; i < touching_.size(); ++i) {
        const Pair p = touching_[i];
        if (contains(touchedBefore_, p)) {
            Notify(p.a, p.b, [](Script& s, Collider2D& o) { s.OnTriggerStay2D(o); });
            Notify(p.b, p.a, [](Script& s, Collider2D& o) { s.OnTriggerStay2D(o); });
        } else {
            Notify(p.a, p.b, [](Script& s, Collider2D& o) { s.OnTriggerEnter2D(o); });
            Notify(p.b, p.a, [](Script& s, Collider2D& o) { s.OnTriggerEnter2D(o); });
        }
    }
    for (size_t i = 0; i < touchedBefore_.size(); ++i) {
        const Pair p = touchedBefore_[i];
        if (contains(touching_, p)) continue;
        Notify(p.a, p.b, [](Script& s, Collider2D& o) { s.OnTriggerExit2D(o); });
        Notify(p.b, p.a, [](Script& s, Collider2D& o) { s.OnTriggerExit2D(o); });
    }
}

// How the colliders and bodies read their scene keys.
namespace {

// Sizes and offsets in a scene file are canvas units, like the rectangles.
Vec2 InWorldUnits(Vec2 canvas) { return canvas / kCanvasUnitsPerWorldUnit; }

const EnumNames<Collider2D::Shape> kShapes{{{"box", Collider2D::Shape::Box}, {"circle", Collider2D::Shape::Circle}},
                                           "shape is box or circle"};

// "collider": { "shape", "size", "offset", "trigger", "enabled" }.
void Describe(ComponentClass<Collider2D>& c) {
    c.defaults([](Collider2D& collider) {
         collider.order = collider.object()->creationOrder;
         // Unless told otherwise, a collider covers its object's rectangle.
         if (auto* rect = collider.object()->Get<RectTransform>()) collider.size = InWorldUnits(rect->size);
     })
        .field("shape", &Collider2D::shape, kShapes)
        .field<Vec2>("size", [](Collider2D& collider, Vec2 size) { collider.size = InWorldUnits(size); })
        .field<Vec2>("offset", [](Collider2D& collider, Vec2 offset) { collider.offset = InWorldUnits(offset); })
        .field("trigger", &Collider2D::isTrigger)
        .field<bool>("enabled", &Collider2D::SetEnabled);
}
GOOGLY_REGISTER_COMPONENT(Collider2D, "collider");

const EnumNames<BodyType> kBodyTypes{
    {{"dynamic", BodyType::Dynamic}, {"kinematic", BodyType::Kinematic}, {"static", BodyType::Static}},
    "type is dynamic, kinematic or static"};
const EnumNames<Constraints> kConstraints{{{"none", Constraints::None},
                                           {"freezeY", Constraints::FreezePositionY},
                                           {"freezePosition", Constraints::FreezePosition},
                                           {"freezeAll", Constraints::FreezeAll}},
                                          "constraints are none, freezeY, freezePosition or freezeAll"};

// "body": { "type", "gravity", "mass", "constraints" }.
void Describe(ComponentClass<Rigidbody2D>& c) {
    c.field("type", &Rigidbody2D::bodyType, kBodyTypes)
        .field("gravity", &Rigidbody2D::gravityScale)
        .field("mass", &Rigidbody2D::mass)
        .field("constraints", &Rigidbody2D::constraints, kConstraints);
}
GOOGLY_REGISTER_COMPONENT(Rigidbody2D, "body");

}  // namespace

}  // namespace googly
