#pragma once
// Tweens: timed changes of a value through a getter and a setter, with an easing curve,
// delays, loops and callbacks; sequences that place tweens, intervals and callbacks on one
// timeline. Tweens are updated once a frame, in the order they were started, after timers.
//
//   Tweens::LocalMoveY(t, -0.4f, 0.35f).SetEase(Ease::OutSine).SetId(tag);
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::ScaleX(t, 0.95f, 0.25f).SetEase(Ease::OutSine))
//    .Append(Tweens::ScaleX(t, 1.0f, 2.5f).SetEase(Ease::OutElastic, 1.5f))
//    .SetId(tag);
//   Tweens::Kill(tag);                       // or Kill(tag, true) to finish at once
//
// The start value is read from the getter when the tween starts (after its delay), or, in a
// sequence, when the sequence's time first reaches it. A tween with a target object (every
// shortcut has one) stops silently once that object is destroyed. Handles of finished or
// killed tweens stay safe to use: they do nothing.
//
// The library in files:
//   tween_tag.h      TweenTag: numbers, texts, or a number with a suffix
//   tween_handle.h   Tween: one tween's handle (settings, callbacks, controls)
//   sequence.h       Sequence: a timeline of tweens, intervals and callbacks
//   tweens.h         Tweens: making tweens, and killing or finding them by tag or target
//   ease.h           the easing curves
// and inside it tween_engine.h, the slots and the engine that plays them.
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_tag.h"
#include "platform/tween/tweens.h"
