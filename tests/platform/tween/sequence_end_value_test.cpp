#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"

namespace sc {
namespace {

// Steps placed after float-length steps end exactly on their end values, even with curves
// that are only exact at their very end (elastic, back).
TEST(SequenceEndValue, LastStepsLandOnTheirEndValues) {
    Engine::ResetForTests();
    struct Case {
        Ease ease;
        float first, second;
    } cases[] = {
        {Ease::OutElastic, 0.05f, 1.0f}, {Ease::OutBack, 0.1f, 0.3f}, {Ease::OutElastic, 0.07f, 1.5f}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Icon");
        Transform* t = go->transform();
        Sequence s = Tweens::NewSequence();
        s.AppendInterval(0.2f)
            .Append(Tweens::Scale(t, 0.9f, c.first).SetEase(Ease::InOutSine))
            .Append(Tweens::Scale(t, 1.2f, c.second).SetEase(c.ease, 1.3f));
        for (int i = 0; i < 120; ++i) Engine::Frame(1.0f / 60);
        EXPECT_FLOAT_EQ(t->localScale().x, 1.2f) << EaseName(c.ease) << " " << c.first << " + " << c.second;
    }
    Engine::ResetForTests();
}

}  // namespace
}  // namespace sc
