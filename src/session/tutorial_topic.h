#pragma once
// Which tutorial page a customer opens by itself: the first page not shown yet, when what it
// explains is part of this customer's recipe or of the day (the basics always; the huge burger on
// its day; each cloud kind when one of the recipe's clouds asks it; the switching looks when the
// day's features have them).
#include <vector>

#include "session/cloud_requirement.h"
#include "session/game_settings.h"

namespace sc {

// The topic (0..7) to show now, or -1; `shown` holds a flag per topic in order.
int TutorialTopicToShow(const std::vector<bool>& shown, const GameSettings& settings,
                        const CloudRequirementList& requirements);

}  // namespace sc
