#pragma once
// Named feedback cues. Every part of the game asks for a cue by name and never touches sound or
// vibration itself. Until the sound layer is plugged in, a cue only reaches the listener (if any),
// which lets tests and tools see which cues fired.
#include <functional>
#include <string>

namespace sc {

class HapticAndSoundManager {
public:
    using CueListener = std::function<void(const std::string& cue)>;
    static void SetCueListener(CueListener listener) { Listener() = std::move(listener); }

    static void PriceButton() { Raise("PriceButton"); }
    static void OutfitItemUnlock() { Raise("OutfitItemUnlock"); }
    static void LocationViewUnlock() { Raise("LocationViewUnlock"); }
    static void LocationViewTransition() { Raise("LocationViewTransition"); }
    static void ChestUnlock() { Raise("ChestUnlock"); }
    static void Counter() { Raise("Counter"); }
    static void CollectableParticle() { Raise("CollectableParticle"); }
    static void SliderPointerDown() { Raise("SliderPointerDown"); }
    static void SliderPointerUp() { Raise("SliderPointerUp"); }
    static void PlainButton() { Raise("PlainButton"); }
    static void UsualButton() { Raise("UsualButton"); }
    static void CheckBox() { Raise("CheckBox"); }

private:
    static CueListener& Listener() {
        static CueListener listener;
        return listener;
    }
    static void Raise(const char* cue) {
        if (Listener()) Listener()(cue);
    }
};

}  // namespace sc
