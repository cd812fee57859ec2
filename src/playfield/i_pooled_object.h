#pragma once
// Told by the object pool every time it hands an object out again: the place to put back the
// state a previous use left behind.
namespace sc {

class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    virtual void OnObjectSpawn() = 0;
};

}  // namespace sc
