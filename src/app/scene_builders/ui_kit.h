#pragma once
// Small helpers the screen builders share: rectangles, pictures, labels in the display face,
// skeletal buttons and localized captions.
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace sc {

class AnimatedButton;
class Camera;
class CollectableParticles;
class ScrollSnapRect;
class ProgressBarParticles;
class TextButton;
class CounterLabel;
class InterfaceSkeleton;

namespace ui {

inline const Color kInk{0.29f, 0.18f, 0.11f, 1};
inline const Color kPaper{1.0f, 0.97f, 0.90f, 1};

// A screen's main camera, clearing to `background`.
Camera* MainCamera(Color background);
// A screen's canvas drawn by `camera`, its layout following the window's shape.
Canvas* ScreenCanvas(const std::string& name, Camera* camera);

RectTransform* Rt(GameObject* go);
// An element anchored at `anchor` of its parent, its pivot at its centre.
GameObject* Box(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size);
Image* Picture(GameObject* go, const std::string& art, Image::Type type = Image::Type::Simple,
               float border = 0);
Image* Picture(const std::string& name, Transform* parent, const std::string& art, Vector2 pos, Vector2 size,
               Vector2 anchor = {0.5f, 0.5f});
// A picture that catches taps (a button's face, an area to drag).
Image* TapPicture(GameObject* go, const std::string& art, Image::Type type = Image::Type::Simple,
                  float border = 0);
// Plain text on an element, in the current language's font.
Text* Write(GameObject* go, const std::string& text, float size, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter);
// Plain body text in the current language's font.
Text* Body(Transform* parent, const std::string& text, float size, Color color, Vector2 pos, Vector2 box,
           TextAnchor alignment = TextAnchor::MiddleCenter);
// Display text (outlined); `key` makes it follow the language (empty: set by code).
Text* Title(Transform* parent, const std::string& key, float size, Vector2 pos, Vector2 box,
            Color color = Color::white(), Vector2 anchor = {0.5f, 0.5f});
// Marks a label as localized by key, so that language changes relabel it.
void Localize(Text* text, const std::string& key);
InterfaceSkeleton* ButtonSkeleton(GameObject* go, const std::string& file, const std::string& skin = "");
// A round skeletal button ("play", "map", "settings", ...), `size` across.
AnimatedButton* RoundButton(const std::string& skin, Transform* parent, Vector2 anchor, Vector2 pos,
                            float size);
// A text button with a localized caption.
TextButton* CaptionButton(const std::string& key, Transform* parent, Vector2 pos, float width = 440);
// A number with its icon.
CounterLabel* Counter(Transform* parent, const std::string& icon, Vector2 pos, float width,
                      float fontSize = 60, Color color = Color::white());
// Sparkles at a progress bar's moving edge, `at` in the bar (they play while it fills).
ProgressBarParticles* BarSparkles(Transform* bar, Vector2 at);
// Pictures of `art` that burst from `at` and fly to the label's icon, counting it up.
CollectableParticles* Burst(Transform* parent, const std::string& art, CounterLabel* label, Vector2 at);
// Sideways pages on `view`, clipped to it and snapping page by page; the pages go in `content`.
ScrollSnapRect* PagedView(GameObject* view, GameObject*& content);
// A paper skeleton that breathes while paper animation is on; returns its rectangle.
GameObject* Paper(const std::string& name, Transform* parent, const std::string& skeletonFile, Vector2 size);

}  // namespace ui
}  // namespace sc
