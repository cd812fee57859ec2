#pragma once
// "RabbitTest": the rabbit bench in front of the burger diner. Three rabbits (one on a snail)
// stand side by side and do everything at once; left alone, the bench runs a tour (walking,
// landings, taps, the arm poses, a belly rub, then each leaves with its own verdict), then two
// customers come as in a day (walking in with a plate, a burger dropping onto it layer by
// layer, the first leaving with a perfect dish while the second comes in, the second throwing
// a failed one away), and the bench comes back. The keys drive it by hand:
//   Space      walk / stand
//   Up, Down   arm pose up or down
//   Right      a landing             Left   the front-arm emotion
//   Enter      the next tap reaction (excited, super excited, failed)
//   Tab        leave with a verdict  Backspace   a fresh visit
//   Z          the two customers
namespace sc {

void BuildRabbitTestScene();

// Seconds into the tour at which it does something new (for screenshots and tests).
namespace rabbit_test_tour {
inline constexpr float kWalk = 1.0f, kStand = 3.5f, kLandings = 4.0f, kTaps = 6.5f, kArms = 10.5f,
                       kLeave = 13.0f, kCustomers = 17.0f;
}

}  // namespace sc
