// The simulated player's one move off the play screen: a completed place is left for the next,
// bought on the map, as a player would.
#include "app/headless/day_simulator.h"

#include <gtest/gtest.h>

#include "progression/progression_fixture.h"

namespace sc {
namespace {

using SimulatedPlayer = FreshPlayer;

TEST_F(SimulatedPlayer, LeavesACompletedPlaceForTheNextOneOnceItCanPayForIt) {
    Account& a = account();
    a.SetLevel(9);
    a.SetSoftCurrency(10'000'000);
    a.SetHardCurrency(10'000);
    DaySimulator::MoveOnWhenComplete(a);
    EXPECT_EQ(a.LocationId(), 0);  // not complete yet
    a.SetLevel(10);
    a.SetSoftCurrency(0);
    a.SetHardCurrency(0);
    DaySimulator::MoveOnWhenComplete(a);
    EXPECT_EQ(a.LocationId(), 0);  // no money for the next place
    a.SetSoftCurrency(10'000'000);
    a.SetHardCurrency(10'000);
    DaySimulator::MoveOnWhenComplete(a);
    EXPECT_EQ(a.LocationId(), 1);
    EXPECT_TRUE(data().GetLocationDataList()[1].isPurchased);
    EXPECT_EQ(a.Level(), 0);  // a fresh place
    // The last place has nowhere to go.
    a.SetLocationId(4);
    a.SetLevel(10);
    DaySimulator::MoveOnWhenComplete(a);
    EXPECT_EQ(a.LocationId(), 4);
}

}  // namespace
}  // namespace sc
