/*
 * Builds the developer overlay in code and wires it to DevPanel. AddDevPanel creates a host object
 * carrying the DevPanel and, beneath it, a canvas with a sheet of texts, buttons and sliders;
 * small helpers make the boxes, images and labels. Clicks lead to DevPanel's static operations,
 * while the text fields, the row root and the row template are stored in the DevPanel, which fills
 * them when it opens. Two local behaviours fit the page to the window and guard the button that
 * clears progress.
 */
#include "screens/dev_panel/dev_panel_builder.h"

#include <functional>
#include <string>
#include <utility>

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "screens/dev_panel/dev_panel.h"
#include "screens/dev_panel/dev_panel_auto_toggle.h"
#include "screens/shell/overlay_layer.h"
#include "widgets/back_button.h"
#include "widgets/display_text_style.h"
#include "widgets/fast_slider.h"
#include "widgets/slider_parts.h"

namespace sc {

namespace {

const Color kInk{0.29f, 0.18f, 0.11f, 1};
const Color kPaper{1.0f, 0.97f, 0.90f, 1};
// Tints over the orange button art.
const Color kButton = Color::white();
const Color kDanger{1, 0.62f, 0.62f, 1};
const Color kDangerArmed{0.62f, 0.30f, 0.30f, 1};

// Far above every screen and popup.
constexpr int kSortingOrder = 30000;

// The callers use the result without a check, so pass only objects that have a RectTransform.
RectTransform* Rt(GameObject* go) { return go->transformAs<RectTransform>(); }

// Sets size and position only; the anchors stay as CreateUIObject leaves them, and `pos` is
// relative to those.
GameObject* Box(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    GameObject* go = CreateUIObject(name, parent);
    Rt(go)->SetSize(size);
    Rt(go)->SetAnchoredPosition(pos);
    return go;
}

Image* AddImage(GameObject* go, const std::string& art, Color color = Color::white(), float border = 0) {
    Image* img = go->AddComponent<Image>();
    // An empty art name leaves the image without a sprite; the shade and the switch rows use that
    // for a plain colour and for an invisible tap area.
    if (!art.empty()) {
        img->sprite = Sprite::FromArt(art);
        if (border > 0) {
            // Sliced drawing keeps the corners at their own size while the middle stretches, so
            // one piece of art serves boxes of different proportions.
            img->sprite = img->sprite.WithBorder(border, border, border, border);
            img->type = Image::Type::Sliced;
        }
    }
    img->color = color;
    return img;
}

Text* Label(Transform* parent, const std::string& name, const std::string& s, float size, Color c,
            Vector2 pos, Vector2 box, TextAnchor a = TextAnchor::MiddleCenter) {
    // Wrapping is left at its default here; callers whose text must stay on one line turn it off
    // on the returned label.
    GameObject* go = Box(name, parent, pos, box);
    Text* t = go->AddComponent<Text>();
    t->SetFontSize(size);
    t->SetText(s);
    t->color = c;
    t->alignment = a;
    return t;
}

// A button in the game's colours with a display-face label; `onClick` runs on every click.
Button* AddButton(Transform* parent, const std::string& name, const std::string& caption, Vector2 pos,
                  Vector2 size, Color color, std::function<void()> onClick, float fontSize = 40) {
    GameObject* go = Box(name, parent, pos, size);
    Image* back = AddImage(go, "demo/button", color, 32);
    auto* button = go->AddComponent<Button>();
    // The background is the graphic the button acts on, and the label sits in a child object above
    // it.
    button->targetGraphic = back;
    Text* t =
        Label(go->transform(), "Label", caption, fontSize, Color::white(), {0, 4}, {size.x - 16, size.y});
    // A caption too wide for its box must not break into a second line.
    t->wrap = false;
    DisplayTextStyle::Apply(t);
    button->onClick.AddListener(std::move(onClick));
    return button;
}

// Keeps the reference 1080 x 1920 page inside any window: narrow screens follow the width,
// wide ones the height.
class DevPanelFit : public Behaviour {
public:
    // Assigned by AddDevPanel right after the component is added; Update does nothing until it is
    // set.
    CanvasScaler* scaler = nullptr;

protected:
    void Update() override {
        const int w = Input::ScreenWidth(), h = Input::ScreenHeight();
        // The size test also prevents a division by zero when the window reports no area. A 1080 x
        // 2400 screen has a ratio of 2.22, above 1.78, and gets 0 (width); 1920 x 1080 has 0.56
        // and gets 1 (height).
        if (scaler && w > 0 && h > 0)
            scaler->matchWidthOrHeight =
                static_cast<float>(h) / static_cast<float>(w) >= 1920.0f / 1080.0f ? 0 : 1;
    }
};

// A destructive button: the first click arms it and asks again, a second one within a few
// seconds (real time) acts; otherwise it disarms by itself.
class DevPanelConfirm : public Behaviour {
public:
    Text* label = nullptr;
    Image* back = nullptr;
    std::string idleText, armedText;
    Color idleColor, armedColor;
    // Seconds the button stays armed.
    float window = 3.0f;
    std::function<void()> action;

    // The first press starts the countdown and changes the look; a press while still armed runs
    // the action.
    void Press() {
        if (!_armed) {
            _armed = true;
            _left = window;
            Show();
            return;
        }
        // Disarmed before the action runs, so the button already looks idle during it and a
        // further click has to arm it again.
        Disarm();
        if (action) action();
    }
    bool armed() const { return _armed; }

protected:
    void Update() override {
        if (!_armed) return;
        // Counted in unscaled time, so the button still disarms when the time scale slider has set
        // the game to 0.
        _left -= Time::unscaledDeltaTime();
        if (_left <= 0) Disarm();
    }
    // Closing the panel disables this component, so an armed button does not stay armed until the
    // next opening.
    void OnDisable() override { Disarm(); }

private:
    void Disarm() {
        _armed = false;
        Show();
    }
    // Text and colour both follow from `_armed`, so this has to run after each change of the flag.
    void Show() {
        if (label) label->SetText(_armed ? armedText : idleText);
        if (back) back->color = _armed ? armedColor : idleColor;
    }
    bool _armed = false;
    float _left = 0;
};

// A developer slider with its title, its value on the track and the button that applies it.
FastSlider* AddSlider(Transform* parent, const std::string& name, const std::string& title,
                      std::function<void(double)> onApply, float y, float minValue, float maxValue,
                      float start, bool rounded, const std::string& applyCaption) {
    // With centred pivots the row is laid out from left to right as title -490 to -300, track -285
    // to 85, value 90 to 220 and button 240 to 480, which stays inside the sheet's half width of
    // 520. Widening one part means moving its neighbours.
    Label(parent, name + "Title", title, 38, kInk, {-395, y}, {190, 70}, TextAnchor::MiddleLeft)->wrap =
        false;
    GameObject* go = Box(name, parent, {-100, y}, {370, 54});
    auto* slider = go->AddComponent<FastSlider>();
    // A smaller knob than the settings' sliders, for the narrow panel.
    SliderParts::Look look;
    look.knobWidth = 72;
    look.knobHeight = 78;
    look.knobInset = 36;
    look.trackTakesTaps = true;
    SliderParts::Build(slider, look);
    // Both flags follow `rounded`: amounts to add are whole numbers, while the time scale takes
    // fractions.
    slider->isRounded = rounded;
    slider->wholeNumbers = rounded;
    // The limits go in before the starting value, so that the value is set against the final
    // range.
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    slider->onApply = std::move(onApply);
    slider->valueText = Label(parent, name + "Value", "", 38, kInk, {155, y}, {130, 70});
    slider->valueText->wrap = false;
    slider->SetValue(start);
    // Writes the starting value onto the label, which was created empty just above.
    slider->SetText(slider->value());

    // The game's green text button, at its own proportions.
    GameObject* applyGo = Box(name + "Apply", parent, {360, y}, {240, 80});
    Image* back = AddImage(applyGo, "ui/button_text");
    auto* apply = applyGo->AddComponent<Button>();
    apply->targetGraphic = back;
    Text* caption = Label(applyGo->transform(), "Label", applyCaption, 38, Color::white(), {0, 4}, {220, 80});
    caption->wrap = false;
    DisplayTextStyle::Apply(caption);
    // Setting the slider's value is separate from applying it; the change goes out on this click.
    // The captured pointer belongs to a sibling under the same parent, so both go away with the
    // panel.
    apply->onClick.AddListener([slider] { slider->Apply(); });
    return slider;
}

}  // namespace

// Builds one parentless switch row for use as DevPanel's template. Its 500 x 70 size is also the
// grid step, because AddToggle reads the cell size from the row it has just made.
GameObject* BuildDevPanelToggle() {
    GameObject* row = CreateUIObject("AutoToggle", nullptr);
    Rt(row)->SetSize({500, 70});
    // The whole row takes the tap, not only the box.
    AddImage(row, "", Color{1, 1, 1, 0});
    GameObject* box = Box("Box", row->transform(), {-215, 0}, {58, 58});
    box->transformAs<RectTransform>()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    Image* boxImg = AddImage(box, "ui/checkbox_box");
    // Neither the box nor the mark takes taps, which leaves them to the transparent image on the
    // row.
    boxImg->raycastTarget = false;
    GameObject* mark = Box("Mark", box->transform(), {4, 3}, {64, 58});
    Image* markImg = AddImage(mark, "ui/checkbox_checked");
    markImg->raycastTarget = false;
    auto* toggle = row->AddComponent<Toggle>();
    toggle->targetGraphic = boxImg;
    // The toggle gets the box as its background and the mark as the graphic for its on state.
    toggle->graphic = markImg;
    auto* autoToggle = row->AddComponent<AutoToggle>();
    autoToggle->toggle = toggle;
    // Empty until AutoToggle::Init writes the title.
    autoToggle->titleText =
        Label(row->transform(), "Title", "", 27, kInk, {45, 0}, {420, 64}, TextAnchor::MiddleLeft);
    autoToggle->titleText->wrap = false;
    return row;
}

// A null owner makes a host without a parent. The returned panel starts hidden, and its switch
// rows do not exist until it is first opened.
DevPanel* AddDevPanel(GameObject* owner) {
    ObjectBuildScope scope;  // every Awake after the whole panel is wired
    GameObject* host = CreateUIObject("DevPanel", owner ? owner->transform() : nullptr);
    auto* devPanel = host->AddComponent<DevPanel>();

    // The canvas is a child of the host rather than the host itself: hiding the overlay leaves the
    // DevPanel component active, so it can still hear F1 and the corner taps.
    Canvas* canvas = Canvas::Create("DevPanelOverlay", nullptr, host->transform());
    canvas->sortingLayer = OverlayLayer();
    canvas->sortingOrder = kSortingOrder;
    GameObject* overlay = canvas->gameObject();
    overlay->AddComponent<DevPanelFit>()->scaler = overlay->GetComponent<CanvasScaler>();
    devPanel->panel = overlay;

    // The dimmed game underneath takes no taps while the panel shows.
    GameObject* shade = CreateUIObject("Shade", overlay->transform());
    Rt(shade)->FillParent();
    AddImage(shade, "", Color{0.10f, 0.06f, 0.03f, 0.55f});

    GameObject* sheet = Box("Sheet", overlay->transform(), {0, 0}, {1040, 1870});
    AddImage(sheet, "demo/panel", kPaper, 34);
    Transform* s = sheet->transform();

    Text* title = Label(s, "Title", "developer panel", 60, Color::white(), {-60, 860}, {760, 90});
    title->wrap = false;
    DisplayTextStyle::Apply(title);
    GameObject* closeGo = Box("Close", s, {450, 860}, {96, 100});
    Image* closeBack = AddImage(closeGo, "ui/button_round_close");
    closeBack->preserveAspect = true;
    auto* close = closeGo->AddComponent<Button>();
    close->targetGraphic = closeBack;
    close->onClick.AddListener([devPanel] {
        // SwitchVisibility flips the state, so without this test a click arriving while the panel
        // is hidden would open it.
        if (devPanel->isVisible()) devPanel->SwitchVisibility();
    });
    closeGo->AddComponent<BackButton>();

    // The open day's last recipe pattern.
    Label(s, "InfoCaption", "last recipe", 30, kInk, {-385, 785}, {220, 44}, TextAnchor::MiddleLeft)->wrap =
        false;
    GameObject* infoBox = Box("InfoBox", s, {0, 690}, {980, 150});
    AddImage(infoBox, "demo/panel", Color{0.93f, 0.86f, 0.74f, 1}, 30)->raycastTarget = false;
    devPanel->infoText =
        Label(infoBox->transform(), "InfoText", "", 30, kInk, {0, 0}, {930, 130}, TextAnchor::UpperLeft);
    // Recipe text is shown literally, so markup-like characters in it are not taken as formatting.
    devPanel->infoText->SetRichText(false);

    // Level and global level with their steps.
    auto levelBlock = [&](const std::string& name, float x, Text*& text, std::function<void(int)> change) {
        // Each button's lambda keeps its own copy of `change`, because the parameter is gone by
        // the time a click comes.
        AddButton(
            s, name + "Down", "-", {x - 180, 535}, {100, 100}, kButton, [change] { change(-1); }, 64);
        AddButton(
            s, name + "Up", "+", {x + 180, 535}, {100, 100}, kButton, [change] { change(+1); }, 64);
        // `text` is a reference to the DevPanel field, so this assignment is what lets UpdateText
        // find the label.
        text = Label(s, name + "Text", "", 36, kInk, {x, 535}, {250, 110});
        text->wrap = false;
    };
    // Centred on -250, the minus button lands at -430 and the plus at -70; the block at +250 puts
    // them at 70 and 430, so the two blocks do not overlap.
    levelBlock("Level", -250, devPanel->lvlText, [](int d) { DevPanel::ChangeLevel(d); });
    levelBlock("GlobalLevel", 250, devPanel->glvlText, [](int d) { DevPanel::ChangeGlobalLevel(d); });

    // Quests and progress.
    AddButton(
        s, "CompleteQuest", "complete quest", {-330, 405}, {310, 100}, kButton,
        [] { DevPanel::CompleteQuest(); }, 34);
    AddButton(
        s, "ResetQuests", "reset quests", {0, 405}, {310, 100}, kButton, [] { DevPanel::ResetQuests(); }, 34);
    // Gets no callback here, since the click has to pass through the confirmation set up below.
    Button* clear =
        AddButton(s, "ClearProgress", "clear progress", {330, 405}, {310, 100}, kDanger, nullptr, 34);
    auto* confirm = clear->gameObject()->AddComponent<DevPanelConfirm>();
    // Both lookups depend on what AddButton made: the label is a child object, the image sits on
    // the button itself.
    confirm->label = clear->GetComponentInChildren<Text>();
    confirm->back = clear->gameObject()->GetComponent<Image>();
    confirm->idleText = "clear progress";
    confirm->armedText = "tap to confirm";
    confirm->idleColor = kDanger;
    confirm->armedColor = kDangerArmed;
    confirm->action = [] { DevPanel::ClearGameProgress(); };
    // Drops the empty callback that AddButton registered, leaving Press as the only listener.
    clear->onClick.RemoveAllListeners();
    clear->onClick.AddListener([confirm] { confirm->Press(); });

    // Values the sliders add (or the time scale they set).
    AddSlider(s, "CoinsSlider", "coins", DevPanel::ChangeCoins, 280, -10000, 10000, 1000, true, "add");
    // The negative half of the range takes gems away; each click on "add" moves the balance by the
    // chosen amount once more.
    AddSlider(s, "GemsSlider", "gems", DevPanel::ChangeGems, 180, -1000, 1000, 100, true, "add");
    AddSlider(s, "ExperienceSlider", "experience", DevPanel::ChangeExperience, 80, -1000, 1000, 50, true,
              "add");
    // Unlike the sliders above, this one replaces the current value. Zero is a usable setting
    // because the panel's refresh and the confirm countdown run on unscaled time.
    AddSlider(s, "TimeScaleSlider", "time scale", DevPanel::ChangeTimeScaleAsShown, -20, 0, 4, 1, false,
              "set");

    // The effect switches, two to a row.
    GameObject* toggles = Box("Toggles", s, {0, -420}, {1000, 630});
    devPanel->togglesRoot = toggles->transform();
    // The template is a function that builds a new row, so no hidden sample object has to be kept
    // in the scene.
    devPanel->autoTogglePrefab = [] { return BuildDevPanelToggle(); };

    Text* hint =
        Label(s, "Hint", "F1, or four quick taps in the top-left corner, opens and closes this panel", 26,
              kInk, {0, -885}, {980, 50});
    hint->wrap = false;
    hint->color = Color{kInk.r, kInk.g, kInk.b, 0.7f};

    // Agrees with `_isVisible`, which starts false; from here on SwitchVisibility keeps the two in
    // step.
    overlay->SetActive(false);
    return devPanel;
}

}  // namespace sc
