#pragma once
// The quest, outfit, map and achievement screens' tests start the game as every screen test
// does.
#include "app/screens/screens_fixture.h"

namespace sc {

class ProgressionScreens : public ScreensFixture {};

}  // namespace sc
