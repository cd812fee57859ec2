// Every test runs without a display, a sound card or a controller, however it is started
// (ctest, the runner by hand, a debugger). A driver chosen in the environment still wins.
#include <cstdlib>

namespace {
const bool kHeadless = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace
