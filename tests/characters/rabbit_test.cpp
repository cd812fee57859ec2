// The rabbit chef: what a visit draws, what each tap and each finished dish plays on which
// track, walking in the stated time, landings and the exit that waits for the last one, and a
// pooled rabbit coming back with nothing left over from its previous visit.
#include "characters/rabbit.h"

#include "characters/rabbit_fixture.h"
#include "characters/rabbit_skeleton_names.h"
#include "characters/snail_skin_controller.h"
#include "platform/core/timers.h"
#include "playfield/emoji_particles.h"
#include "playfield/foot_step_particle_system.h"

namespace sc {
namespace {

namespace r = skeletons::rabbit;
using Reaction = Rabbit::InputActionReaction;

// These subclasses add nothing to the fixture; they exist so that tests are grouped and reported
// under separate suite names. Each test still gets the fixture's SetUp, which resets the engine,
// seeds Random with 2024 and calls OnFirstAwake(5, false). A test that needs another level or a
// boss has to call OnFirstAwake itself before it spawns.
class RabbitSpawn : public RabbitFixture {};
class RabbitTaps : public RabbitFixture {};
class RabbitExit : public RabbitFixture {};
class RabbitWalk : public RabbitFixture {};
class RabbitLandings : public RabbitFixture {};
class RabbitPool : public RabbitFixture {};

// Poses are drawn at random on each visit, so the loop checks rules that must hold for any draw
// instead of exact values. One rabbit per case is respawned in place 40 times, which also shows
// that OnObjectSpawn alone redraws everything. The fixed seed keeps the sequence of draws the same
// from run to run.
TEST_F(RabbitSpawn, ArmsFollowTheirRules) {
    struct Case {
        const char* name;
        bool tutorial, boss;
    };
    for (Case c : {Case{"usual", false, false}, Case{"tutorial", true, false}, Case{"boss", false, true}}) {
        GlobalSettings::IS_TUTORIAL_MODE_ON = c.tutorial;
        Rabbit::OnFirstAwake(4, c.boss);
        // Spawn already calls OnObjectSpawn once, so the first pass of the loop below is this
        // rabbit's second visit. The tutorial flag and OnFirstAwake are set beforehand so that the
        // first visit is drawn under the case's rules too.
        Rabbit* rabbit = Spawn();
        std::set<std::string> seen;
        for (int visit = 0; visit < 40; ++visit) {
            rabbit->OnObjectSpawn();
            const auto pos = rabbit->GetArmPosition();
            const int level = rabbit->ArmLevelIndex();
            seen.insert(rabbit->GetArmsAnimationName(true));
            SCOPED_TRACE(std::string(c.name) + " visit " + std::to_string(visit));
            if (c.tutorial) {
                EXPECT_EQ(pos, Rabbit::ArmPosition::Front);
                EXPECT_EQ(level, 0);
                EXPECT_FALSE(rabbit->IsUsingBothArms());
            }
            // These two checks work in one direction: a low back pose needs both arms, and the
            // last of the five front poses needs one. Other poses may use either, so nothing is
            // asserted about them here.
            if (pos == Rabbit::ArmPosition::Back && level == 0) {
                EXPECT_TRUE(rabbit->IsUsingBothArms());
            }
            if (pos == Rabbit::ArmPosition::Front && level == 4) {
                EXPECT_FALSE(rabbit->IsUsingBothArms());
            }
            // Snail riders hold the plate in front, walk at 0.4 of the speed and idle on the snail.
            EXPECT_EQ(rabbit->IsSnailEnabled(), c.boss);
            if (c.boss) {
                EXPECT_EQ(pos, Rabbit::ArmPosition::Front);
                EXPECT_EQ(rabbit->GetMovementBodyState(), Rabbit::BodyState::Riding);
                // The bounds are 0.4 of 3.5 and 0.4 of 4, which gives 1.4 and 1.6. The 1e-5
                // absorbs float rounding when a draw falls on the edge of the range.
                EXPECT_GE(rabbit->MovementSpeed(), 1.4f - 1e-5f);
                EXPECT_LE(rabbit->MovementSpeed(), 1.6f + 1e-5f);
                EXPECT_EQ(On(rabbit, Rabbit::BODY_TRACK), r::kBodyIdleSnail);
                // An empty track means a visible snail here: the snail is hidden by a
                // kSnailDisabled animation playing on this track, as the branch for rabbits on
                // foot checks.
                EXPECT_EQ(On(rabbit, Rabbit::SNAIL_VISIBILITY_TRACK), "");
                // Dividing by 4 and multiplying by 4 gives the speed back, so a rider moving at
                // 1.5 has a walk track time scale of 1.5. EXPECT_FLOAT_EQ tolerates the rounding
                // of the two steps.
                EXPECT_FLOAT_EQ(rabbit->GetWalkTrackTimeScale(), rabbit->MovementSpeed() / 4 * 4);
            } else {
                EXPECT_NE(rabbit->GetMovementBodyState(), Rabbit::BodyState::Riding);
                EXPECT_GE(rabbit->MovementSpeed(), 3.5f - 1e-5f);
                EXPECT_EQ(On(rabbit, Rabbit::SNAIL_VISIBILITY_TRACK), r::kSnailDisabled);
                EXPECT_EQ(On(rabbit, Rabbit::BODY_TRACK), r::BodyIdle(1));
            }
            // The movement state is how the rabbit will travel once it sets off, while the body
            // state is what it does now. A freshly spawned rabbit is Idle even when its movement
            // state is Riding.
            EXPECT_EQ(rabbit->GetBodyState(), Rabbit::BodyState::Idle);
            EXPECT_EQ(On(rabbit, Rabbit::PLATE_TRACK), r::kPlateSwingEasy);
            EXPECT_EQ(On(rabbit, Rabbit::MOUTH_TRACK), r::kMouthDefault);
            EXPECT_EQ(On(rabbit, Rabbit::EYES_SIZE_TRACK), r::kEyeSize);
            // Both limits are checked after every respawn because they belong to the visit. The
            // first decides when a landing brings up the second arm; the second is the stack
            // height that the eye size is measured against.
            EXPECT_GE(rabbit->MaxIngredientCountForUsingOneArm(), 3);
            EXPECT_LE(rabbit->MaxIngredientCountForUsingOneArm(), 5);
            EXPECT_GE(rabbit->MaxIngredientCountForEyeSize(), 8);
            EXPECT_LE(rabbit->MaxIngredientCountForEyeSize(), 12);
        }
        // The tutorial pins the pose to front, level 0 and one arm, and the boss is held to the
        // front, so variety is demanded of the usual case alone.
        if (!c.tutorial && !c.boss) {
            EXPECT_GE(seen.size(), 5u) << "arm poses vary between visits";
        }
    }
}

// The table gives the contents of the shared queue, not a single draw. Level 2 reads {9, 3, 0, 0,
// 0}: nine entries of fatness 0 and three of fatness 1. From level 2 up an ordinary row adds up to
// 12 entries, levels 0 and 1 hold a single 0, and a boss queue holds one value, so its fatness is
// fixed for the fight.
TEST_F(RabbitSpawn, FatnessByLevelAndASharedOneInBossFights) {
    struct Case {
        int level;
        bool boss;
        std::vector<int> counts;  // how many of fatness 0..4 the queue holds
    };
    for (const Case& c : std::vector<Case>{{0, false, {1, 0, 0, 0, 0}},
                                           {1, false, {1, 0, 0, 0, 0}},
                                           {2, false, {9, 3, 0, 0, 0}},
                                           {3, false, {3, 9, 0, 0, 0}},
                                           {4, false, {3, 6, 3, 0, 0}},
                                           {5, false, {2, 4, 6, 0, 0}},
                                           {6, false, {0, 2, 8, 2, 0}},
                                           {7, false, {0, 1, 5, 6, 0}},
                                           {8, false, {0, 0, 5, 6, 1}},
                                           {9, false, {0, 0, 3, 6, 3}},
                                           {10, false, {0, 0, 3, 6, 3}},
                                           {0, true, {0, 1, 0, 0, 0}},
                                           {5, true, {0, 0, 0, 1, 0}},
                                           {10, true, {0, 0, 0, 0, 1}}}) {
        Rabbit::OnFirstAwake(c.level, c.boss);
        std::vector<int> counts(5, 0);
        // Only the amounts matter, not the order in the queue. Each value is used as an index into
        // a vector of five, so the queue must hold values from 0 to 4.
        for (int f : Rabbit::FatnessQueue().Items()) ++counts[static_cast<size_t>(f)];
        EXPECT_EQ(counts, c.counts) << "level " << c.level << (c.boss ? " boss" : "");
    }
    // Every visit wears the skin of the fatness it drew.
    Rabbit::OnFirstAwake(9, false);
    // The table loop ended on the boss queue of level 10, so the queue has to be rebuilt before
    // this spawn draws from it. At level 9 it holds three 2s, six 3s and three 4s, which is why no
    // visit may come out below 2.
    Rabbit* rabbit = Spawn();
    for (int i = 0; i < 10; ++i) {
        rabbit->OnObjectSpawn();
        ASSERT_NE(rabbit->skeletonAnimation->skeleton()->GetSkin(), nullptr);
        EXPECT_EQ(rabbit->skeletonAnimation->skeleton()->GetSkin()->Name(),
                  r::BodySkin(rabbit->FatnessLevel()));
        EXPECT_GE(rabbit->FatnessLevel(), 2);
    }
}

TEST_F(RabbitSpawn, PlatesAndSnailsComeFromTheirQueues) {
    // Without a catalogue the queue is empty and every rabbit carries the plate with id 10.
    Rabbit* rabbit = Spawn();
    ASSERT_NE(rabbit->PlateSkin(), nullptr);
    EXPECT_EQ(rabbit->PlateSkin()->id, OutfitData::FALLBACK_PLATE_ID);
    const Slot* plateSlot = rabbit->skeletonAnimation->skeleton()->FindSlot(r::kSlotPlate);
    ASSERT_NE(plateSlot->GetAttachment(), nullptr);
    EXPECT_EQ(plateSlot->GetAttachment()->name, rabbit->PlateSkin()->skeletonName);

    Rabbit::OnFirstAwake(3, true);
    // The skeleton pointer is fetched once and read after each respawn, so the loop relies on
    // OnObjectSpawn dressing the existing skeleton and not replacing it. The rabbit was first
    // spawned as an ordinary one and becomes a snail rider at its next OnObjectSpawn.
    Skeleton* sk = rabbit->skeletonAnimation->skeleton();
    std::set<std::string> shells;
    for (int i = 0; i < 12; ++i) {
        rabbit->OnObjectSpawn();
        const std::string body = sk->FindSlot(r::kSlotSnailBody)->GetAttachment()->name;
        const std::string shell = sk->FindSlot(r::kSlotSnailShell)->GetAttachment()->name;
        shells.insert(shell);
        EXPECT_TRUE(body == r::SnailBodyAttachment(1) || body == r::SnailBodyAttachment(2)) << body;
        // Shell 1 never goes with body 1 (the queue is drawn again).
        EXPECT_FALSE(body == r::SnailBodyAttachment(1) && shell == r::SnailShellAttachment(1));
        // The tentacles must match the body. The last character of the body's attachment name is
        // taken as its number: a name ending in '2' gives '2' - '0' = 2 and so tentacle attachment
        // 2. This works for single digits, which is enough for the two bodies accepted above.
        EXPECT_EQ(sk->FindSlot(r::SnailTentacleSlot(3))->GetAttachment()->name,
                  r::SnailTentacleAttachment(body.back() - '0'));
        EXPECT_FLOAT_EQ(sk->FindSlot(r::kSlotSnailShellPattern)->color.a, SnailSkinController::PATTERN_ALPHA);
    }
    // With one pairing of shell and body ruled out, a queue that kept handing out the same shell
    // would still pass the checks inside the loop. This one makes sure the shells do change
    // between visits.
    EXPECT_GE(shells.size(), 2u);
}

// Which tap reaction plays what, on which track, and the gate it sets.
TEST_F(RabbitTaps, EachReactionPlaysItsFace) {
    // A null cue means that neither of the two reaction cues may sound. For the sets, an empty one
    // asks for the untouched state, while a filled one lists every animation the random choice may
    // land on.
    struct Case {
        Reaction reaction;
        std::set<std::string> mouths;  // empty: the mouth keeps its default
        std::set<std::string> eyes;    // empty: track 12 untouched
        std::string ears;              // "" : track 14 untouched
        const char* cue;
    };
    // The default eyes are in the list, but an empty track is not: On returns "" for it, which the
    // set does not contain. A failed tap therefore has to put some expression on the eyes track.
    const std::set<std::string> failEyes =
        Prefixed("eye/", {"default", "sad", "angry", "suspicious", "shocked", "frustrated", "relaxed"});
    for (const Case& c :
         std::vector<Case>{{Reaction::Simple, {}, {}, "", nullptr},
                           {Reaction::Excited, {"head/mouth_excited"}, {}, "", nullptr},
                           {Reaction::SuperExcited,
                            {"head/mouth_super_excited"},
                            Prefixed("eye/", {"default", "shocked"}),
                            "head/ears_excited",
                            "RabbitSuccessReaction"},
                           {Reaction::Fail, Prefixed("head/mouth_", {"serious", "omg", "sad"}), failEyes, "",
                            "RabbitFailReaction"}}) {
        // Six rounds give the random choices a chance to show a wrong one. Each round uses a new
        // rabbit, because a reaction still running on the old one would close the gate and silence
        // the next tap. The cues are cleared after the first frame, so that what is counted comes
        // from the tap.
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE("reaction " + std::to_string(static_cast<int>(c.reaction)) + " round " +
                         std::to_string(round));
            Rabbit* rabbit = Spawn();
            Frames(1);
            cues.clear();
            rabbit->OnInputAction(nullptr, c.reaction);
            const std::string mouth = On(rabbit, Rabbit::MOUTH_TRACK);
            if (c.mouths.empty()) {
                EXPECT_EQ(mouth, r::kMouthDefault);
            } else {
                EXPECT_TRUE(c.mouths.count(mouth)) << mouth;
                // Back to the default mouth 1.5 s later.
                auto e = Entry(rabbit, Rabbit::MOUTH_TRACK);
                ASSERT_NE(e->Next(), nullptr);
                EXPECT_EQ(e->Next()->AnimationName(), r::kMouthDefault);
                EXPECT_FLOAT_EQ(e->Next()->delay, 1.5f);
                EXPECT_FLOAT_EQ(e->mixDuration, 0.3f);
            }
            const std::string eyes = On(rabbit, Rabbit::EYES_TRACK);
            if (c.eyes.empty()) {
                EXPECT_EQ(eyes, "");
            } else
                EXPECT_TRUE(c.eyes.count(eyes)) << eyes;
            EXPECT_EQ(On(rabbit, Rabbit::EARS_TRACK), c.ears);
            // The sum is checked first so that the wrong cue cannot slip in beside the right one.
            // A failed tap must give a total of 1 and a count of 1 for its own cue, which leaves 0
            // for the success cue.
            EXPECT_EQ(CueCount("RabbitSuccessReaction") + CueCount("RabbitFailReaction"), c.cue ? 1 : 0);
            if (c.cue) {
                EXPECT_EQ(CueCount(c.cue), 1);
            }
            Object::Destroy(rabbit->gameObject());
            Frames(1);
        }
    }
}

// The gate is the time during which further reactions are swallowed. Its length is first read from
// RunOnActionReactionAnimation, then a new visit is started so that the real taps begin with the
// gate open. Excited suits this because it has a single mouth animation, so the measured length
// also holds for the second visit.
TEST_F(RabbitTaps, ReactionsInsideTheGatePlayNothingButTheEyesStillFollow) {
    Rabbit* rabbit = Spawn();
    Frames(1);
    EXPECT_FLOAT_EQ(rabbit->RunOnActionReactionAnimation(Reaction::Simple), 0);
    const float gate = rabbit->RunOnActionReactionAnimation(Reaction::Excited);
    // The mouth's length plus 0.3 s.
    EXPECT_NEAR(gate, Entry(rabbit, Rabbit::MOUTH_TRACK)->AnimationEnd() + 0.3f, 1e-5);

    rabbit->OnObjectSpawn();
    Frames(1);
    rabbit->OnInputAction(nullptr, Reaction::Excited);
    auto first = Entry(rabbit, Rabbit::MOUTH_TRACK);
    // The second tap falls at 0.5 of the gate and the third at 1.1. The third would come only 0.6
    // of a gate after the second, so its cue also shows that a swallowed tap does not start the
    // gate again.
    Seconds(gate * 0.5f);
    Ingredient* ingredient = MakeIngredient();
    GameObject* flying = ingredient->gameObject();
    rabbit->OnInputAction(ingredient, Reaction::Fail);
    EXPECT_EQ(CueCount("RabbitFailReaction"), 0);
    // Following the ingredient is separate from the reaction: the target is set at once although
    // the face is suppressed, and the idle movement of head and eyes is held off so that it does
    // not compete with the target.
    EXPECT_EQ(rabbit->boneController->EyeTarget.Get(), flying->transform());
    EXPECT_FALSE(rabbit->isBoneControllerIdleAnimationAllowed);
    Seconds(gate * 0.6f);
    rabbit->OnInputAction(nullptr, Reaction::Fail);
    EXPECT_EQ(CueCount("RabbitFailReaction"), 1);
    (void)first;
}

TEST_F(RabbitTaps, ARunOfSuperExcitedTapsCheersOnceAtItsStart) {
    Rabbit* rabbit = Spawn();
    Frames(1);
    // The cue is tied to the change into SuperExcited. The first tap cheers, the second and third
    // repeat the previous reaction and stay silent, Excited breaks the run, and the last tap
    // cheers again, which makes 2.
    for (Reaction reaction : {Reaction::SuperExcited, Reaction::SuperExcited, Reaction::SuperExcited,
                              Reaction::Excited, Reaction::SuperExcited}) {
        rabbit->OnInputAction(nullptr, reaction);
        Seconds(1.5f);  // past every gate
    }
    EXPECT_EQ(CueCount("RabbitSuccessReaction"), 2);
}

// Which finished dish plays what; a failed one with something on the plate is thrown away.
TEST_F(RabbitExit, EachVerdictPlaysItsFaceAndFailedDishesFly) {
    struct Case {
        bool failed;
        int failCount, ingredients;
        std::set<std::string> mouths, eyes, ears;  // eyes, ears empty: left as they were
        bool thrown;
    };
    const std::set<std::string> ears = Prefixed("head/ears_", {"sad", "excited"});
    // The last two rows differ just in the number of layers, so they isolate the rule for
    // throwing: the same verdict with an empty plate leaves nothing to throw. The second row
    // includes the default mouth, which matters for the check made before the reaction starts.
    const std::vector<Case> cases = {
        {false, 0, 2, Prefixed("head/mouth_", {"glad", "excited"}), Prefixed("eye/", {"shocked", "default"}),
         ears, false},
        {false, 2, 2, Prefixed("head/mouth_", {"default", "serious", "glad"}), {}, {}, false},
        {true, 3, 0, Prefixed("head/mouth_", {"serious", "omg", "sad"}),
         Prefixed("eye/", {"sad", "angry", "suspicious", "shocked", "frustrated", "relaxed"}), ears, false},
        {true, 3, 3, Prefixed("head/mouth_", {"serious", "omg", "sad"}),
         Prefixed("eye/", {"sad", "angry", "suspicious", "shocked", "frustrated", "relaxed"}), ears, true},
    };
    std::set<std::string> throws;
    for (const Case& c : cases) {
        for (int round = 0; round < 8; ++round) {
            SCOPED_TRACE(std::string(c.failed ? "failed" : "served") + " with " +
                         std::to_string(c.failCount) + " fails, " + std::to_string(c.ingredients) +
                         " layers, round " + std::to_string(round));
            Rabbit* rabbit = Spawn();
            Frames(1);
            for (int i = 0; i < c.ingredients; ++i) {
                rabbit->OnIngredientTouchdown(nullptr);
                // Landings are 0.4 s apart to stay clear of the 0.3 s in which another landing
                // does not bump again.
                Seconds(0.4f);
            }
            Seconds(3);  // bumps and faces settle
            rabbit->RunPrepareForExitAnimation(c.failed, c.failCount);
            // Nothing was falling: the reaction starts after 1 s.
            Seconds(0.95f);
            // The checks at 0.95 s and 1.05 s bracket the start at 1 s. Before it the mouth must
            // not show one of the expected faces yet. When the default mouth is itself an expected
            // face, the two moments cannot be told apart, so the condition passes.
            EXPECT_TRUE(c.mouths.count(On(rabbit, Rabbit::MOUTH_TRACK)) == 0 ||
                        c.mouths.count(r::kMouthDefault));
            Seconds(0.1f);
            EXPECT_TRUE(c.mouths.count(On(rabbit, Rabbit::MOUTH_TRACK))) << On(rabbit, Rabbit::MOUTH_TRACK);
            // The faces over its head: sad, plain or happy by the verdict.
            const char* face = c.failed          ? "ui/face_sad"
                               : c.failCount > 0 ? "ui/face_normal"
                                                 : "ui/face_happy";
            EXPECT_EQ(rabbit->emojiParticles->particles->main().texture, face);
            EXPECT_TRUE(rabbit->emojiParticles->particles->isPlaying());
            if (c.eyes.empty()) {
                EXPECT_EQ(On(rabbit, Rabbit::EYES_TRACK), "");
            } else
                EXPECT_TRUE(c.eyes.count(On(rabbit, Rabbit::EYES_TRACK))) << On(rabbit, Rabbit::EYES_TRACK);
            if (c.ears.empty()) {
                EXPECT_EQ(On(rabbit, Rabbit::EARS_TRACK), "");
            } else
                EXPECT_TRUE(c.ears.count(On(rabbit, Rabbit::EARS_TRACK))) << On(rabbit, Rabbit::EARS_TRACK);
            // A crying rabbit is a sad-eyed one.
            if (On(rabbit, Rabbit::CRY_TRACK) == r::kEyeCry) {
                EXPECT_EQ(On(rabbit, Rabbit::EYES_TRACK), r::Eye("sad"));
            }

            // A throw takes one of two forms. The arm throw is the current animation on the back
            // arms track, while the whole-body throw is looked for as the entry queued behind the
            // current one on its own track. A match of rfind at position 0 means that the name
            // starts with that prefix.
            const std::string arms = On(rabbit, Rabbit::ARMS_BACK_TRACK);
            auto custom = Entry(rabbit, Rabbit::THROW_TRACK);
            const std::string customName = custom && custom->Next() ? custom->Next()->AnimationName() : "";
            const bool armThrow = arms.rfind("arms/throw/", 0) == 0;
            const bool customThrow = customName.rfind("throw/", 0) == 0;
            EXPECT_EQ(armThrow || customThrow, c.thrown) << arms << " / " << customName;
            EXPECT_FALSE(armThrow && customThrow);
            if (armThrow) {
                EXPECT_EQ(arms, r::ArmsThrow(rabbit->GetArmPosition() == Rabbit::ArmPosition::Back));
                throws.insert("arms");
            }
            if (customThrow) {
                // The whole-body throw has to suit the way the plate is held: from behind there is
                // just throw/2, from the front either throw/1 or throw/3.
                if (rabbit->GetArmPosition() == Rabbit::ArmPosition::Back) {
                    EXPECT_EQ(customName, "throw/2");
                } else
                    EXPECT_TRUE(customName == "throw/1" || customName == "throw/3") << customName;
                throws.insert(customName);
            }
            // Then it walks off: after the reaction it leaves towards its exit, rising and shrinking.
            Seconds(4);
            // A rabbit that has already reached its exit is Idle with no walk tween left, so
            // either state is accepted. Size and height are compared loosely, since the distance
            // walked by now depends on the speed drawn.
            EXPECT_TRUE(rabbit->WalkTween().IsActive() || rabbit->GetBodyState() == Rabbit::BodyState::Idle);
            EXPECT_LT(std::fabs(rabbit->transform()->localScale().y), 0.95f);
            EXPECT_GT(rabbit->transform()->position().y, 0.3f);
            Object::Destroy(rabbit->gameObject());
            Frames(1);
        }
    }
    EXPECT_TRUE(throws.count("arms"));
    // The eight rounds of the last row must show the arm throw and at least one whole-body throw.
    // The draws follow from the seed, so extra random calls earlier in the test can change which
    // throws come up.
    EXPECT_GE(throws.size(), 2u);
}

// With an ingredient in the air the expected start is 0.5 + 0.4545 + 0.5 + 0.7, about 2.15 s after
// the recipe ends, against 1 s with nothing falling. The landing is made by hand at frame 30,
// which is 0.5 s at 60 frames a second.
TEST_F(RabbitExit, TheExitWaitsForTheLastFallingIngredientAndItsBump) {
    struct Case {
        bool falling;
        float expectedStart;  // seconds from the end of the recipe to the reaction
    };
    // Landing at 0.5 s: the bump (time scale 1.1) fades out from 0.5/1.1 s to 0.5 s after that,
    // then 0.7 s more.
    for (Case c : {Case{false, 1.0f}, Case{true, 0.5f + 0.5f / 1.1f + 0.5f + 0.7f}}) {
        SCOPED_TRACE(c.falling ? "an ingredient still falling" : "nothing falling");
        Rabbit* rabbit = Spawn();
        Frames(1);
        Ingredient* ingredient = MakeIngredient();
        // The tap is what tells the rabbit that an ingredient is on its way. In the other case the
        // object exists too, but the rabbit has not heard of it and has nothing to wait for.
        if (c.falling) rabbit->OnInputAction(ingredient, Reaction::Simple);
        Seconds(2);
        const float end = Time::time();
        rabbit->RunPrepareForExitAnimation(false, 0);
        // The flag is raised when the exit is put off until a landing. With nothing falling it
        // stays false, although the reaction is already on its way.
        EXPECT_EQ(rabbit->IsAllowedToExit(), c.falling);
        float started = -1;
        // The mouth serves as the signal for the start: a dish served without fails plays glad or
        // excited, both different from the default. The search gives up after 240 frames, or 4 s,
        // and then started stays at -1 and the check below fails.
        for (int frame = 0; frame < 240 && started < 0; ++frame) {
            if (c.falling && frame == 30) rabbit->OnIngredientTouchdown(ingredient);
            Frames(1);
            if (On(rabbit, Rabbit::MOUTH_TRACK) != r::kMouthDefault) started = Time::time() - end;
        }
        EXPECT_NEAR(started, c.expectedStart, 0.05f);
        Object::Destroy(rabbit->gameObject());
        Frames(1);
    }
}

TEST_F(RabbitWalk, WalksToItsExitInTheStatedTime) {
    for (int round = 0; round < 4; ++round) {
        Rabbit* rabbit = Spawn(-12);
        // The exit is the same point the walk is sent to, and reaching it is what should report
        // the rabbit through ReadyToBeDestroyed.
        rabbit->exitPoint = {12, 0, 0};
        Frames(1);
        const float speed = rabbit->MovementSpeed();
        Rabbit* arrived = nullptr;
        float arrivedAt = -1;
        // The listener holds references to variables of this round, so it is removed at the end of
        // the round. Left in place, it would write to variables that no longer exist when the next
        // rabbit arrives.
        Rabbit::ReadyToBeDestroyed.Add(this, [&](Rabbit* rb) {
            arrived = rb;
            arrivedAt = Time::time();
        });
        const float start = Time::time();
        rabbit->SafeMoveToX(12, false);
        Frames(3);  // two frame ends pass before it sets off
        EXPECT_EQ(rabbit->MovementDirection(), 1);
        EXPECT_LT(rabbit->transform()->localScale().x, 0);  // mirrored to face right
        EXPECT_EQ(rabbit->GetBodyState(), rabbit->GetMovementBodyState());
        EXPECT_NEAR(Entry(rabbit, Rabbit::BODY_TRACK)->timeScale, rabbit->GetWalkTrackTimeScale(), 1e-5);
        // The walk aims short of the exit to leave room for the final slide. At speed 4 that is 4
        // * 0.6 * 0.35 * 0.5 = 0.42, so the target is 11.58 and the way from -12 takes 23.58 / 4 =
        // 5.895 s.
        const float to = 12 - speed * 0.6f * 0.35f * 0.5f;
        const float duration = (to + 12) / speed;
        Seconds(duration * 0.5f);
        // Halfway along, the slowing has not begun and the position grows linearly with time. The
        // two frames before it sets off are taken out of the elapsed time.
        EXPECT_NEAR(rabbit->transform()->position().x, -12 + speed * (Time::time() - start - 2.0f / 60),
                    0.1f);
        Seconds(duration);
        EXPECT_EQ(rabbit->GetBodyState(), Rabbit::BodyState::Idle);
        EXPECT_EQ(arrived, rabbit);
        // The walk slows for its last 0.4 s, so it completes a little later than its duration.
        EXPECT_NEAR(arrivedAt - start, 2.0f / 60 + duration + 0.35f, 0.06f);
        // It stopped early by about the length of its slide.
        EXPECT_NEAR(rabbit->transform()->position().x, 12, 0.25f);
        Rabbit::ReadyToBeDestroyed.Remove(this);
        Object::Destroy(rabbit->gameObject());
        Frames(1);
    }
}

TEST_F(RabbitWalk, StepsRaiseTheirCuesAndLeaveDust) {
    std::set<std::string> steps;
    // Seven rounds on foot and a last one on the snail. The seven have to bring up both a walker
    // and a jumper, because all three step cues are required at the end.
    for (int round = 0; round < 8; ++round) {
        Rabbit::OnFirstAwake(2, round == 7);
        Rabbit* rabbit = Spawn(-6);
        rabbit->exitPoint = {6, 0, 0};
        Frames(1);
        cues.clear();
        rabbit->RunMovementAnimation();
        int dust = 0;
        for (int frame = 0; frame < 150; ++frame) {
            Frames(1);
            // The highest count over the 150 frames is kept, since dust fades and a single reading
            // at the end could find none.
            dust = std::max(dust, rabbit->frontFootStepParticles->dust->particleCount() +
                                      rabbit->backFootStepParticles->dust->particleCount());
        }
        const char* expected = rabbit->IsSnailEnabled() ? "SnailWalk"
                               : rabbit->GetMovementBodyState() == Rabbit::BodyState::Jumping
                                   ? "RabbitJumpFootstep"
                                   : "RabbitWalkFootstep";
        EXPECT_GE(CueCount(expected), 1) << expected;
        // Walkers and jumpers leave dust; the snail only slides.
        EXPECT_EQ(dust > 0, !rabbit->IsSnailEnabled()) << expected;
        steps.insert(expected);
        Object::Destroy(rabbit->gameObject());
        Frames(1);
    }
    EXPECT_EQ(steps.size(), 3u);
}

TEST_F(RabbitWalk, TurningFlipsWhereTheEyesAndHeadLook) {
    Rabbit* rabbit = Spawn();
    RabbitBoneController* bones = rabbit->boneController;
    Frames(2);
    // The eye's position is read anew on each call because turning the rabbit moves the bone in
    // the world. The offsets are in world space, while the returned pupil offset and head angle
    // are in the skeleton's own space, which is what makes the two sides comparable.
    auto look = [&](Vector3 offset) {
        const Vector3 eye = rabbit->skeletonAnimation->BoneWorldPosition(
            *rabbit->skeletonAnimation->skeleton()->FindBone(r::kBoneEye));
        bones->SetEyePosition(eye + offset);
        bones->SetHeadAngle(eye + offset);
        return std::pair{bones->PupilTargetPosition() - bones->PupilDefaultPosition(),
                         bones->HeadTargetAngle()};
    };
    // Facing left, a point up and ahead; then facing right, its mirror image.
    rabbit->SetDirection(-1);
    Frames(1);
    // The same world offset {3, 2, 0} is behind the rabbit here and ahead of it after the turn.
    // Behind, the head stays at rest and the pupils go to positive x; ahead, the result must match
    // that of {-3, 2, 0} before the turn.
    auto [leftPupil, leftHead] = look({-3, 2, 0});
    auto [behindPupil, behindHead] = look({3, 2, 0});
    rabbit->SetDirection(1);
    Frames(1);
    auto [rightPupil, rightHead] = look({3, 2, 0});
    EXPECT_LT(leftHead, bones->HeadDefaultAngle());
    EXPECT_NEAR(leftHead, rightHead, 0.5f);
    EXPECT_FLOAT_EQ(behindHead, bones->HeadDefaultAngle());
    // In the skeleton's own space the pupils go the same way on both sides.
    EXPECT_NEAR(leftPupil.x, rightPupil.x, 0.02f);
    EXPECT_NEAR(leftPupil.y, rightPupil.y, 0.02f);
    EXPECT_GT(behindPupil.x, 0);
}

TEST_F(RabbitWalk, DrawOrderLeavesRoomForTheDish) {
    Rabbit* rabbit = Spawn();
    rabbit->SetSortingOrder(299);
    // The layers sit at +0, +1 and +4 from the given order, so 301 and 302 stay free between the
    // front layer and the plate.
    EXPECT_EQ(rabbit->skeletonAnimation->GetLayerOrder(r::kLayerBody), 299);
    EXPECT_EQ(rabbit->skeletonAnimation->GetLayerOrder(r::kLayerFront), 300);
    EXPECT_EQ(rabbit->skeletonAnimation->GetLayerOrder(r::kLayerPlate), 303);
}

TEST_F(RabbitLandings, BumpsBlinksAndTheSecondArm) {
    Rabbit* rabbit = Spawn();
    // The pose is drawn on each spawn, so the rabbit is respawned up to 30 times until it holds
    // the plate in front with one paw. The rest depends on that: the arm bumps are those of front
    // arms, and a second arm can come up only if it is not in use yet.
    for (int i = 0;
         i < 30 && (rabbit->IsUsingBothArms() || rabbit->GetArmPosition() != Rabbit::ArmPosition::Front); ++i)
        rabbit->OnObjectSpawn();
    ASSERT_FALSE(rabbit->IsUsingBothArms());
    Frames(1);
    cues.clear();
    rabbit->OnIngredientTouchdown(nullptr);
    const std::string body = On(rabbit, Rabbit::PUSH_BODY_TRACK);
    EXPECT_TRUE(body == r::PushBody("forward", rabbit->IdleAnimIndex()) ||
                body == r::PushBody("back", rabbit->IdleAnimIndex()))
        << body;
    // Front arms push down with a forward bump and up with a backward one.
    const std::string arms = On(rabbit, Rabbit::PUSH_ARMS_TRACK);
    EXPECT_EQ(arms, body.find("forward") != std::string::npos ? r::PushArms("down") : r::PushArms("up"));
    const float alpha = Entry(rabbit, Rabbit::PUSH_ARMS_TRACK)->alpha;
    EXPECT_GE(alpha, 0.2f - 1e-5f);
    EXPECT_LE(alpha, 0.6f + 1e-5f);
    EXPECT_FLOAT_EQ(Entry(rabbit, Rabbit::PUSH_BODY_TRACK)->timeScale, 1.1f);
    EXPECT_EQ(On(rabbit, Rabbit::EYES_BLINK_TRACK), r::kEyeBlink);
    EXPECT_FALSE(rabbit->IsPlateSwinging());
    EXPECT_EQ(On(rabbit, Rabbit::PLATE_TRACK), "");
    EXPECT_EQ(CueCount("IngredientTouchdown"), 1);
    // A second landing inside 0.3 s counts but does not bump again.
    auto bump = Entry(rabbit, Rabbit::PUSH_BODY_TRACK);
    Seconds(0.1f);
    rabbit->OnIngredientTouchdown(nullptr);
    // Comparing the entries themselves shows that the first bump is still playing; a restarted
    // bump of the same name would be a different entry.
    EXPECT_EQ(Entry(rabbit, Rabbit::PUSH_BODY_TRACK), bump);
    EXPECT_EQ(rabbit->IngredientCount(), 2);
    EXPECT_EQ(CueCount("IngredientTouchdown"), 2);
    // The eyes grow with the stack.
    Seconds(0.3f);
    // The weight of the eye size animation is the share of the limit reached: two layers against a
    // limit of 8 give 0.25, against 12 about 0.167.
    EXPECT_NEAR(Entry(rabbit, Rabbit::EYES_SIZE_TRACK)->alpha, 2.0f / rabbit->MaxIngredientCountForEyeSize(),
                1e-4);

    // One layer more than one paw can hold: the second arm comes up 0.3 s later.
    while (rabbit->IngredientCount() <= rabbit->MaxIngredientCountForUsingOneArm()) {
        Seconds(0.35f);
        rabbit->OnIngredientTouchdown(nullptr);
    }
    // The loop stops right on the landing that exceeds the limit, for example the fifth with a
    // limit of 4. No time has passed since then, so the second arm is still down.
    EXPECT_FALSE(rabbit->IsUsingBothArms());
    Seconds(0.35f);
    EXPECT_TRUE(rabbit->IsUsingBothArms());
    EXPECT_TRUE(rabbit->IsRaisingSecondArm());
    const std::string level = r::kFrontArmLevels[rabbit->ArmLevelIndex()];
    EXPECT_EQ(On(rabbit, Rabbit::ARMS_FRONT_TRACK), r::ArmFrontTransition(level));
    Seconds(0.6f);
    EXPECT_FALSE(rabbit->IsRaisingSecondArm());
    EXPECT_EQ(On(rabbit, Rabbit::ARMS_FRONT_TRACK), "");
}

TEST_F(RabbitLandings, ArmPosesChangeWithinTheirList) {
    Rabbit* rabbit = Spawn();
    struct Case {
        int delta;
    };
    const int size = rabbit->GetArmPosition() == Rabbit::ArmPosition::Front ? 5 : 2;
    int expected = rabbit->ArmLevelIndex();
    // The steps go past both ends on purpose. With five front poses and a start at 2, the index
    // runs 3, 4, 1, 0, 4; with two back poses and a start at 0, it runs 1, 1, 0, 0, 1.
    for (Case c : {Case{1}, Case{1}, Case{-3}, Case{-3}, Case{10}}) {
        expected = std::clamp(expected + c.delta, 0, size - 1);
        rabbit->RunChangeArmPositionAnimation(c.delta);
        EXPECT_EQ(rabbit->ArmLevelIndex(), expected);
        EXPECT_EQ(On(rabbit, Rabbit::ARMS_BACK_TRACK), rabbit->GetArmsAnimationName(true));
        EXPECT_FLOAT_EQ(Entry(rabbit, Rabbit::ARMS_BACK_TRACK)->mixDuration, 0.75f);
    }
    // Without the plate the arms swing with the walk.
    rabbit->DisablePlate();
    EXPECT_EQ(rabbit->GetArmsAnimationName(true), r::kArmsIdle);
    EXPECT_EQ(On(rabbit, Rabbit::PLATE_TRACK), r::kPlateDisabled);
    rabbit->EnablePlate();
    EXPECT_EQ(On(rabbit, Rabbit::PLATE_TRACK), "");
    EXPECT_TRUE(rabbit->IsPlateEnabled());
}

// A rabbit handed back to the pool in the middle of everything comes out as a fresh customer.
TEST_F(RabbitPool, UnspawnStopsEverythingAndReuseStartsClean) {
    Rabbit* rabbit = Spawn(-10);
    rabbit->exitPoint = {10, 0, 0};
    Frames(1);
    int arrivals = 0;
    // Both events add to one counter, since neither may fire: the walk is cut off before it
    // arrives and the new visit is not sent anywhere.
    Rabbit::ReadyToBeDestroyed.Add(this, [&](Rabbit*) { ++arrivals; });
    Rabbit::ReadyForInput.Add(this, [&](Rabbit*) { ++arrivals; });
    Ingredient* ingredient = MakeIngredient();
    rabbit->SafeMoveToX(10, false);
    rabbit->OnInputAction(ingredient, Reaction::SuperExcited);
    Seconds(0.5f);
    rabbit->RunPrepareForExitAnimation(true, 2);  // waits for the falling ingredient
    rabbit->OnIngredientTouchdown(ingredient);    // the exit is now waiting for the bump to end
    Seconds(0.6f);                                // the bump is fading out
    // The tag is taken before the rabbit is handed back, so the checks below ask about the tweens
    // of the old visit. The two assertions prove that there is something to stop; without them the
    // later checks could pass on a rabbit that was doing nothing.
    const TweenTag tag = rabbit->GetTweenId();
    ASSERT_TRUE(Tweens::IsTweening(tag));
    ASSERT_TRUE(Timers::IsScheduled(rabbit, Rabbit::EYES_BLINK_TIMER));

    rabbit->Unspawn();
    EXPECT_FALSE(rabbit->gameObject()->activeSelf());
    EXPECT_FALSE(Tweens::IsTweening(tag));
    // Tweens are looked up by the rabbit's tag, by its transform and by the bone controller's own
    // id, because stopping one group need not stop the others. The count of routines covers the
    // whole engine and can be compared with 0 because this is the only rabbit in the world.
    EXPECT_FALSE(Tweens::IsTweeningTarget(rabbit->transform()));
    EXPECT_FALSE(Tweens::IsTweening(rabbit->boneController->GetTargetTweenId()));
    EXPECT_FALSE(Timers::IsScheduled(rabbit, Rabbit::EYES_BLINK_TIMER));
    EXPECT_FALSE(Timers::IsScheduled(rabbit, Rabbit::BONE_CONTROLLER_IDLE_TIMER));
    EXPECT_EQ(Routines::RunningCount(), 0);
    Seconds(1);

    // Out of the pool again, standing somewhere else.
    rabbit->transform()->SetPosition({3, 0, 0});
    rabbit->OnObjectSpawn();
    rabbit->gameObject()->SetActive(true);
    const float x = rabbit->transform()->position().x;
    EXPECT_EQ(rabbit->IngredientCount(), 0);
    EXPECT_FALSE(rabbit->IsAllowedToExit());
    // Walking right had mirrored the rabbit to a negative x scale, and leaving had begun, so a
    // scale of 1 shows that the turn was undone.
    EXPECT_FLOAT_EQ(rabbit->transform()->localScale().x, 1);
    EXPECT_EQ(rabbit->PreviousReaction(), Reaction::Simple);
    EXPECT_FALSE(rabbit->boneController->EyeTarget);
    // Twelve seconds outlast what the old visit had pending: its walk of 20 units takes under 6 s
    // even at 3.5. Anything that survived Unspawn would move the rabbit, change its face or raise
    // the counter by then.
    Seconds(12);
    // Nothing of the old visit came back: no walk, no exit reaction, no arrival.
    EXPECT_EQ(arrivals, 0);
    EXPECT_FLOAT_EQ(rabbit->transform()->position().x, x);
    EXPECT_EQ(rabbit->GetBodyState(), Rabbit::BodyState::Idle);
    EXPECT_EQ(On(rabbit, Rabbit::MOUTH_TRACK), r::kMouthDefault);
    EXPECT_EQ(On(rabbit, Rabbit::EYES_TRACK), "");
    EXPECT_TRUE(rabbit->IsPlateEnabled());
    // Its own timers run again.
    EXPECT_TRUE(Timers::IsScheduled(rabbit, Rabbit::EYES_BLINK_TIMER));
    Rabbit::ReadyToBeDestroyed.Remove(this);
    Rabbit::ReadyForInput.Remove(this);
}

}  // namespace
}  // namespace sc
