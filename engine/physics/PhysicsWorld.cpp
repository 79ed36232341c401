// The physics step: body integration and ground contact, the collider refresh and grid, contacts
// and their messages.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// A lowest point this close above the ground still counts as resting on it.
constexpr float GROUND_SLOP = 1e-3f;
// Slower landings do not bounce, so resting bodies settle instead of jittering.
constexpr float MIN_BOUNCE_SPEED = 0.5f;
// A body on the ground loses its spin this fast (per second), standing in for rolling friction.
constexpr float GROUND_SPIN_DAMPING = 4.0f;
constexpr float REST_SPEED = 0.05f;
constexpr float REST_SPIN = 0.05f;
constexpr float MIN_MASS = 1e-7f;

// A transform's local pose as a linear part and an origin.
struct Affine {
    glm::mat3 linear;
    Vector3 origin;
};

Affine LocalAffine(const Transform& t) {
    glm::mat3 m = glm::mat3_cast(t.localRotation());
    const Vector3& s = t.localScale();
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    return Affine{m, t.localPosition()};
}

uint64_t MixChain(uint64_t h, const void* p) {
    h ^= static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
    h *= 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

// World pose of `o`.
Affine WorldOf(const GameObject* o) {
    Affine w = LocalAffine(*o->transform());
    for (const GameObject* p = o->parent(); p; p = p->parent()) {
        const Affine l = LocalAffine(*p->transform());
        w.origin = l.linear * w.origin + l.origin;
        w.linear = l.linear * w.linear;
    }
    return w;
}

// A fingerprint of the chain from `o` up, and the latest change stamp along it.
uint64_t ChainOf(const GameObject* o, uint64_t& newest) {
    uint64_t chain = MixChain(0x51ED270Bull, o);
    newest = o->transform()->changeStamp();
    for (const GameObject* p = o->parent(); p; p = p->parent()) {
        chain = MixChain(chain, p);
        newest = std::max(newest, p->transform()->changeStamp());
    }
    return chain;
}

uint64_t ContactKey(uint32_t first, uint32_t second) {
    return (uint64_t{first} << 32) | uint64_t{second};
}

bool Eligible(const Collider* c) {
    return c->isActiveAndEnabled() && !c->gameObject()->IsDestroyed();
}

bool OnLayer(int layer, int mask) {
    if (layer < 0 || layer > 31) return mask == PhysicsWorld::ALL_LAYERS;
    return ((static_cast<uint32_t>(mask) >> static_cast<uint32_t>(layer)) & 1u) != 0;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    // A busy corner of the street has a few dozen contacts; the per-step lists have room for many
    // more from the start, so that no step of play regrows them.
    constexpr size_t CONTACTS = 256;
    _contacts.reserve(CONTACTS);
    _found.reserve(CONTACTS);
    _entered.reserve(CONTACTS);
    _left.reserve(CONTACTS);
    _kept.reserve(CONTACTS);
    _index.reserve(4 * CONTACTS);
    _events.reserve(CONTACTS);
    _grid.Reserve(GRID_ROOM);
    // A vehicle or a zombie has a handful of colliders; the street a few dozen bodies.
    _bodyColliders.reserve(64);
    _bodyShapes.reserve(64);
    _bodies.reserve(256);
    _outside.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    Detach();
    for (Slot& s : _slots) {
        if (s.collider) {
            s.collider->_physics = nullptr;
            s.collider->_slot = Collider::NO_SLOT;
        }
    }
    for (Rigidbody* b : _bodies) b->_physics = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return Engine::HasCurrent() ? Engine::Current().Service<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Attach(Engine& engine) {
    UA_CHECK(_engine == nullptr, "detach the physics world before attaching it again");
    _engine = &engine;
    engine.AddSystem(this);
    engine.Provide<PhysicsWorld>(this);
    // A scene built before the physics arrived: take in what is already enabled, in tree order.
    std::vector<const GameObject*> stack;
    for (auto it = engine.world().roots().rbegin(); it != engine.world().roots().rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy() || o->IsDestroyed()) continue;
        for (const auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && !body->_physics)
                Register(body);
            if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && !collider->_physics)
                Register(collider);
        }
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.push_back(it->get());
    }
}

void PhysicsWorld::Detach() {
    if (_engine == nullptr) return;
    if (Engine::HasCurrent() && &Engine::Current() == _engine) {
        _engine->RemoveSystem(this);
        if (_engine->Service<PhysicsWorld>() == this) _engine->Provide<PhysicsWorld>(nullptr);
    }
    _engine = nullptr;
}

void PhysicsWorld::SetCellSize(float size) {
    UA_CHECK(size > 0.0f, "give the broad phase a positive cell size");
    _grid.Reset(size);
    _grid.Reserve(GRID_ROOM);
    _outside.clear();
    for (Slot& s : _slots) {
        s.binned = false;
        s.outside = false;
        s.cached = false;  // rebinned by the next refresh
    }
}

// --- registration ---------------------------------------------------------------------------

void PhysicsWorld::Register(Collider* collider) {
    UA_CHECK(collider->_physics == nullptr, "unregister a collider before registering it again");
    uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
        _slots[slot] = Slot{};
        _hot[slot] = Hot{};
    } else {
        // The first collider makes room for as many as the world has components, an upper bound
        // of the colliders it can enable: pooled objects enable theirs all through play.
        if (_slots.size() == _slots.capacity()) {
            const size_t room = std::max(
                {2 * _slots.size(), size_t{64}, _engine ? _engine->world().ComponentCount() : 0});
            _slots.reserve(room);
            _hot.reserve(room);
            _freeSlots.reserve(room);
            _queries.reserve(room);
        }
        slot = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
        _hot.emplace_back();
    }
    Slot& s = _slots[slot];
    s.collider = collider;
    s.serial = ++_nextSerial;
    collider->_physics = this;
    collider->_slot = slot;
    ++_liveSlots;
}

void PhysicsWorld::Unregister(Collider* collider) {
    UA_CHECK(collider->_physics == this,
             "unregister a collider from the physics world it was registered with");
    const uint32_t slot = collider->_slot;
    Unbin(slot);
    auto gone = [slot](const Contact& c) { return c.a == slot || c.b == slot; };
    _contacts.erase(std::remove_if(_contacts.begin(), _contacts.end(), gone), _contacts.end());
    // Events of this step not yet delivered end silently with the collider.
    for (PendingEvent& e : _events) {
        if (e.a == collider || e.b == collider) e.cancelled = true;
    }
    _slots[slot] = Slot{};
    _hot[slot] = Hot{};
    _freeSlots.push_back(slot);
    collider->_physics = nullptr;
    collider->_slot = Collider::NO_SLOT;
    --_liveSlots;
}

void PhysicsWorld::Register(Rigidbody* body) {
    UA_CHECK(body->_physics == nullptr, "unregister a rigidbody before registering it again");
    body->_physics = this;
    _bodies.push_back(body);
    // Only colliders at or below the body can now belong to it.
    body->gameObject()->ForEachComponentInChildren<Collider>(
        [&](Collider* c) {
            if (c->_physics == this) _slots[c->_slot].bodyStale = true;
        },
        true);
}

void PhysicsWorld::Unregister(Rigidbody* body) {
    _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), body), _bodies.end());
    // The body may be freed next: nothing may keep pointing at it. The packed copy of each
    // slot's body is scanned, it is kept equal to the slot's.
    for (size_t i = 0; i < _hot.size(); ++i) {
        if (_hot[i].body == body) {
            _slots[i].body = nullptr;
            _slots[i].bodyStale = true;
            _hot[i].body = nullptr;
        }
    }
    for (Contact& c : _contacts) {
        if (c.bodyA == body) c.bodyA = nullptr;
        if (c.bodyB == body) c.bodyB = nullptr;
    }
    body->_physics = nullptr;
}

// --- the step -------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    Integrate(dt);
    Refresh();
    FindContacts();
    CollectEvents();
    Dispatch();
}

void PhysicsWorld::Integrate(float dt) {
    for (size_t i = 0; i < _bodies.size(); ++i) {
        Rigidbody& body = *_bodies[i];
        const bool simulated =
            body.isActiveAndEnabled() && !body.gameObject()->IsDestroyed() && !body.isKinematic;
        if (simulated) {
            IntegrateBody(body, dt);
        } else {
            body._grounded = false;
        }
        body.ClearPending();
    }
}

namespace {
float LowestPoint(const std::vector<Collider*>& shapes, const Transform& t) {
    if (shapes.empty()) return t.position().y;
    float lowest = shapes.front()->worldShape().LowestY();
    for (size_t k = 1; k < shapes.size(); ++k)
        lowest = std::min(lowest, shapes[k]->worldShape().LowestY());
    return lowest;
}
}  // namespace

void PhysicsWorld::IntegrateBody(Rigidbody& body, float dt) {
    Transform& t = *body.transform();
    const float mass = std::max(body.mass, MIN_MASS);

    // The body's own solid colliders stand on the ground; with none, any of its colliders.
    std::vector<Collider*>& shapes = _bodyShapes;
    std::vector<Collider*>& all = _bodyColliders;
    shapes.clear();
    all.clear();
    body.gameObject()->ForEachComponentInChildren<Collider>([&](Collider* c) { all.push_back(c); });
    for (Collider* c : all) {
        if (Eligible(c) && !c->isTrigger && c->attachedRigidbody() == &body) shapes.push_back(c);
    }
    if (shapes.empty()) {
        for (Collider* c : all) {
            if (Eligible(c) && c->attachedRigidbody() == &body) shapes.push_back(c);
        }
    }
    // Looked at where the body stands now: game code may have moved it since the last step.
    const bool onGround = groundEnabled && LowestPoint(shapes, t) <= groundHeight + GROUND_SLOP;

    // Linear: semi-implicit Euler.
    Vector3 v = body.velocity;
    v += (body._force / mass + body._acceleration + (body.useGravity ? gravity : Vector3(0.0f))) *
         dt;
    v += body._impulse / mass + body._velocityChange;
    if (body.drag > 0.0f) v *= 1.0f / (1.0f + body.drag * dt);

    // Angular: the world inverse inertia from the principal moments in the body's axes. Without
    // given moments, the body counts as a solid box the size of its colliders.
    Vector3 moments = body.inertiaTensor;
    if (moments.x <= 0.0f || moments.y <= 0.0f || moments.z <= 0.0f) {
        Vector3 size(1.0f);
        if (!shapes.empty()) {
            Bounds around = shapes.front()->bounds();
            for (size_t k = 1; k < shapes.size(); ++k) around.Encapsulate(shapes[k]->bounds());
            size = glm::max(around.size(), Vector3(0.05f));
        }
        const Vector3 sq = size * size;
        moments = mass / 12.0f * Vector3(sq.y + sq.z, sq.x + sq.z, sq.x + sq.y);
    }
    const Quaternion q = t.rotation();
    const glm::mat3 r = glm::mat3_cast(q);
    glm::mat3 inverseMoments(1.0f);
    inverseMoments[0][0] = 1.0f / moments.x;
    inverseMoments[1][1] = 1.0f / moments.y;
    inverseMoments[2][2] = 1.0f / moments.z;
    const glm::mat3 inverseInertia = r * inverseMoments * glm::transpose(r);
    Vector3 w = body.angularVelocity;
    w += inverseInertia * (body._torque * dt + body._angularImpulse);
    w += body._angularAcceleration * dt + body._angularVelocityChange;
    if (body.angularDrag > 0.0f) w *= 1.0f / (1.0f + body.angularDrag * dt);
    const float spin = glm::length(w);
    if (body.maxAngularVelocity >= 0.0f && spin > body.maxAngularVelocity)
        w *= body.maxAngularVelocity / spin;

    // On the ground the ground holds the body up, rubs it and takes its spin, until it rests;
    // a body thrown upwards leaves it untouched.
    if (onGround && v.y <= 0.0f) {
        v.y = 0.0f;
        const float speed = glm::length(Vector2(v.x, v.z));
        const float slow = groundFriction * glm::length(gravity) * dt;
        const float kept = speed > slow ? (speed - slow) / speed : 0.0f;
        v.x *= kept;
        v.z *= kept;
        w *= std::max(0.0f, 1.0f - GROUND_SPIN_DAMPING * dt);
        if (glm::length(v) < REST_SPEED && glm::length(w) < REST_SPIN) {
            v = Vector3(0.0f);
            w = Vector3(0.0f);
        }
    }

    const bool moves = v != Vector3(0.0f) || w != Vector3(0.0f);
    if (moves) {
        t.SetPosition(t.position() + v * dt);
        if (w != Vector3(0.0f)) {
            const Quaternion spinQ(0.0f, w.x, w.y, w.z);
            t.SetRotation(glm::normalize(q + (spinQ * q) * (0.5f * dt)));
        }
    }

    body._grounded = onGround;
    if (groundEnabled && moves) {
        const float lowest = LowestPoint(shapes, t);
        body._grounded = lowest <= groundHeight + GROUND_SLOP;
        if (lowest < groundHeight) {
            Vector3 p = t.position();
            p.y += groundHeight - lowest;
            t.SetPosition(p);
            if (v.y < 0.0f) {
                const float bounce = -v.y * groundBounce;
                v.y = bounce > MIN_BOUNCE_SPEED ? bounce : 0.0f;
            }
        }
    }

    body.velocity = v;
    body.angularVelocity = w;
}

void PhysicsWorld::SyncTransforms() {
    Refresh();
}

void PhysicsWorld::Refresh() {
    _queries.clear();
    _stats = StepStats{};
    _stats.colliders = _liveSlots;

    // Many colliders share a parent (the houses of one wall), so parents' world poses are kept
    // for the length of this pass in a small table indexed by the parent's address.
    constexpr size_t PARENT_CACHE = 256;
    static_assert((PARENT_CACHE & (PARENT_CACHE - 1)) == 0);
    if (_parentCache.size() != PARENT_CACHE) _parentCache.assign(PARENT_CACHE, {});
    ++_parentCacheEpoch;
    const uint64_t clock = Transform::ChangeClock();

    for (uint32_t i = 0; i < static_cast<uint32_t>(_slots.size()); ++i) {
        Slot& s = _slots[i];
        Collider* c = s.collider;
        if (c == nullptr) continue;
        const GameObject* o = c->gameObject();
        Hot& hot = _hot[i];
        s.eligible = hot.live = Eligible(c);
        if (!s.eligible) continue;

        uint64_t newest = o->transform()->changeStamp();
        uint64_t chain = MixChain(0x51ED270Bull, o);
        CachedParent* entry = nullptr;
        if (const GameObject* p = o->parent()) {
            const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
            entry = &_parentCache[((address >> 4) ^ (address >> 12)) & (PARENT_CACHE - 1)];
            if (entry->parent != p || entry->epoch != _parentCacheEpoch) {
                entry->parent = p;
                entry->epoch = _parentCacheEpoch;
                entry->chain = ChainOf(p, entry->newest);
                entry->posed = false;
            }
            newest = std::max(newest, entry->newest);
            chain ^= entry->chain * 0xC2B2AE3D27D4EB4Full;
        }

        const bool chainChanged = s.chain != chain;
        // The body is looked up again only when the parent chain changed or a body came or went.
        if (s.bodyStale || chainChanged ||
            (s.body && (!s.body->enabled() || s.body->IsDestroyed()))) {
            s.body = hot.body = c->attachedRigidbody();
            s.chain = chain;
            s.bodyStale = false;
        }

        // Nothing on the chain written since the pose was last taken (most of the street stands
        // still): the pose is the one kept, and only the collider's own size can have changed.
        Affine w{s.linear, s.origin};
        if (!s.cached || newest > s.seen || chainChanged) {
            w = LocalAffine(*o->transform());
            if (entry) {
                if (!entry->posed) {
                    const Affine pose = WorldOf(entry->parent);
                    entry->linear = pose.linear;
                    entry->origin = pose.origin;
                    entry->posed = true;
                }
                w.origin = entry->linear * w.origin + entry->origin;
                w.linear = entry->linear * w.linear;
            }
            s.seen = clock;
        }

        const Vector3 dims = c->LocalDimensions();
        if (!s.cached || s.origin != w.origin || s.linear != w.linear ||
            s.localCenter != c->center || s.localDimensions != dims) {
            s.cached = true;
            s.linear = w.linear;
            s.origin = w.origin;
            s.localCenter = c->center;
            s.localDimensions = dims;
            s.shape = c->ShapeAt(w.linear, w.origin);
            s.bounds = s.shape.bounds();
            Rebin(i);
            ++_stats.moved;
        }
        s.trigger = hot.trigger = c->isTrigger;
        s.layer = o->layer;
        hot.min = s.bounds.min();
        hot.max = s.bounds.max();
        if (s.body) _queries.push_back(i);
    }
    _stats.bodyColliders = _queries.size();
}

void PhysicsWorld::Unbin(uint32_t slot) {
    Slot& s = _slots[slot];
    if (s.binned) _grid.Remove(slot, s.cells);
    if (s.outside)
        _outside.erase(std::remove(_outside.begin(), _outside.end(), slot), _outside.end());
    s.binned = false;
    s.outside = false;
}

void PhysicsWorld::Rebin(uint32_t slot) {
    Slot& s = _slots[slot];
    bool valid = false;
    const BroadPhaseGrid::CellRange range = _grid.RangeOf(s.bounds, valid);
    if (valid && range.CellCount() <= MAX_GRID_CELLS) {
        if (s.binned && s.cells == range) return;
        Unbin(slot);
        _grid.Insert(slot, range);
        s.cells = range;
        s.binned = true;
    } else {
        if (s.outside) return;
        Unbin(slot);
        _outside.push_back(slot);
        s.outside = true;
    }
    ++_stats.rebinned;
}

uint32_t PhysicsWorld::NextStamp() {
    if (++_stamp == 0) {
        for (Hot& h : _hot) h.stamp = 0;
        _stamp = 1;
    }
    return _stamp;
}

// Calls fn(j) once for every live slot in the cells (all slots when `cells` is null) and
// every slot kept outside the grid.
template <class Fn>
void PhysicsWorld::ForEachCandidate(const BroadPhaseGrid::CellRange* cells, Fn&& fn) {
    const uint32_t stamp = NextStamp();
    auto visit = [&](uint32_t j) {
        Hot& other = _hot[j];
        if (other.stamp == stamp) return;
        other.stamp = stamp;
        if (other.live) fn(j, other);
    };
    if (cells) {
        _grid.ForEachInRange(*cells, visit);
    } else {
        for (uint32_t j = 0; j < static_cast<uint32_t>(_hot.size()); ++j) visit(j);
    }
    for (uint32_t j : _outside) visit(j);
}

namespace {
bool BoxesMeet(const Vector3& amin, const Vector3& amax, const Vector3& bmin, const Vector3& bmax) {
    return amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y &&
           amin.z <= bmax.z && bmin.z <= amax.z;
}
}  // namespace

void PhysicsWorld::FindContacts() {
    _found.clear();
    for (uint32_t i : _queries) {
        const Slot& a = _slots[i];
        const Hot& ha = _hot[i];
        ForEachCandidate(a.binned ? &a.cells : nullptr, [&](uint32_t j, const Hot& hb) {
            if (j == i) return;
            if (!ha.trigger && !hb.trigger) return;
            if (hb.body == ha.body) return;
            // Both have bodies: both look, and the lower slot reports.
            if (hb.body && j < i) return;
            if (!BoxesMeet(ha.min, ha.max, hb.min, hb.max)) return;
            ++_stats.narrowTests;
            const Slot& b = _slots[j];
            if (!a.shape.Overlaps(b.shape)) return;
            if (a.serial < b.serial) {
                _found.push_back(Contact{ContactKey(a.serial, b.serial), i, j, a.body, b.body});
            } else {
                _found.push_back(Contact{ContactKey(b.serial, a.serial), j, i, b.body, a.body});
            }
        });
    }
}

void PhysicsWorld::CollectEvents() {
    // Most contacts carry on from the last step. Look them up by key rather than sorting every
    // contact of every step: only what changed is sorted, into registration order.
    size_t capacity = 16;
    while (capacity < _contacts.size() * 2) capacity <<= 1;
    const size_t mask = capacity - 1;
    auto home = [mask](uint64_t key) {
        const uint64_t h = key * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h ^ (h >> 32)) & mask;
    };
    _index.assign(capacity, {0, 0});  // keys are never 0: serials start at 1
    for (uint32_t k = 0; k < static_cast<uint32_t>(_contacts.size()); ++k) {
        size_t at = home(_contacts[k].key);
        while (_index[at].first != 0) at = (at + 1) & mask;
        _index[at] = {_contacts[k].key, k};
    }
    _kept.assign(_contacts.size(), 0);
    _entered.clear();
    _left.clear();
    for (Contact& now : _found) {
        size_t at = home(now.key);
        while (_index[at].first != 0 && _index[at].first != now.key) at = (at + 1) & mask;
        if (_index[at].first == now.key) {
            const Contact& before = _contacts[_index[at].second];
            now.bodyA = before.bodyA;
            now.bodyB = before.bodyB;
            _kept[_index[at].second] = 1;
        } else {
            _entered.push_back(now);
        }
    }
    // Lost contacts: an exit, unless a side stopped being active and enabled (then silence).
    for (size_t k = 0; k < _contacts.size(); ++k) {
        const Contact& old = _contacts[k];
        if (!_kept[k] && _slots[old.a].eligible && _slots[old.b].eligible) _left.push_back(old);
    }
    auto byKey = [](const Contact& x, const Contact& y) { return x.key < y.key; };
    std::sort(_left.begin(), _left.end(), byKey);
    std::sort(_entered.begin(), _entered.end(), byKey);

    _events.clear();
    auto event = [&](const Contact& c, bool enter) {
        const Slot& a = _slots[c.a];
        const Slot& b = _slots[c.b];
        return PendingEvent{enter,   false,  a.collider, b.collider, c.bodyA,
                            c.bodyB, a.body, b.body,     c.key};
    };
    for (const Contact& c : _left) _events.push_back(event(c, false));
    for (const Contact& c : _entered) _events.push_back(event(c, true));
    _stats.exits = _left.size();
    _stats.enters = _entered.size();
    _contacts.swap(_found);
    _found.clear();
    _stats.contacts = _contacts.size();
}

bool PhysicsWorld::EventLive(const PendingEvent& e) const {
    return !e.cancelled && Eligible(e.a) && Eligible(e.b) && OwnersKept(e);
}

// A handler that re-parents a collider (a vehicle handed back to the street) takes it away from
// its body at once; the step's other contacts of that collider must not reach the body it left.
bool PhysicsWorld::OwnersKept(const PendingEvent& e) {
    return e.a->attachedRigidbody() == e.ownerA && e.b->attachedRigidbody() == e.ownerB;
}

void PhysicsWorld::Forget(uint64_t key) {
    auto same = [key](const Contact& c) { return c.key == key; };
    _contacts.erase(std::remove_if(_contacts.begin(), _contacts.end(), same), _contacts.end());
}

bool PhysicsWorld::Deliver(const PendingEvent& e, GameObject* receiver, Collider& other) {
    // By index: a handler may add components to this object.
    for (size_t k = 0; k < receiver->components().size(); ++k) {
        if (!EventLive(e)) return false;
        Component* c = receiver->components()[k].get();
        if (!c->isActiveAndEnabled() || receiver->IsDestroyed()) continue;
        if (e.enter) {
            c->OnTriggerEnter(other);
        } else {
            c->OnTriggerExit(other);
        }
    }
    return EventLive(e);
}

void PhysicsWorld::Dispatch() {
    for (size_t i = 0; i < _events.size(); ++i) {
        // By reference: Unregister flags the stored event while its handlers run.
        const PendingEvent& e = _events[i];
        if (EventLive(e)) {
            Collider* a = e.a;
            Collider* b = e.b;
            GameObject* aObject = a->gameObject();
            GameObject* bObject = b->gameObject();
            GameObject* aBody = e.bodyA ? e.bodyA->gameObject() : nullptr;
            GameObject* bBody = e.bodyB ? e.bodyB->gameObject() : nullptr;
            if (Deliver(e, aObject, *b) && (!aBody || aBody == aObject || Deliver(e, aBody, *b)) &&
                Deliver(e, bObject, *a) && bBody && bBody != bObject)
                Deliver(e, bBody, *a);
        }
        // A collider that was switched off has lost its contacts already; one that changed body
        // keeps touching, and its new body hears of it at the next step.
        if (e.enter && !e.cancelled && Eligible(e.a) && Eligible(e.b) && !OwnersKept(e))
            Forget(e.key);
    }
    _events.clear();
}

// --- queries --------------------------------------------------------------------------------

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                   int layerMask) {
    Refresh();
    const Bounds reach{center, Vector3(radius)};
    bool valid = false;
    const BroadPhaseGrid::CellRange cells = _grid.RangeOf(reach, valid);
    const bool gridded = valid && cells.CellCount() <= MAX_GRID_CELLS;
    std::vector<std::pair<uint32_t, Collider*>> hits;
    ForEachCandidate(gridded ? &cells : nullptr, [&](uint32_t j, const Hot& h) {
        const Slot& s = _slots[j];
        if (!OnLayer(s.layer, layerMask)) return;
        if (!BoxesMeet(h.min, h.max, reach.min(), reach.max())) return;
        if (s.shape.OverlapsSphere(center, radius)) hits.emplace_back(s.serial, s.collider);
    });
    std::sort(hits.begin(), hits.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Collider*> out;
    out.reserve(hits.size());
    for (const auto& h : hits) out.push_back(h.second);
    return out;
}

bool PhysicsWorld::InContact(const Collider& a, const Collider& b) const {
    if (a._physics != this || b._physics != this) return false;
    const uint32_t sa = _slots[a._slot].serial;
    const uint32_t sb = _slots[b._slot].serial;
    const uint64_t key = sa < sb ? ContactKey(sa, sb) : ContactKey(sb, sa);
    return std::any_of(_contacts.begin(), _contacts.end(),
                       [key](const Contact& c) { return c.key == key; });
}

}  // namespace engine
