// The settings' Accessibility page and its keys page, laid over the settings paper.
#include "app/scene_builders/screen_builders.h"
#include "app/scene_builders/ui_kit.h"
#include "screens/day/captions_controller.h"
#include "screens/popups/accessibility_page_controller.h"
#include "widgets/animated_button.h"
#include "widgets/back_button.h"
#include "widgets/text_button.h"

namespace sc {

using namespace ui;

namespace {

// A paper-sized sheet that takes every tap, so nothing of the settings shows through.
GameObject* Sheet(const std::string& name, Transform* parent) {
    GameObject* sheet = Box(name, parent, {0.5f, 0.5f}, {0, 0}, {920, 1340});
    Picture(sheet, "ui/paper_large")->raycastTarget = true;
    return sheet;
}

}  // namespace

AccessibilityPageController* BuildAccessibilityPage(Transform* paper) {
    GameObject* page = Sheet("AccessibilityPage", paper);
    auto* c = paper->gameObject()->AddComponent<AccessibilityPageController>();
    // Reachable before the settings first open (shot --popup asks for it at once).
    AccessibilityPageController::SetInstance(c);
    c->page = page;
    Transform* pt = page->transform();
    c->titleText = Title(pt, "", 84, {-20, 560}, {600, 120});
    for (int i = 0; i < AccessibilityPageController::kChoiceCount; ++i) {
        const float y = 400 - 112.0f * i;
        Text* label = Body(pt, "", 44, kInk, {-170, y}, {470, 96}, TextAnchor::MiddleLeft);
        label->bestFit = true;
        c->choiceLabels.push_back(label);
        TextButton* value = CaptionButton("", pt, {260, y}, 300);
        c->choiceButtons.push_back(value);
    }
    c->closeButton = RoundButton("close", pt, {0.5f, 0.5f}, {380, 590}, 130);
    c->closeButton->gameObject()->AddComponent<BackButton>();

    GameObject* keys = Sheet("KeysPage", pt);
    c->keysPage = keys;
    Transform* kt = keys->transform();
    c->keysTitleText = Title(kt, "", 76, {0, 580}, {600, 100});
    for (int i = 0; i < kKeyActionCount; ++i) {
        const float y = 475 - 64.0f * i;
        Text* label = Body(kt, "", 38, kInk, {-230, y}, {360, 62}, TextAnchor::MiddleLeft);
        label->bestFit = true;
        c->actionLabels.push_back(label);
        // Short names on small buttons: a larger face than the caption's.
        for (auto* list : {&c->keyButtons, &c->padButtons}) {
            TextButton* b = CaptionButton("", kt, {list == &c->keyButtons ? 90.0f : 310.0f, y}, 200);
            b->text->SetFontSize(84);
            b->text->bestFit = true;
            list->push_back(b);
        }
    }
    c->resetButton = CaptionButton("", kt, {0, -600}, 360);
    c->keysCloseButton = RoundButton("close", kt, {0.5f, 0.5f}, {380, 590}, 130);
    c->keysCloseButton->gameObject()->AddComponent<BackButton>();

    // The "press a key" dialog: dims the keys page and asks.
    GameObject* dialog = Box("PressAKey", kt, {0.5f, 0.5f}, {0, 0}, {920, 1340});
    c->dialog = dialog;
    Image* dim = Picture(dialog, "");
    dim->color = Color{0.12f, 0.07f, 0.04f, 0.72f};
    dim->raycastTarget = true;
    GameObject* card = Box("Card", dialog->transform(), {0.5f, 0.5f}, {0, 0}, {800, 460});
    Picture(card, "ui/paper_large");
    c->dialogTitle = Title(card->transform(), "", 72, {0, 120}, {700, 110});
    c->dialogMessage = Body(card->transform(), "", 50, kInk, {0, 10}, {700, 80});
    c->dialogMessage->bestFit = true;
    c->dialogHint = Body(card->transform(), "", 36, kInk, {0, -120}, {700, 130});
    c->dialogHint->bestFit = true;
    dialog->SetActive(false);
    keys->SetActive(false);
    page->SetActive(false);
    return c;
}

CaptionsController* BuildCaptions(Transform* canvas) {
    // Under the time bar and the top labels, over everything else.
    GameObject* go = Box("Captions", canvas, {0.5f, 1}, {0, -420}, {860, 120});
    auto* c = go->AddComponent<CaptionsController>();
    c->group = go->AddComponent<CanvasGroup>();
    c->group->blocksRaycasts = false;
    Image* back = Picture(go, "");
    back->color = Color{0.16f, 0.10f, 0.06f, 0.82f};
    c->text = Title(go->transform(), "", 64, {0, 0}, {820, 110});
    c->text->bestFit = true;
    return c;
}

}  // namespace sc
