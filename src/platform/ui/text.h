#pragma once
// A text label. SetText and SetFont are what localisation calls: the font asset is one of
// "latin" (Latin and Cyrillic), "chinese", "japanese", "korean". Colour tags such as
// "<#397CAE>blue</color>" colour parts of the text.
#include <string>

#include "platform/text/text_layout.h"
#include "platform/ui/graphic.h"

namespace sc {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    void SetText(const std::string& text);
    const std::string& text() const { return _text; }
    // Unknown asset names fall back to "latin" (and are logged once).
    void SetFont(const std::string& fontAsset);
    const std::string& font() const { return _settings.fontAsset; }
    void SetFontSize(float size);
    float fontSize() const { return _settings.fontSize; }
    void SetLineSpacing(float spacing);
    void SetRichText(bool rich);
    // Display dress: the asset's display face, an outline and a soft shadow.
    void SetEffects(const TextEffects& effects);
    const TextEffects& effects() const { return _settings.effects; }
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Wrap inside the rectangle's width; off keeps explicit lines only.
    bool wrap = true;
    // Shrinks the font (down to minFitScale of its size) until the text fits its rectangle: the
    // width on explicit lines, or the height when wrapping. A translation longer than the
    // English text then stays inside its paper or button.
    bool bestFit = false;
    float minFitScale = 0.5f;

    // Width and height the text would take on its explicit lines (what layouts ask for).
    float preferredWidth();
    float preferredHeight();
    // Width and height the text takes as laid out in its rectangle now.
    float renderedWidth();
    float renderedHeight();
    // The font size drawn: fontSize, or less where bestFit shrank it.
    float renderedFontSize() { return Layout().fontSize; }
    // Lines as laid out in the rectangle.
    int lineCount();

    void Draw(RenderContext& ctx) override;

    // Grows every text of the interface (the player's text size, 1 and up). A grown text that
    // would leave its rectangle is fitted back into it, never below its own size.
    static void SetGlobalScale(float scale);
    static float GlobalScale();

private:
    const TextLayout& Layout();
    std::string _text;
    TextSettings _settings;
    TextLayout _layout;
    TextSizing _sizing;  // the glyph size drawn while the text's size on screen changes
    bool _dirty = true;
    float _layoutWidth = -1, _layoutBoxWidth = -1, _layoutBoxHeight = -1;
    bool _layoutFitted = false;
    int _layoutGeneration = -1, _prefGeneration = -1;
    bool _layoutBestFit = false;
    float _prefWidth = -1, _prefHeight = -1;
};

}  // namespace sc
