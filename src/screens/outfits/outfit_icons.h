#pragma once
// The plate pictures of the outfit screen, looked up by the plate's sprite name.
#include <map>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/sprite.h"

namespace sc {

class OutfitIcons : public Behaviour {
public:
    // Named by their picture's file name ("plates/icons/old_plate-1" is "old_plate-1").
    std::vector<Sprite> plates;
    Sprite lockedPlate;

    // A name missing here is a content error: it is logged once and the unknown plate shown.
    const Sprite& GetIcon(const std::string& name);
    const Sprite& GetLockedIcon() const { return lockedPlate; }

    static std::string NameOf(const Sprite& sprite);

protected:
    void Awake() override { BuildDictionary(); }

private:
    void BuildDictionary();
    std::map<std::string, Sprite> _dictionary;
    bool _built = false;
};

}  // namespace sc
