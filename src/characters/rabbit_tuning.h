#pragma once
// The tuning of a customer rabbit: the ranges its looks and habits are drawn from when it is
// spawned, and the timings (in seconds) of its walk, poses and reactions. Changing one changes
// how every customer moves, so the values sit together here rather than in the code using them.

namespace sc::rabbit_tuning {

// Tuning of a customer, drawn or fixed when it is spawned.
constexpr int kOneArmIngredientsMin = 3, kOneArmIngredientsMax = 6;     // then both paws hold the plate
constexpr int kEyeSizeIngredientsMin = 8, kEyeSizeIngredientsMax = 13;  // the eyes grow up to this stack
constexpr float kSpeedMin = 3.5f, kSpeedMax = 4.0f;                     // world units a second
constexpr float kSnailSpeedFactor = 0.4f;
// Idle timers: first delay and interval ranges, in seconds.
constexpr float kHeadIdleFirstMin = 0.0f, kHeadIdleFirstMax = 1.0f, kHeadIdleEveryMin = 5.0f,
                kHeadIdleEveryMax = 10.0f;
constexpr float kFrontArmFirstMin = 1.0f, kFrontArmFirstMax = 5.0f, kFrontArmEveryMin = 7.0f,
                kFrontArmEveryMax = 20.0f;
constexpr float kBlinkFirstMin = 1.0f, kBlinkFirstMax = 3.0f, kBlinkEveryMin = 1.0f, kBlinkEveryMax = 3.0f;
// Arriving: the walk slows to this share of its speed over the last seconds, then slides on.
constexpr float kArrivalSlowShare = 0.6f;
constexpr float kArrivalSlowSeconds = 0.4f;
constexpr float kSlideSeconds = 0.35f;
constexpr float kExitStartSeconds = 0.45f;  // the eased start towards the exit
// Animation mixes, in seconds: the face (mouth, eyes) and the body (walk, arms).
constexpr float kFaceMix = 0.3f;
constexpr float kBodyMix = 0.4f;
// How long an excited or failed face holds before the default one returns.
constexpr float kReactionHold = 1.5f;
// Mixes into the idle pose after a walk: the body, then the arms holding the plate.
constexpr float kIdleBodyMix = 0.5f;
constexpr float kIdleArmsMix = 0.7f;
constexpr float kArmLevelMix = 0.75f;  // the plate arm moving to another height
constexpr float kExtraArmMix = 0.4f;   // a belly rub or a wave of the free paw
constexpr float kExtraArmFadeOut = 0.5f;
constexpr float kSecondArmMix = 0.2f;  // the free paw coming under the plate
constexpr float kSecondArmTimeScale = 1.2f;
constexpr float kSecondArmFadeOut = 0.3f;
constexpr float kSecondArmDelay = 0.3f;  // after the landing that made the stack too heavy
// The walk's phase in sixtieths of its cycle: in the second half the other foot leads.
constexpr float kWalkCycleSteps = 60.0f;
constexpr float kWalkSecondFootFrom = 30.0f;
constexpr float kBlinkFadeOut = 0.3f;
// The eyes grow with the stack: the eye-size pose's weight, up to a little past full, eased
// over this many seconds.
constexpr float kEyeSizeMax = 1.25f;
constexpr float kEyeSizeSeconds = 0.2f;
constexpr float kPlateSwingFadeOut = 0.3f;
// Looking about while idle: a head tilt, where the eyes look (one of twelve directions, 30
// degrees apart) and how far, and how long before the look returns, in seconds.
constexpr float kIdleHeadAngleMax = 0.5f;
constexpr int kIdleEyeDirections = 12;
constexpr float kIdleEyeDirectionStep = 30.0f;
constexpr float kIdleEyeReachMin = 0.3f, kIdleEyeReachMax = 0.7f;
constexpr float kIdleLookBackMin = 1.0f, kIdleLookBackMax = 3.0f;
// The top front pose has room for one paw only; the lowest back pose needs both.
constexpr int kTopFrontArmLevel = 4;
// Reactions to a tap: the face holds a little past its mouth animation; eyes and ears ease back.
constexpr float kReactionTail = 0.3f;
constexpr float kReactionEyesFadeOut = 0.5f;
constexpr float kReactionEarsFadeOut = 0.4f;
// Set before any tap or landing, so the first of either always reacts.
constexpr float kLongAgo = -100.0f;
// A landing: the body bumps, the arms give (at a drawn strength of 0.2 to 0.6), then both ease back.
constexpr float kPushBodyMix = 0.15f;
constexpr float kPushBodyTimeScale = 1.1f;
constexpr float kPushArmsMix = 0.25f;
constexpr float kPushArmsTimeScale = 1.2f;
constexpr int kPushArmsTenthsMin = 2, kPushArmsTenthsMax = 7;
constexpr float kPushFadeOutDelay = 0.5f, kPushFadeOut = 0.5f;
// The body bumps forward or back at even odds, never the same way twice running.
constexpr float kPushForwardChance = 0.5f;
constexpr int kPushSameWayMax = 1;
constexpr float kExitDelay = 0.7f;  // after the last landing, before turning to leave
// After the last landing the head looks back to rest over this many seconds.
constexpr float kLookBackAfterLastMin = 1.0f, kLookBackAfterLastMax = 2.5f;
// Footsteps far from the centre are quieter, down to this share.
constexpr float kFarStepVolume = 0.3f;

}  // namespace sc::rabbit_tuning
