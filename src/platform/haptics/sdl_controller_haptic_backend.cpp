// Rumble on the first connected SDL game controller.
#include <SDL.h>

#include <algorithm>

#include "platform/haptics/haptics.h"

namespace sc {

namespace {

class ControllerHapticBackend : public HapticBackend {
public:
    ControllerHapticBackend() { SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); }
    ~ControllerHapticBackend() override {
        if (_pad) SDL_GameControllerClose(_pad);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    const char* Name() const override { return "controller"; }
    bool HasController() override { return Pad() != nullptr; }
    void Rumble(float low, float high, int milliseconds) override {
        if (SDL_GameController* pad = Pad())
            SDL_GameControllerRumble(pad, Uint16(std::clamp(low, 0.0f, 1.0f) * 0xffff),
                                     Uint16(std::clamp(high, 0.0f, 1.0f) * 0xffff),
                                     Uint32(std::max(0, milliseconds)));
    }

private:
    // Plugged in or pulled out at any time: look again whenever the one we hold is gone.
    SDL_GameController* Pad() {
        if (_pad && SDL_GameControllerGetAttached(_pad)) return _pad;
        if (_pad) SDL_GameControllerClose(_pad);
        _pad = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_IsGameController(i) && (_pad = SDL_GameControllerOpen(i))) break;
        return _pad;
    }
    SDL_GameController* _pad = nullptr;
};

}  // namespace

std::unique_ptr<HapticBackend> CreateControllerHapticBackend() {
    return std::make_unique<ControllerHapticBackend>();
}

}  // namespace sc
