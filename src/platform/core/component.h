#pragma once
// Components live on a GameObject. Behaviours are the components that receive the per-object
// callbacks; see game_object.h for how to write one.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace sc {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

private:
    friend class GameObject;
    friend class ObjectWorld;
    GameObject* _gameObject = nullptr;
};

class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy, with OnEnable delivered.
    bool isActiveAndEnabled() const { return _notified; }

    // Routines that stop when this behaviour is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine) { return Routines::Start(std::move(routine), this); }
    void StopRoutine(RoutineHandle handle) { Routines::Stop(handle); }
    void StopAllRoutines() { Routines::StopAll(this); }

protected:
    // Once, when the object is first active (even if this behaviour is disabled).
    virtual void Awake() {}
    virtual void OnEnable() {}
    // Before the first Update, in the frame after it became enabled (or the same frame if it
    // was enabled before that frame's updates ran).
    virtual void Start() {}
    // The empty steps note that the kind does not override them, so the frame loop stops calling
    // them on this object (most behaviours override one step or none). An override therefore
    // never calls these.
    virtual void Update() { _emptySteps |= kEmptyUpdate; }
    virtual void LateUpdate() { _emptySteps |= kEmptyLateUpdate; }
    // At the fixed rate (Time::fixedDeltaTime), before physics.
    virtual void FixedUpdate() { _emptySteps |= kEmptyFixedUpdate; }
    virtual void OnDisable() {}
    // When the object or component goes, only if Awake ran.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

private:
    friend class ObjectWorld;
    bool _enabled = true;
    bool _awoken = false;
    bool _notified = false;  // OnEnable delivered, OnDisable not yet
    bool _started = false;
    bool _startQueued = false;
    // Slot in the world's list of every behaviour.
    int _listIndex = -1;
    // Creation order: the step lists (Update, LateUpdate, FixedUpdate) keep their live
    // behaviours sorted by it.
    std::uint64_t _order = 0;
    static constexpr std::uint8_t kEmptyUpdate = 1, kEmptyLateUpdate = 2, kEmptyFixedUpdate = 4;
    std::uint8_t _emptySteps = 0;  // steps found not overridden
    std::uint8_t _leftSteps = 0;   // steps whose list this behaviour left for good (same bits)
};

}  // namespace sc
