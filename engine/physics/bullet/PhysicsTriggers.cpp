// Trigger contacts: found from the narrow phase of each step, compared with the previous step's, and
// reported to the ITriggerListener components of both objects.
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace nw {

using namespace detail;

namespace {

// Orders the two colliders by serial, lower first, so a contact gives the same pair whichever of
// them Bullet lists as body 0. UpdateTriggers needs this to match a pair with the one from the
// previous step.
TriggerPair MakePair(Collider* x, Collider* y) {
    if (y->serial() < x->serial()) std::swap(x, y);
    return TriggerPair{x->serial(), y->serial(), x, y};
}

// Keeps exceptions of a callback here. One escaping would leave Dispatch with its flag still set,
// and every later Dispatch would return at once.
void Call(ITriggerListener& listener, Component& component, TriggerEventKind kind, Collider& other) {
    try {
        switch (kind) {
            case TriggerEventKind::Enter:
                listener.OnTriggerEnter(other);
                break;
            case TriggerEventKind::Stay:
                listener.OnTriggerStay(other);
                break;
            case TriggerEventKind::Exit:
                listener.OnTriggerExit(other);
                break;
        }
    } catch (const std::exception& e) {
        Log::Error("Trigger callback of " + component.DebugName() + " threw: " + e.what());
    } catch (...) {
        Log::Error("Trigger callback of " + component.DebugName() + " threw an unknown exception");
    }
}

// Whether the object and each component may be called is tested just before the call, since an
// earlier callback of the same step may have disabled or marked them.
void NotifyObject(GameObject& object, TriggerEventKind kind, Collider& other) {
    if (!object.activeInHierarchy() || object.IsMarkedForDestroy()) return;
    // By index: a callback may add components.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& component = *object.components()[i];
        if (component.IsMarkedForDestroy() || !component.isActiveAndEnabled()) continue;
        if (auto* listener = dynamic_cast<ITriggerListener*>(&component))
            Call(*listener, component, kind, other);
        // The callback just made may have deactivated the object; its remaining components then
        // hear nothing of this event.
        if (!object.activeInHierarchy()) return;
    }
}

// The collider's own object, then the object of the rigid body it belongs to if that is another.
void Notify(Collider& self, TriggerEventKind kind, Collider& other) {
    GameObject& own = self.gameObject();
    NotifyObject(own, kind, other);
    // Starts at the parent, as the own object has been told already. A disabled body is passed
    // over, and the walk ends at the first enabled one, so bodies further up are not told.
    for (Transform* t = own.transform().parent(); t; t = t->parent()) {
        const Rigidbody* body = t->gameObject().GetComponent<Rigidbody>();
        if (!body || !body->isActiveAndEnabled()) continue;
        NotifyObject(t->gameObject(), kind, other);
        return;
    }
}

}  // namespace

void PhysicsWorld::Impl::UpdateTriggers() {
    current.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // One trigger in the pair is enough; contacts between two solids are left to the solver.
        if (((o0->getUserIndex3() | o1->getUserIndex3()) & kTriggerBit) == 0) continue;
        auto* a = static_cast<Collider*>(o0->getUserPointer());
        auto* b = static_cast<Collider*>(o1->getUserPointer());
        if (!a || !b) continue;
        bool touching = false;
        // Bullet keeps a manifold while shapes are merely near, with points at a positive
        // distance. Only a point at zero or below counts as touching.
        for (int p = 0; p < m->getNumContacts() && !touching; ++p)
            touching = m->getContactPoint(p).getDistance() <= 0;
        if (touching) current.push_back(MakePair(a, b));
    }
    // The merge below needs sorted lists without repeats: a pair held once before and listed twice
    // now would give a Stay and then a false Enter.
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end()), current.end());

    // Both lists are sorted: one merge gives exits, enters and stays in pair order.
    std::size_t i = 0, j = 0;
    // With P < Q < R, previous contacts P, Q and current ones Q, R give Exit P, Stay Q, Enter R.
    while (i < contacts.size() || j < current.size()) {
        if (j == current.size() || (i < contacts.size() && contacts[i] < current[j])) {
            events.push_back({TriggerEventKind::Exit, contacts[i].a, contacts[i].b});
            ++i;
        } else if (i == contacts.size() || current[j] < contacts[i]) {
            events.push_back({TriggerEventKind::Enter, current[j].a, current[j].b});
            ++j;
        } else {
            events.push_back({TriggerEventKind::Stay, current[j].a, current[j].b});
            ++i;
            ++j;
        }
    }
    // Swapped before the callbacks run, so that a collider removed by one of them is dropped from
    // the new list and gets its exit.
    contacts.swap(current);
    Dispatch();
}

// Only queues the exits; RemoveCollider calls Dispatch once the collider is fully out.
void PhysicsWorld::Impl::DropContacts(const Collider& collider) {
    std::erase_if(contacts, [&](const TriggerPair& pair) {
        if (pair.a != &collider && pair.b != &collider) return false;
        events.push_back({TriggerEventKind::Exit, pair.a, pair.b});
        return true;
    });
}

void PhysicsWorld::Impl::Dispatch() {
    // Events raised by the callbacks (exits of colliders they remove) join the running loop.
    if (dispatching) return;
    dispatching = true;
    // The size is read on every pass because callbacks may append events, and the event is copied
    // because appending may move the array.
    for (std::size_t i = 0; i < events.size(); ++i) {
        const TriggerEvent event = events[i];
        Collider* a = event.a.Get();
        Collider* b = event.b.Get();
        if (!a || !b) continue;
        // Exits still go out for colliders that have left the world or are being destroyed, so
        // listeners can undo what an Enter began.
        if (event.kind != TriggerEventKind::Exit &&
            (!a->inWorld() || !b->inWorld() || a->IsMarkedForDestroy() || b->IsMarkedForDestroy()))
            continue;
        Notify(*a, event.kind, *b);
        Notify(*b, event.kind, *a);
    }
    events.clear();
    dispatching = false;
}

}  // namespace nw
