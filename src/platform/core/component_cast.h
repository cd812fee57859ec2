#pragma once
// A dynamic_cast for components that remembers its answer per dynamic type. The standard cast
// walks the class tree and compares type names as strings at every miss; looking up a component
// kind on every object of every frame (the draw walks, the layout passes, the pointer tests)
// made those string compares a large share of a frame. For one most-derived type the cast to a
// given base either always fails or always moves the pointer by the same amount, so that
// answer is kept in a table per target kind. Main thread only, as all game objects are.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <unordered_map>

namespace sc {

template <class T, class From>
T* ComponentCast(From* from) {
    if (!from) return nullptr;
    static std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    // No base sits that far from its object, on 32-bit targets (the browser build) as on 64-bit.
    static constexpr std::ptrdiff_t kNot = std::numeric_limits<std::ptrdiff_t>::min();
    // In front of the table, the last answers by a hash of the type's address: a walk asks about
    // the same few kinds over and over.
    struct Recent {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    static Recent recent[32];
    const std::type_info* type = &typeid(*from);
    Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 59];
    if (slot.type != type) {
        auto it = offsets.find(type);
        if (it == offsets.end()) {
            T* t = dynamic_cast<T*>(from);
            const std::ptrdiff_t offset =
                t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(from) : kNot;
            it = offsets.emplace(type, offset).first;
        }
        slot = {type, it->second};
    }
    if (slot.offset == kNot) return nullptr;
    return reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const char*>(from)) + slot.offset);
}

}  // namespace sc
