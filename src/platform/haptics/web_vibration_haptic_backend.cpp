// The browser build's vibration: the page's navigator.vibrate where the browser has it
// (phones), held for each segment that has any strength.
#include <emscripten.h>

#include "platform/haptics/haptics.h"

namespace sc {

namespace {

class VibrationBackend : public HapticBackend {
public:
    const char* Name() const override { return "vibration"; }
    // The blocks are JavaScript, which the C++ formatter would break.
    // clang-format off
    bool HasController() override {
        return EM_ASM_INT({ return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0; }) != 0;
    }
    void Rumble(float low, float high, int milliseconds) override {
        // Browsers take no strength, only a length: a segment below a quarter is felt as none.
        const int ms = (low >= 0.25f || high >= 0.25f) ? milliseconds : 0;
        EM_ASM({ try { navigator.vibrate($0); } catch (e) {} }, ms);
    }
    // clang-format on
};

}  // namespace

std::unique_ptr<HapticBackend> CreateControllerHapticBackend() {
    return std::make_unique<VibrationBackend>();
}

}  // namespace sc
