/*
 * Finds plate pictures by bare file name through a dictionary built from the plates list, with
 * lockedPlate as the fallback.
 */
#include "screens/outfits/outfit_icons.h"

#include <set>

#include "platform/core/log.h"

namespace sc {

std::string OutfitIcons::NameOf(const Sprite& sprite) {
    const std::string& art = sprite.artName;
    const size_t slash = art.rfind('/');
    return slash == std::string::npos ? art : art.substr(slash + 1);
}

void OutfitIcons::BuildDictionary() {
    _dictionary.clear();
    // If two pictures share a file name, the later one wins.
    for (const Sprite& s : plates) _dictionary[NameOf(s)] = s;
    _built = true;
}

const Sprite& OutfitIcons::GetIcon(const std::string& name) {
    if (!_built) BuildDictionary();
    auto it = _dictionary.find(name);
    if (it != _dictionary.end()) return it->second;
    // Static, so a missing name is logged once for all instances together.
    static std::set<std::string> reported;
    if (reported.insert(name).second) Log::Error("Outfit icon not found: " + name);
    return lockedPlate;
}

}  // namespace sc
