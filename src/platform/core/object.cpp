/*
 * Ties an object's lifetime to ObjectWorld, which numbers and registers it on construction and
 * forgets it on destruction; lookups and destroy requests go there too.
 */
#include "platform/core/object.h"

#include "platform/core/object_world.h"

namespace sc {

Object::Object() : _instanceId(ObjectWorld::NextInstanceId()) { ObjectWorld::Register(this); }
Object::~Object() { ObjectWorld::Unregister(this); }

Object* Object::FindByInstanceID(int instanceId) { return ObjectWorld::Find(instanceId); }
void Object::Destroy(Object* obj) { ObjectWorld::RequestDestroy(obj); }
void Object::DestroyImmediate(Object* obj) { ObjectWorld::DestroyNow(obj); }

}  // namespace sc
