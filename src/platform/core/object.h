#pragma once
// Every scene object and component is an Object with a unique instance number. Numbers are
// never reused, so a Handle (number + pointer) can always tell whether its object still lives;
// tween, timer and routine callbacks outlive objects and must check before touching them.
#include <string>
#include <type_traits>

namespace sc {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return _instanceId; }
    // True between Destroy() and the end of the frame, when the object really goes.
    bool IsDestroyRequested() const { return _destroyRequested; }

    // The live object with this number, or nullptr once it has been destroyed.
    static Object* FindByInstanceID(int instanceId);
    static bool IsAlive(int instanceId) { return FindByInstanceID(instanceId) != nullptr; }

    // Destroys a GameObject (with its children) or a Component at the end of the frame.
    // Outside a frame (tests, start-up) it happens on the next end of frame as well.
    static void Destroy(Object* obj);
    // Destroys at once, running OnDisable/OnDestroy now. Meant for tools and scene changes.
    static void DestroyImmediate(Object* obj);

private:
    friend class ObjectWorld;
    int _instanceId;
    bool _destroyRequested = false;
};

// A weak reference by instance number. Get() is nullptr once the object is gone.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* obj) : _id(obj ? obj->GetInstanceID() : 0), _ptr(obj) {}  // NOLINT: implicit on purpose

    T* Get() const { return _id != 0 && Object::FindByInstanceID(_id) == static_cast<const Object*>(_ptr) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    // The number the handle was made from, even after the object died (tags are made of it).
    int instanceId() const { return _id; }
    bool operator==(const Handle& o) const { return _id == o._id; }

private:
    int _id = 0;
    T* _ptr = nullptr;
};

}  // namespace sc
