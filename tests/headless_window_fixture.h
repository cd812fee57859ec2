#pragma once
// A fresh engine in a headless 540 x 960 window (the default window's size), for tests that
// build a scene or a screen part of their own.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace sc {

class HeadlessWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Input::Reset();
        Input::SetScreenSize(540, 960);
        Camera::SetTargetSize(540, 960);
    }
    void TearDown() override {
        Engine::ResetForTests();
        Input::Reset();
        Camera::SetTargetSize(0, 0);
    }
};

}  // namespace sc
