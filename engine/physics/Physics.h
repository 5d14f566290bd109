#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentsOf.h"

class b2World;
class b2Body;

namespace googly {

class Physics;
class Rigidbody2D;

class Engine;
class SceneObject;

class Collider2D : public Component {
public:
    enum class Shape { Box, Circle };
    // The shape is set up before the collider's first physics step.
    Shape shape = Shape::Box;
    Vec2 size{1, 1};  // world units, before the object's scale; circle: diameter in x
    Vec2 offset;
    bool isTrigger = false;
    int order = 0;  // creation order, for stable reports

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);

private:
    friend class Physics;
    bool enabled_ = true;
    // The body this collider moves with (its own or an ancestor's), as of a components version.
    Rigidbody2D* body_ = nullptr;
    uint64_t bodyVersion_ = ~uint64_t{0};
};

enum class BodyType { Dynamic, Kinematic, Static };

// Motion constraints as the game names them.
enum class Constraints { None, FreezePositionY, FreezePosition, FreezeAll };

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;
    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1.0f;
    float mass = 1.0f;
    Constraints constraints = Constraints::None;

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;
    void AddForce(Vec2 force);
    void SetConstraints(Constraints c);

private:
    friend class Physics;
    Physics* physics_ = nullptr;
    b2Body* body_ = nullptr;
    Vec2 pendingVelocity;
    bool hasPendingVelocity = false;
    Vec2 pendingForce;
    Vec3 lastSynced;
    float lastSyncedRotation = 0;
    uint32_t syncedStamp = 0;  // the transform's pose stamp when it was last in sync
    bool synced = false;
};

// The 2D physics world: Box2D moves the bodies; trigger contacts are found by
// testing overlapping shapes every step, so that pieces moved by hand (which
// Box2D never pairs with static targets) get their enter, stay and leave reports.
class Physics {
public:
    explicit Physics(Engine& engine);
    ~Physics();
    Vec2 gravity{0, -9.81f};

    void Step(float dt);
    // Something the physics cannot see on its own was done to a collider or a body.
    static void NoteEdit() { ++edits_; }
    void Forget(Rigidbody2D* body);
    // Drops the contacts of an object that is about to be deleted.
    void ForgetObject(const SceneObject* o);
    void Reset();

private:
    struct Pair {
        Collider2D* a;
        Collider2D* b;
        bool operator<(const Pair& o) const {
            return std::pair(a->order, b->order) < std::pair(o.a->order, o.b->order);
        }
    };
    // The colliders in creation order, sorted again only after components come or go.
    const std::vector<Collider2D*>& Colliders();
    void SyncBodies(const std::vector<Collider2D*>& colliders, const ComponentsOf<Rigidbody2D>& bodies);
    Rigidbody2D* BodyOf(Collider2D& c) const;
    void FindOverlappingPairs(const std::vector<Collider2D*>& colliders, std::vector<Pair>& out);
    // Trigger reports for the pairs that overlap now; `search` false: the last search's pairs still hold.
    void ReportTriggers(const std::vector<Collider2D*>& colliders, bool search);
    // Nothing came, went, moved, woke, switched or was pushed since the last step.
    bool Quiet() const;
    void NoteSeen();

    // A collider in world space, kept from step to step while it stays where it is.
    struct Placed;

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::vector<Pair> touching_;  // pairs that overlapped at the last step, in report order
    bool stirred_ = true;         // Box2D was told of a change since its last step
    // Kept from step to step so that a step allocates nothing.
    std::vector<Pair> touchedBefore_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> movers_;  // the bodies that are not static, in the same order as the components
    uint64_t collidersVersion_ = ~uint64_t{0};
    // What the last step saw of the counters that tell of a change.
    uint64_t seenComponents_ = ~uint64_t{0}, seenHierarchy_ = 0, seenMoves_ = 0, seenEdits_ = 0;
    static inline uint64_t edits_ = 0;
    std::vector<Placed> placed_;  // by index in colliders_
    std::vector<uint32_t> live_;
    // What the last search found, and whether it was made on the colliders as they are now listed.
    std::vector<Pair> searchedPairs_;
    bool searched_ = false;
    std::vector<uint32_t> byLeft_;
    std::vector<std::pair<uint32_t, uint32_t>> found_;
};

}  // namespace googly
