/*
 * Shows a badge for a moment. An update sets the text, fades the canvas group in, pops the root,
 * flashes the background and schedules the fade out. Fades and pops carry separate tags per
 * object, so either kind can be cancelled without the other. Init records the resting colour and
 * sizes once, on whichever comes first: Start or a call that needs them.
 */
#include "widgets/temp_label.h"

#include <algorithm>

#include "platform/tween/tween.h"

namespace sc {

namespace {
TweenTag FadeTag(const Behaviour* b) { return TweenTag(b->gameObject()->GetInstanceID(), "_FADE"); }
TweenTag PopTag(const Behaviour* b) { return TweenTag(b->gameObject()->GetInstanceID(), "_POP"); }
Tween Tint(Image* img, Color to, float seconds) {
    return Tweens::To([img] { return img->color; }, [img](Color c) { img->color = c; }, to, seconds)
        .SetTarget(img);
}
}  // namespace

void TempLabel::Init() {
    if (_initialized) return;
    _initialized = true;
    if (comboBack) {
        _initialColor = comboBack->color;
        _backInitialSize = comboBack->rectTransform()->sizeDelta();
    }
    if (comboNumber) _textInitialSize = comboNumber->rectTransform()->sizeDelta();
}

void TempLabel::Start() {
    Init();
    if (canvasGroup) canvasGroup->alpha = 0;
}

void TempLabel::OnDisable() {
    Tweens::Kill(FadeTag(this));
    Tweens::Kill(PopTag(this));
}

void TempLabel::OnComboRateUpdated(const std::string& number, bool isFailed) {
    Init();
    SetText(number);
    // Read before anything changes it: a badge that is practically invisible grows from nothing,
    // while a visible one pops from its current scale.
    const float alpha = canvasGroup ? canvasGroup->alpha : 1.0f;
    if (scaleFromStart) {
        if (canvasGroup) canvasGroup->alpha = 0;
        if (root) root->SetLocalScale({0, 0, 0});
    } else if (alpha < 0.01f && root) {
        root->SetLocalScale({0, 0, 0});
    }
    FadeIn();
    // The pop waits for the share of the fade still to come: with a 0.2 s fade, alpha 0 waits 0.2
    // s and alpha 0.75 waits 0.05 s. Without a canvas group there is no wait.
    const float w = (1.0f - (canvasGroup ? canvasGroup->alpha : 1.0f)) * fadeInDuration;
    Tweens::Kill(PopTag(this));
    if (root) {
        Sequence s = Tweens::NewSequence();
        s.AppendInterval(w)
            .Append(Tweens::Scale(root, 0.9f, 0.1f).SetEase(Ease::OutSine))
            .Append(Tweens::Scale(root, 1.0f, 0.2f).SetEase(Ease::OutBack))
            .SetId(PopTag(this))
            .SetTarget(root);
    }
    if (comboBack) {
        const Color flash = (isFailed ? failColor : successColor).WithAlpha(_initialColor.a);
        // The pop killed above may have left the background half tinted, so the flash starts from
        // the resting colour again.
        comboBack->color = _initialColor;
        Sequence s = Tweens::NewSequence();
        s.AppendInterval(w)
            .Append(Tint(comboBack, flash, 0.1f).SetEase(Ease::InSine))
            .Append(Tint(comboBack, _initialColor, 0.4f).SetEase(Ease::OutSine))
            .SetId(PopTag(this))
            .SetTarget(comboBack);
    }
    FadeOut();
}

void TempLabel::OnKeepVisible() {
    // FadeIn also cancels a pending fade out, so the FadeOut after it starts a fresh delay.
    FadeIn();
    FadeOut();
}

void TempLabel::SetText(const std::string& number) {
    if (!comboNumber) return;
    comboNumber->SetText(prefixString + number);
    if (updateTextPos) {
        const float box = comboNumber->rectTransform()->rect().width;
        // Unused width in the box; text wider than the box counts as 0, not as a negative amount.
        const float free = std::clamp(box - comboNumber->preferredWidth(), 0.0f, box);
        float iconPart = 0;
        if (icon) iconPart = icon->rectTransform()->rect().width * icon->transform()->localScale().x * 0.9f;
        Vector3 p = comboNumber->transform()->localPosition();
        // Shifts left by half of the free width and icon part, scaled by 0.01: 50 free and 30 for
        // the icon give -0.4.
        p.x = -0.5f * 0.01f * (free + iconPart);
        comboNumber->transform()->SetLocalPosition(p);
    }
}

void TempLabel::SetIcon(const Sprite& sprite) {
    if (icon) icon->sprite = sprite;
}

void TempLabel::SetExtraWidth(float w) {
    Init();
    // Adds to the recorded size, so calls do not pile up: a width of 200 becomes 230 with 30 and
    // 200 again with 0.
    if (comboBack) comboBack->rectTransform()->SetSizeDelta({_backInitialSize.x + w, _backInitialSize.y});
    if (comboNumber) comboNumber->rectTransform()->SetSizeDelta({_textInitialSize.x + w, _textInitialSize.y});
}

void TempLabel::SetBackColor(const Color& color) {
    Init();
    _initialColor = color;
    if (comboBack) comboBack->color = color;
}

void TempLabel::FadeIn() {
    if (!canvasGroup) return;
    Tweens::Kill(FadeTag(this));
    CanvasGroup* g = canvasGroup;
    Tweens::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 1.0f, fadeInDuration)
        .SetEase(Ease::OutSine)
        .SetTarget(g)
        .SetId(FadeTag(this));
}

void TempLabel::FadeOut() {
    if (!canvasGroup || !isFadingOutAllowed) return;
    Handle<TempLabel> self(this);
    // The delay and the fade it starts share the fade tag, so FadeIn or OnDisable stops whichever
    // is pending. The delay counts from this call, not from the end of a fade in.
    Tweens::DelayedCall(fadeOutDelay,
                        [self] {
                            TempLabel* l = self.Get();
                            if (!l || !l->canvasGroup) return;
                            // Ends a fade in that outlasts the delay, or two tweens would write
                            // the same alpha.
                            Tweens::Kill(FadeTag(l));
                            CanvasGroup* g = l->canvasGroup;
                            Tweens::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0.0f,
                                       l->fadeOutDuration)
                                .SetEase(Ease::InSine)
                                .SetTarget(g)
                                .SetId(FadeTag(l));
                        })
        .SetTarget(this)
        .SetId(FadeTag(this));
}

}  // namespace sc
