#pragma once
// Delivery of an event to the handlers of an object and, when they ask for it, its ancestors.
#include "platform/core/game_object.h"
#include "platform/ui/pointer_event_data.h"

namespace sc {

class ExecuteEvents {
public:
    // The nearest object from `go` up (itself included) with an enabled component handling H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (Handler<H>(t->gameObject())) return t->gameObject();
        return nullptr;
    }
    // Calls f on every handler H of `go` itself; false when it has none.
    template <class H, class F>
    static bool Execute(GameObject* go, F f) {
        bool any = false;
        if (!go) return false;
        for (const auto& c : go->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            auto* h = dynamic_cast<H*>(c.get());
            if (!h || !b || !b->isActiveAndEnabled()) continue;
            f(*h);
            any = true;
        }
        return any;
    }
    // Delivers to the nearest handler from `go` up, then further up while handlers ask for it.
    // Returns the object that handled it first (nullptr when none did).
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, PointerEventData& e, F f) {
        return ExecuteAndBubble<H>(GetEventHandler<H>(go), e, f);
    }
    // Delivers to `go` itself, then up to the next handlers while they ask for it.
    template <class H, class F>
    static GameObject* ExecuteAndBubble(GameObject* go, PointerEventData& e, F f) {
        GameObject* first = nullptr;
        for (GameObject* at = go; at;) {
            e._passToParent = false;
            Execute<H>(at, f);
            if (!first) first = at;
            if (!e._passToParent) break;
            Transform* up = at->transform()->parent();
            at = up ? GetEventHandler<H>(up->gameObject()) : nullptr;
        }
        e._passToParent = false;
        return first;
    }

private:
    template <class H>
    static bool Handler(GameObject* go) {
        for (const auto& c : go->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && b->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
        }
        return false;
    }
};

}  // namespace sc
