// The physics system: bodies moved at the fixed step, trigger contacts found through a grid and
// sent as messages.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/BroadPhaseGrid.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Collider;
class Rigidbody;

// Contacts are found between active, enabled colliders where at least one is a trigger and at
// least one belongs to a Rigidbody; two colliders of the same body never touch. Each step's
// contacts are compared with the previous step's: new ones send OnTriggerEnter, lost ones
// OnTriggerExit, to every enabled component on both colliders' objects and on their bodies'
// objects (once per object). A collider that is disabled, deactivated or destroyed ends its
// contacts without an exit; when it comes back while still overlapping, a new enter follows.
//
// Dispatch: the step first collects its events, exits before enters, each group in the order
// the colliders were registered; then it delivers them one by one. A handler may disable,
// destroy, move, re-parent or deactivate anything: an event whose collider is no longer active
// and enabled, or no longer belongs to the body it belonged to when the step found the contact,
// is dropped when its turn comes (enter and exit alike), and the rest of an event already under
// way is dropped too. So a collider switched off by an earlier handler of the same step neither
// enters nor exits, and one handed to another body does not speak for the body it left. An
// enter cut short by such a change of body is forgotten, and the next step announces the contact
// afresh to the collider's new body. Moves made by handlers are seen at the next step.
class PhysicsWorld : public EngineSystem {
  public:
    static constexpr int ALL_LAYERS = -1;
    static constexpr float DEFAULT_CELL_SIZE = 16.0f;
    // A collider covering more cells than this is kept out of the grid and tested against all.
    static constexpr int64_t MAX_GRID_CELLS = 1024;
    // Cells of the broad phase kept ready: a street and its corner cover a few hundred.
    static constexpr size_t GRID_ROOM = 512;

    struct StepStats {
        size_t colliders = 0;      // registered colliders
        size_t bodyColliders = 0;  // of them, those with a body (the ones that look for contacts)
        size_t moved = 0;          // colliders whose world shape was recomputed
        size_t rebinned = 0;       // colliders that changed grid cells
        size_t narrowTests = 0;    // candidate pairs whose bounds met and got an exact test
        size_t contacts = 0;
        size_t enters = 0;
        size_t exits = 0;
    };

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of the running engine, or null when none is provided.
    static PhysicsWorld* Current();

    // Joins the engine's frame and provides this world as its PhysicsWorld service (the same as
    // AddSystem plus Provide), then takes in the colliders and bodies already enabled in its scene.
    // The world leaves the engine again when destroyed.
    void Attach(Engine& engine);
    void Detach();

    void FixedStep(float dt) override;

    // Brings the colliders' shapes up to date with their transforms, as a step does first.
    void SyncTransforms();
    // Active, enabled colliders (triggers too) on the masked layers that touch the sphere, in
    // registration order. Syncs transforms first, so it costs a pass over all colliders.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                         int layerMask = ALL_LAYERS);

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    // The street's ground: a plane that bodies' solid colliders land on and do not sink below.
    bool groundEnabled = true;
    float groundHeight = 0.0f;
    float groundFriction = 0.6f;  // sliding friction coefficient
    float groundBounce = 0.2f;    // share of the falling speed kept on landing

    void SetCellSize(float size);
    float cellSize() const { return _grid.cellSize(); }

    size_t ColliderCount() const { return _liveSlots; }
    size_t BodyCount() const { return _bodies.size(); }
    size_t ContactCount() const { return _contacts.size(); }
    bool InContact(const Collider& a, const Collider& b) const;
    const StepStats& lastStep() const { return _stats; }

  private:
    friend class Collider;
    friend class Rigidbody;

    struct Slot {
        Collider* collider = nullptr;
        Rigidbody* body = nullptr;
        uint32_t serial = 0;
        uint64_t chain = 0;     // identity of the parent chain when `body` was looked up
        uint64_t seen = 0;      // the transforms' change clock when the pose was last taken
        bool bodyStale = true;  // a body appeared above the collider since
        int layer = 0;
        bool cached = false;
        bool eligible = false;
        bool trigger = false;
        bool binned = false;
        bool outside = false;
        glm::mat3 linear{1.0f};
        Vector3 origin{0.0f};
        Vector3 localCenter{0.0f};
        Vector3 localDimensions{0.0f};
        WorldShape shape;
        Bounds bounds;
        BroadPhaseGrid::CellRange cells;
    };
    // What the candidate loop reads, packed apart from the rest of the slot to stay in cache.
    struct Hot {
        Vector3 min{0.0f};
        Vector3 max{0.0f};
        Rigidbody* body = nullptr;
        uint32_t stamp = 0;
        bool live = false;  // registered, active and enabled
        bool trigger = false;
    };
    struct Contact {
        uint64_t key;   // registration serials, the earlier one high
        uint32_t a, b;  // slots, `a` registered first
        // The bodies that heard the enter hear the exit, even if a collider changed parents
        // since; a body that goes away is cleared here.
        Rigidbody* bodyA;
        Rigidbody* bodyB;
    };
    struct PendingEvent {
        bool enter;
        bool cancelled;
        Collider* a;
        Collider* b;
        Rigidbody* bodyA;  // the bodies that hear it
        Rigidbody* bodyB;
        Rigidbody* ownerA;  // the bodies the colliders belonged to when the step looked
        Rigidbody* ownerB;
        uint64_t key;
    };

    struct CachedParent {
        const GameObject* parent = nullptr;
        uint64_t epoch = 0;
        uint64_t chain = 0;
        uint64_t newest = 0;  // the latest change stamp along the chain
        bool posed = false;   // linear and origin are this pass's
        glm::mat3 linear{1.0f};
        Vector3 origin{0.0f};
    };

    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);

    void Integrate(float dt);
    void IntegrateBody(Rigidbody& body, float dt);
    void Refresh();
    void Rebin(uint32_t slot);
    void Unbin(uint32_t slot);
    template <class Fn>
    void ForEachCandidate(const BroadPhaseGrid::CellRange* cells, Fn&& fn);
    void FindContacts();
    void CollectEvents();
    void Dispatch();
    bool EventLive(const PendingEvent& e) const;
    static bool OwnersKept(const PendingEvent& e);
    void Forget(uint64_t key);
    bool Deliver(const PendingEvent& e, GameObject* receiver, Collider& other);
    uint32_t NextStamp();

    Engine* _engine = nullptr;
    BroadPhaseGrid _grid{DEFAULT_CELL_SIZE};
    std::vector<Slot> _slots;
    std::vector<Hot> _hot;  // parallel to _slots
    std::vector<uint32_t> _freeSlots;
    std::vector<uint32_t> _outside;  // slots kept out of the grid
    std::vector<uint32_t> _queries;  // slots with a body, this step
    std::vector<Contact> _contacts;  // this step's, in no particular order
    std::vector<Contact> _found;
    std::vector<Contact> _entered, _left;
    std::vector<std::pair<uint64_t, uint32_t>> _index;  // previous contacts by key, open addressing
    std::vector<uint8_t> _kept;
    std::vector<PendingEvent> _events;
    std::vector<Rigidbody*> _bodies;
    std::vector<CachedParent> _parentCache;
    std::vector<Collider*> _bodyColliders, _bodyShapes;  // scratch of one body's integration
    uint64_t _parentCacheEpoch = 0;
    size_t _liveSlots = 0;
    uint32_t _nextSerial = 0;
    uint32_t _stamp = 0;
    StepStats _stats;
};

}  // namespace engine
