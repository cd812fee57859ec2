/*
 * Feeds hand-made events into the static Input state and reads it back as game code would.
 * BeginFrame opens a frame and ends the one-frame press and release flags, while held buttons,
 * held keys, pointer position and screen size carry over. Events are also queued in order for the
 * interface to read, until ClearFrameEvents empties the queue.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

class InputState : public ::testing::Test {
protected:
    // The state is shared by the whole process, so it is reset on both sides of a test to keep a
    // held key from leaking into the next one.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputState, PressesAndReleasesLastOneFrameWhileHeldStateStays) {
    Input::BeginFrame();
    Input::Feed(InputEvent::PointerDown(10, 20));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::PointerX(), 10);
    EXPECT_EQ(Input::PointerY(), 20);

    // BeginFrame has to come before the frame's events: it drops the pressed flag but leaves the
    // button held.
    Input::BeginFrame();
    Input::Feed(InputEvent::PointerMove(30, 40));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0)) << "still held while moving";
    EXPECT_EQ(Input::PointerX(), 30);

    Input::BeginFrame();
    Input::Feed(InputEvent::PointerUp(30, 40));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::TouchCount(), 0);

    // Buttons the game does not know are ignored rather than written past the end.
    Input::Feed(InputEvent::PointerDown(0, 0, 7));
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButton(-1));
}

TEST_F(InputState, KeysRepeatsAndLosingTheFocus) {
    Input::BeginFrame();
    Input::Feed(InputEvent::KeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    Input::BeginFrame();
    InputEvent repeat = InputEvent::KeyDown(Key::Space);
    repeat.repeat = true;
    Input::Feed(repeat);
    EXPECT_FALSE(Input::GetKeyDown(Key::Space)) << "a held key's repeats are not new presses";
    EXPECT_TRUE(Input::GetKey(Key::Space));

    Input::Feed(InputEvent::PointerDown(1, 1));
    // No release events are fed after this, so losing the focus must itself let go of both the key
    // and the button.
    Input::Feed(InputEvent::Of(InputEventType::FocusLost));
    EXPECT_FALSE(Input::GetKey(Key::Space)) << "nothing stays stuck after switching windows";
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputState, ResizesChangeTheScreenSizeAndEventsQueueForTheInterface) {
    InputEvent r = InputEvent::Of(InputEventType::Resized);
    r.width = 720;
    r.height = 1280;
    Input::Feed(r);
    EXPECT_EQ(Input::ScreenWidth(), 720);
    EXPECT_EQ(Input::ScreenHeight(), 1280);
    // Only the width is zero; the height stays valid, so one bad dimension is enough for the old
    // width to be kept.
    InputEvent bad = r;
    bad.width = 0;
    Input::Feed(bad);
    EXPECT_EQ(Input::ScreenWidth(), 720) << "an empty size is not taken";

    // Drops the resize events queued above, so the count of two covers just the pointer and the
    // key.
    Input::ClearFrameEvents();
    Input::Feed(InputEvent::PointerDown(5, 5));
    Input::Feed(InputEvent::KeyDown(Key::Tab));
    ASSERT_EQ(Input::FrameEvents().size(), 2u);
    EXPECT_EQ(Input::FrameEvents()[1].key, Key::Tab);
}

}  // namespace
}  // namespace sc
