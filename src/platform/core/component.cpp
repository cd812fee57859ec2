/*
 * Gives components their owner's transform, name and tag, with null, empty or false as the answer
 * while there is no owner. Behaviours also register with ObjectWorld for their whole lifetime and
 * tell it when their enabled flag changes.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/object_world.h"

namespace sc {

namespace {
// The getters return references, so the fallback must outlive the call.
const std::string kEmpty;
}

Component::~Component() = default;

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }
const std::string& Component::name() const { return _gameObject ? _gameObject->name : kEmpty; }
const std::string& Component::tag() const { return _gameObject ? _gameObject->tag : kEmpty; }
bool Component::CompareTag(const std::string& t) const { return _gameObject && _gameObject->tag == t; }

Behaviour::Behaviour() { ObjectWorld::AddBehaviour(this); }
Behaviour::~Behaviour() { ObjectWorld::RemoveBehaviour(this); }

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    ObjectWorld::RefreshBehaviour(this);
}

}  // namespace sc
