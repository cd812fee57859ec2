/*
 * Builds a working play field and runs customers through it in an endless loop.
 * BuildPlayfieldBench first replays the recipe generator to choose a showy first customer, then
 * makes the world and hands its parts to a PlayfieldBench component that stays inactive until they
 * are all set. From there the scroll's entrance event opens the buttons, each press is judged
 * against the front of a queue of taps, and an empty queue at the recipe's end sends the plate off
 * and starts the next customer. The options are read during the build, so they have to be set
 * before it.
 */
#include "app/showcase/playfield_bench.h"

#include <algorithm>
#include <deque>
#include <memory>

#include "app/commands/args.h"
#include "audio/audio_managers.h"
#include "audio/haptic_and_sound_manager.h"
#include "characters/rabbit_skeleton_names.h"
#include "persistence/data_manager.h"
#include "persistence/global_settings.h"
#include "persistence/ingredient_name_table.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/skeleton/world_skeleton.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "playfield/clouds_controller.h"
#include "playfield/clouds_rabbit.h"
#include "playfield/ingredient.h"
#include "playfield/ingredient_button.h"
#include "playfield/ingredient_panel.h"
#include "playfield/object_pooler.h"
#include "playfield/plate.h"
#include "playfield/plate_host.h"
#include "playfield/playfield_prefabs.h"
#include "playfield/playfield_sorting.h"
#include "playfield/recipe_scroll.h"
#include "screens/map/scenery_skeleton_names.h"
#include "session/recipe_generator.h"
#include "widgets/camera_controller.h"

namespace sc {

namespace {

using Bonus = GameSettings::BonusType;
using Type = GameSettings::Type;

// Copied from during the build, so a later change does not reach a bench that already runs.
PlayfieldBenchOptions g_options;

// Ties a layout's command-line name to the day type and bonus that produce it.
struct LayoutRules {
    const char* name;
    Type type;
    Bonus bonus;
};
// The first row doubles as the fallback for unknown names, and the row order is the order in which
// the names are listed.
const LayoutRules kLayouts[] = {
    {"usual", Type::Usual, Bonus::None},
    {"huge_burger", Type::Bonus, Bonus::HugeBurger},
    {"ingredient_day", Type::Bonus, Bonus::IngredientDay},
    {"shuffled", Type::Bonus, Bonus::ShuffledButtons},
    {"two_buttons", Type::Bonus, Bonus::TwoButtons},
    {"one_button", Type::Bonus, Bonus::OneButton},
    {"moving", Type::Bonus, Bonus::MovingButtons},
};

// Returns a reference into the static table, so it stays valid for the whole run. An unknown name
// gives the first row instead of an error.
const LayoutRules& RulesOf(const std::string& name) {
    for (const LayoutRules& r : kLayouts)
        if (name == r.name) return r;
    return kLayouts[0];
}

// The day's rule set: the richest rules of the game (level 9 of the burger diner, global level 8).
constexpr int kLevel = 9, kGlobalLevel = 8, kLocation = 0;
constexpr float kLevelProgress = 1.0f;

// How much of the play field a recipe shows off: clouds first, then hidden and skinned looks.
float ShowcaseScore(const RecipeGenerator& g, Bonus bonus) {
    // The length itself is the score here, so the limit of 40 below must not apply to this layout.
    if (bonus == Bonus::HugeBurger) return static_cast<float>(g.Recipe().size());
    int hidden = 0, skinned = 0;
    for (const auto& h : g.HiddenSwitching()) hidden += h ? 1 : 0;
    for (const auto& s : g.SkinnedSwitching()) skinned += s ? 1 : 0;
    const int size = static_cast<int>(g.Recipe().size());
    if (size > 40) return -1;  // a usual day's recipe should fit a few screens
    // Clouds dominate: one more of the first three adds 10, while everything else together adds at
    // most 9. The length adds at most 1 and so only separates near ties. Two clouds, a hidden
    // item, no skinned one and 12 ingredients score 20 + 4 + 0 + 0.6 = 24.6.
    return 10.0f * std::min<int>(g.CloudRequirements().size(), 3) + (hidden > 0 ? 4 : 0) +
           (skinned > 0 ? 4 : 0) + std::min(size, 20) / 20.0f;
}

// The ids a recipe may draw from. Awake unlocks buttons by the same count, so recipes and buttons
// have to keep using the same level and location.
std::vector<int> UnlockedIds() {
    std::vector<int> ids;
    for (int i = 0; i < IngredientNameTable::UnlockedCountAtLevel(kLevel); ++i)
        ids.push_back(IngredientNameTable::IdOf(kLocation, i));
    return ids;
}

// The same seed gives the same bench: the rule set and the first customer are picked by
// replaying the generator from the seeded random state.
struct FirstCustomer {
    // Handed to GameSettings::Initialize as its last argument, by the search and by PrepareDay
    // alike.
    int featureIndex = 0;
    // How many recipes to generate and drop before the chosen one; 0 takes the very first.
    int skip = 0;
};
// Tries 64 feature indices with 12 recipes each and keeps the best score. It returns only the
// position of the winner, which PrepareDay reaches again by repeating the same draws.
FirstCustomer PickFirstCustomer(const LayoutRules& rules) {
    LogCapture quiet;  // the generator logs every pattern it draws
    // A copy of the random state, put back before each candidate and once more at the end.
    const RandomGenerator start = Random::Generator();
    FirstCustomer best;
    // Below the -1 of an overlong recipe, so a pick is made even if no candidate fits.
    float bestScore = -2;
    for (int fi = 0; fi < 64; ++fi) {
        // Each candidate must see the same random stream that PrepareDay will see, or the recipe
        // found here could not be made again.
        Random::Generator() = start;
        GameSettings s;
        s.Initialize(rules.type, rules.bonus, kLevel, kLevelProgress, kGlobalLevel, 0, kLocation, fi);
        RecipeGenerator g;
        g.SetLocationId(kLocation);
        g.SetUnlockedIngredients(UnlockedIds());
        for (int k = 0; k < 12; ++k) {
            g.GenerateNewRecipe(s);
            const float score = ShowcaseScore(g, rules.bonus);
            // A strict comparison, so the earliest of equal candidates wins and the fewest recipes
            // are skipped within an index.
            if (score > bestScore) {
                bestScore = score;
                best = {fi, k};
            }
        }
    }
    // Undoes the draws of the search. Without this PrepareDay would start from another state and
    // get a different recipe.
    Random::Generator() = start;
    return best;
}

// One tap to make: an item of the expanded recipe and whether it takes the scroll's ingredient.
struct Tap {
    ExtendedRecipeItem item;
    // Exactly one tap of each expanded recipe item has this set; the others are extras that leave
    // the scroll as it is.
    bool isMain = false;
};

// Stands in for the day's controller: it serves the plate as its PlateHost and the clouds as their
// CloudsRabbit, and it owns the queue of expected taps. The public pointers must be filled before
// the object is activated, because OnEnable and Start use them.
class PlayfieldBench : public Behaviour, public PlateHost, public CloudsRabbit {
public:
    RecipeScroll* scroll = nullptr;
    CloudsController* clouds = nullptr;
    IngredientPanel* panel = nullptr;
    CameraController* rig = nullptr;
    Transform* rabbit = nullptr;
    WorldSkeleton* rabbitSkeleton = nullptr;
    Transform* crowd = nullptr;
    LayoutRules rules = kLayouts[0];
    FirstCustomer first;
    bool autoplay = false;

    // Never below 2, even for a shorter or still empty recipe.
    int InitialRecipeSize() const override { return std::max<int>(_generator.Recipe().size(), 2); }
    Type SessionType() const override { return _settings.SessionType; }
    // Zero up to a combo of 5, then rising evenly to 1 at 30. A combo of 20 gives (20 - 5) / 25 =
    // 0.6.
    float ComboRatePercent() const override { return Mathf::Clamp((_combo - 5) / 25.0f, 0.0f, 1.0f); }
    int CurrentRabbitMovementDirection() const override { return -1; }
    void OnIngredientTouchdown(Ingredient&) override { HapticAndSoundManager::IngredientTouchdown(); }
    Transform* ThrowParent() override { return crowd; }
    Transform* RabbitTransform() override { return rabbit; }
    int MovementDirection() const override { return -1; }
    bool IsSnailEnabled() const override { return false; }
    float ExitPointX() const override { return -8; }

    // The day's rules and its first customer, made at once from the seeded random state.
    void PrepareDay() {
        LogCapture quiet;
        // These arguments have to match those in PickFirstCustomer, or the replay draws other
        // recipes than the search scored.
        _settings.Initialize(rules.type, rules.bonus, kLevel, kLevelProgress, kGlobalLevel, 0, kLocation,
                             first.featureIndex);
        _generator.SetLocationId(kLocation);
        _generator.SetUnlockedIngredients(UnlockedIds());
        // Runs skip + 1 times, since the last pass makes the recipe that is kept. A skip of 3
        // generates four and leaves the fourth in the generator.
        for (int k = 0; k <= first.skip; ++k) _generator.GenerateNewRecipe(_settings);
        // Tells NextCustomer to use this recipe once instead of generating over it.
        _firstRecipeReady = true;
    }

protected:
    void Awake() override {
        _records = DataManager::NewIngredientDataList(kLocation);
        const int unlocked = IngredientNameTable::UnlockedCountAtLevel(kLevel);
        // Records are unlocked from the front: with a count of 12, records 0 to 11 are open and
        // the rest locked.
        for (int i = 0; i < static_cast<int>(_records.size()); ++i) _records[i]->isLocked = i >= unlocked;
    }
    void OnEnable() override {
        // The event is shared by all buttons and the handler captures this object, so OnDisable
        // has to remove it under the same key.
        IngredientButton::IngredientButtonPressed.Add(
            this, [this](int id, IngredientButton*, bool, bool) { OnIngredientButtonPressed(id); });
        if (scroll) scroll->EntranceAnimationCompleted.Add(this, [this] { CompleteEntranceAnimation(); });
    }
    void OnDisable() override {
        IngredientButton::IngredientButtonPressed.Remove(this);
        if (scroll) scroll->EntranceAnimationCompleted.Remove(this);
    }
    // The buttons are made before NextCustomer, which may already rearrange them for the bonus.
    // They stay disabled until the scroll has come in.
    void Start() override {
        panel->InitButtons(_records, _settings);
        panel->SetAllButtonsInteractable(false);
        if (rig) rig->SetTarget(scroll->GetCameraTarget(), scroll->GetCameraOffset());
        NextCustomer();
    }
    void Update() override {
        // The timer also stands still between customers, since nothing is added to it while
        // presses are refused.
        if (!autoplay || !_accepting) return;
        _autoTimer += Time::deltaTime();
        if (_autoTimer < 0.22f) return;
        // The remainder is dropped, so a long frame causes one tap and not a burst of them.
        _autoTimer = 0;
        AutoTap();
    }
    // Ends the sequence from FinishCustomer, which carries this same id.
    void OnDestroy() override { Tweens::Kill(GetInstanceID()); }

private:
    // Sets up one visit: recipe, plate, clouds and scroll. It leaves presses refused; the scroll's
    // entrance event opens them through CompleteEntranceAnimation.
    void NextCustomer() {
        if (!_firstRecipeReady) _generator.GenerateNewRecipe(_settings);
        _firstRecipeReady = false;
        _recipeIndex = 0;
        _taps.clear();
        // Counted before use, so the first customer is number 1 in the sorting order below.
        ++_customers;
        GameObject* go =
            ObjectPooler::Instance()->SpawnFromPool(Plate::POOL_TAG, rabbit->position(), 0, crowd);
        // Stays null if the pool gives nothing; the later steps test for that and the visit goes
        // on without a plate.
        _plate = go ? go->GetComponent<Plate>() : nullptr;
        if (_plate) {
            _plate->rabbitsController = this;
            _plate->InitBoneFollower(rabbitSkeleton);
        }
        scroll->plate = _plate;
        // Each customer gets a block of MAX_SORTING_ORDER orders, and the clouds take the last but
        // one step below its upper bound: for the second customer, twice the maximum minus 1.
        clouds->SetData(scroll, _generator.CloudRequirements(),
                        _customers * RecipeScroll::MAX_SORTING_ORDER() - 1);
        clouds->ShowClouds();
        scroll->InitRecipe(_generator.Recipe(), _generator.SkinnedSwitching(), _generator.HiddenSwitching());
        scroll->StartRoutine(scroll->RunShowAnimation(0.65f));
        if (rules.bonus == Bonus::ShuffledButtons) panel->ShuffleButtons(1.33f);
        // No tap is expected yet, so -1 stands for the wanted id; ShowNext passes the real one
        // after the entrance.
        if (rules.bonus == Bonus::TwoButtons) panel->UpdateTwoButtons(-1, true);
        if (rules.bonus == Bonus::OneButton) panel->UpdateOneButton(-1, true);
        Log::Info("Playfield bench: customer " + std::to_string(_customers) + ", " +
                  std::to_string(_generator.Recipe().size()) + " ingredients, " +
                  std::to_string(_generator.CloudRequirements().size()) + " clouds");
    }

    void CompleteEntranceAnimation() {
        _accepting = true;
        panel->SetAllButtonsInteractable(true);
        RefillTaps();
        ShowNext();
    }

    // Expands the current recipe item into the presses it needs. It does nothing while taps are
    // left or once the recipe is used up, so a queue that is still empty after this call means the
    // dish is done.
    void RefillTaps() {
        const auto& recipe = _generator.Recipe();
        const int n = static_cast<int>(recipe.size());
        if (!_taps.empty() || _recipeIndex >= n) return;
        // The last argument counts the items left, this one included: 6 for index 2 of 8.
        const auto items = RecipeGenerator::RecipeItemToExtendedRecipeItems(
            recipe[_recipeIndex], _generator.CloudRequirements(), n - _recipeIndex);
        // Multiplied copies come before the item itself, added ones after it.
        int mainAt = 0;
        // Steps over leading copies to find the main tap. Two copies before the item give 2, and
        // an item followed by an added one gives 0. The bound keeps the last entry as main even if
        // all of them are copies.
        while (mainAt + 1 < static_cast<int>(items.size()) && items[mainAt].isExtension &&
               IsMultiply(items[mainAt].cloudRequirementId))
            ++mainAt;
        for (std::size_t i = 0; i < items.size(); ++i)
            _taps.push_back({items[i], static_cast<int>(i) == mainAt});
    }

    bool IsMultiply(int rid) const { return RequirementType(rid) == CloudRequirement::Type::Multiply; }
    // The id is an index into the cloud requirements. An id outside them, such as -1 for an item
    // no cloud touches, or an empty entry counts as Absent.
    CloudRequirement::Type RequirementType(int rid) const {
        const auto& reqs = _generator.CloudRequirements();
        if (rid < 0 || rid >= static_cast<int>(reqs.size()) || !reqs[rid])
            return CloudRequirement::Type::Absent;
        return reqs[rid]->type;
    }

    // A negative id marks a removal: an item of -4 refuses button 4 and accepts any other.
    static bool Accepts(const ExtendedRecipeItem& item, int id) {
        if (item.id >= 0) return id == item.id;
        return id != -item.id;  // any ingredient but the removed one, or the remove answer
    }

    // An extra ingredient of a cloud, growing out of the next one on the scroll.
    Ingredient* MakeExtra(int id, Vector3 at) {
        // Only looks at the next ingredient for a starting point; with an empty scroll the extra
        // starts at the given position.
        Ingredient* next = scroll->HasNextIngredient() ? scroll->GetNextIngredient(true) : nullptr;
        const Vector3 from = next ? next->transform()->position() : at;
        Ingredient* extra = scroll->InstantiateNewIngredient(id, from, Vector3{1, 1, 1}, true);
        if (extra)
            extra->transform()->SetLocalScale(extra->defaultScale * extra->extraIngredientInitialScale);
        return extra;
    }

    // Judges a press against the front tap, then acts by its kind: an extra is made for the plate,
    // a removed item leaves the scroll, a replaced one is swapped, and a plain one moves from
    // scroll to plate.
    void OnIngredientButtonPressed(int id) {
        if (!_accepting || _taps.empty()) return;
        // A copy, because the queue entry is popped below while the tap is still in use.
        const Tap tap = _taps.front();
        const bool right = Accepts(tap.item, id);
        HapticAndSoundManager::IngredientButton(right);
        panel->ShowSuccessIcon(right);
        // A wrong press leaves the queue as it is, so the same answer is still expected. It also
        // resets the combo.
        if (!right) {
            ++_fails;
            _combo = 0;
            scroll->GetNextIngredient(true);
            if (rig) rig->ShakeCamera();
            return;
        }
        ++_combo;
        _taps.pop_front();
        const Vector3 bottom = scroll->GetCameraTarget()->position();
        // The scroll keeps its next ingredient here, as that one belongs to the main tap.
        if (!tap.isMain) {
            if (Ingredient* extra = MakeExtra(tap.item.id, bottom); extra && _plate)
                _plate->AddIngredient(extra);
        } else if (tap.item.id < 0) {
            // Taken off the scroll without going to the plate.
            if (Ingredient* off = scroll->RemoveNextIngredient(false)) off->OnRemove(false);
        } else if (RequirementType(tap.item.cloudRequirementId) == CloudRequirement::Type::Replace) {
            Ingredient* off = scroll->RemoveNextIngredient(false);
            // The place is read before OnRemove is called, so the replacement appears where the
            // old ingredient was.
            const Vector3 at = off ? off->transform()->position() : bottom;
            if (off) off->OnRemove(false);
            Ingredient* in = scroll->InstantiateNewIngredient(tap.item.id, at, Vector3{1, 1, 1}, true);
            if (in) in->transform()->SetLocalScale(in->defaultScale);
            if (in && _plate) _plate->AddIngredient(in);
        } else if (Ingredient* ing = scroll->RemoveNextIngredient(true); ing && _plate) {
            // The removal runs before the plate is tested, so the scroll moves on even without a
            // plate.
            _plate->AddIngredient(ing);
        }
        // The recipe advances only when all taps of the item are done: an item with two copies
        // takes three right presses.
        if (_taps.empty()) {
            ++_recipeIndex;
            RefillTaps();
        }
        // Still empty after the refill, so there is no item left.
        if (_taps.empty()) {
            FinishCustomer();
            return;
        }
        // Only a main tap changes which ingredient is next on the scroll, so the hidden look needs
        // no update after an extra.
        if (tap.isMain && scroll->HasNextIngredient()) scroll->UpdateHiddenSwitching();
        scroll->UpdateRecipePositions();
        ShowNext();
    }

    // Points the player at the front tap. Call it after the queue has changed, or the outlines and
    // the reduced button layouts keep showing the previous answer.
    void ShowNext() {
        if (_taps.empty()) return;
        const ExtendedRecipeItem& next = _taps.front().item;
        if (next.cloudRequirementId >= 0)
            clouds->ShowOutline(next.cloudRequirementId);
        else
            clouds->HideOutline();
        scroll->ShowOutline();
        // The id may be negative here, when the next answer is a removal.
        if (rules.bonus == Bonus::TwoButtons) panel->UpdateTwoButtons(next.id, false);
        if (rules.bonus == Bonus::OneButton) panel->UpdateOneButton(next.id, false);
    }

    // Closes the visit: the plate is thrown after 1.2 seconds, and 1.6 seconds later, 2.8 in all,
    // it goes back to the pool and the next customer starts.
    void FinishCustomer() {
        _accepting = false;
        panel->SetAllButtonsInteractable(false);
        clouds->HideOutline();
        clouds->HideClouds();
        scroll->StartRoutine(scroll->RunHideAnimation(0.1f));
        // The callbacks run later, so they go through a handle that reads as null once the bench
        // is gone.
        Handle<PlayfieldBench> self(this);
        Plate* plate = _plate;
        Tweens::NewSequence()
            .AppendInterval(1.2f)
            .AppendCallback([self, plate] {
                if (self && plate) plate->Throw();
            })
            .AppendInterval(1.6f)
            .AppendCallback([self, plate] {
                PlayfieldBench* me = self.Get();
                if (!me) return;
                if (plate) {
                    // The plate is emptied and returned before NextCustomer asks the pool for one,
                    // so it can be handed out again at once.
                    plate->Clear();
                    plate->Unspawn();
                    ObjectPooler::Instance()->ReturnToPool(Plate::POOL_TAG, plate->gameObject());
                }
                if (me->rig) me->rig->MoveDown();
                me->NextCustomer();
            })
            .SetId(GetInstanceID());
    }

    // Presses what a player would: the right button, and a wrong one now and then.
    void AutoTap() {
        if (_taps.empty()) return;
        const ExtendedRecipeItem& item = _taps.front().item;
        // Counts attempts, so the 11th, 22nd and so on look for a wrong button.
        const bool miss = ++_autoTaps % 11 == 0;
        for (IngredientButton* b : panel->ButtonsInReadingOrder()) {
            if (b->isIngredientLocked) continue;
            // Picks the first accepting button normally and the first refusing one on a miss. If
            // no unlocked button fits, nothing is pressed and the next attempt comes after the
            // usual delay.
            if (Accepts(item, b->Id()) != miss) {
                // The press may pop the tap that item refers to, so the loop has to end right
                // after it.
                b->OnSubmit();
                return;
            }
        }
    }

    GameSettings _settings;
    RecipeGenerator _generator;
    // One record per ingredient of the location, in unlock order.
    std::vector<IngredientData*> _records;
    // Borrowed from the object pooler and given back after the throw.
    Plate* _plate = nullptr;
    // The presses still needed for the current recipe item, next one in front.
    std::deque<Tap> _taps;
    int _recipeIndex = 0;
    int _customers = 0;
    int _combo = 0, _fails = 0;
    // True only between the end of the scroll's entrance and the last right press.
    bool _accepting = false;
    bool _firstRecipeReady = false;
    float _autoTimer = 0;
    int _autoTaps = 0;
};

}  // namespace

const std::vector<std::string>& PlayfieldBenchLayouts() {
    // Built from the table on the first call, so a new row there is listed and accepted without a
    // change here.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const LayoutRules& r : kLayouts) v.push_back(r.name);
        return v;
    }();
    return names;
}

bool IsPlayfieldBenchLayout(const std::string& name) {
    const auto& l = PlayfieldBenchLayouts();
    return std::find(l.begin(), l.end(), name) != l.end();
}

void SetPlayfieldBenchOptions(const PlayfieldBenchOptions& options) { g_options = options; }

// Checks the arguments before storing anything, so an ArgsError leaves the earlier options in
// force.
void ApplyPlayfieldBenchOptions(const Args& args, bool openAudioDevices) {
    // Starts from the defaults, so a call without a layout goes back to the usual one.
    PlayfieldBenchOptions o;
    const auto layout = args.Get("layout");
    const bool bench = args.Get("scene", "") == "Playfield";
    if (layout && !bench) throw ArgsError("--layout is for --scene Playfield");
    if (layout) {
        if (!IsPlayfieldBenchLayout(*layout)) {
            std::string names;
            for (const auto& n : PlayfieldBenchLayouts()) names += (names.empty() ? "" : ", ") + n;
            throw ArgsError("unknown layout '" + *layout + "' (one of " + names + ")");
        }
        o.layout = *layout;
    }
    o.autoplay = bench && args.Has("autoplay");
    o.openAudioDevices = openAudioDevices;
    SetPlayfieldBenchOptions(o);
}
const PlayfieldBenchOptions& GetPlayfieldBenchOptions() { return g_options; }

void BuildPlayfieldBench() {
    const LayoutRules& rules = RulesOf(g_options.layout);
    // Picked before anything else draws from the random source.
    const FirstCustomer first = PickFirstCustomer(rules);
    GameObject* benchGo = GameObject::Create("PlayfieldBench");
    // Kept inactive so that Awake and OnEnable wait for the pointers below. OnEnable would
    // otherwise find no scroll and miss its entrance event.
    benchGo->SetActive(false);
    auto* bench = benchGo->AddComponent<PlayfieldBench>();
    bench->rules = rules;
    bench->first = first;
    // Runs while the random state is still the one the search put back; nothing that draws random
    // numbers may come before it.
    bench->PrepareDay();

    // Added before the scenery, which refers to this layer by name.
    SortingLayer::AddBelowDefault("Background");
    const int interfaceLayer = playfield_sorting::InterfaceLayer();
    Physics2D::SetGravity({0, -9.81f});

    GameObject* managers = GameObject::Create("Managers");
    GameObject::DontDestroyOnLoad(managers);
    AudioManagerOptions audio;
    audio.openDevices = g_options.openAudioDevices;
    AddAudioManagers(managers, audio);

    // The camera rig: it keeps the panel's top edge clear of the world and follows the dish.
    GameObject* rigGo = GameObject::Create("CameraRig");
    GameObject* camGo = GameObject::Create("Main Camera", rigGo->transform());
    camGo->transform()->SetLocalPosition({0, 0, -10});
    Camera* camera = camGo->AddComponent<Camera>();
    camera->backgroundColor = Color::FromRGBA32(0x9FD3EAFF);

    Canvas* canvas = Canvas::Create("Canvas", camera);
    canvas->sortingLayer = interfaceLayer;
    if (auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>()) scaler->matchWidthOrHeight = 0;
    EventSystem::Create();
    GameObject* panelGo = playfield_prefabs::MakeIngredientPanel(canvas->transform());
    auto* panel = panelGo->GetComponent<IngredientPanel>();

    auto* rig = rigGo->AddComponent<CameraController>();
    rig->canvas = canvas->rectTransform();
    if (Transform* edge = panelGo->transform()->Find("Edge"))
        rig->canvasBorder = dynamic_cast<RectTransform*>(edge);
    rig->SetMaxSpeed(1);

    // The burger diner behind it all.
    GameObject* scenery = GameObject::Create("Scenery");
    scenery->transform()->SetPosition({0, 6.6f, 0});
    auto* sceneSk = scenery->AddComponent<WorldSkeleton>();
    sceneSk->SetSortingLayerName("Background");
    sceneSk->skeletonName = skeletons::scenery::FileOf(kLocation);
    sceneSk->startingSkin = skeletons::scenery::kSkinCalm;
    sceneSk->startingAnimation = skeletons::scenery::kAnimIdle;
    sceneSk->Initialize(SkeletonLibrary::Get(sceneSk->skeletonName));

    playfield_prefabs::MakeGround();

    GameObject* poolerGo = GameObject::Create("ObjectPooler");
    auto* pooler = poolerGo->AddComponent<ObjectPooler>();
    // Both pools must exist before the bench is activated, as its Start leads to the first plate
    // being spawned.
    pooler->AddPool({Ingredient::POOL_TAG, playfield_prefabs::MakeIngredient, 160, true});
    pooler->AddPool({Plate::POOL_TAG, playfield_prefabs::MakePlate, 2, true});

    // A customer standing at the counter with its plate held out.
    GameObject* crowd = GameObject::Create("RabbitsController");
    GameObject* rabbitGo = GameObject::Create("Rabbit", crowd->transform());
    rabbitGo->transform()->SetPosition({0.8f, 1.3f, 0});  // its plate under the scroll
    auto* rabbitSk = rabbitGo->AddComponent<WorldSkeleton>();
    rabbitSk->skeletonName = skeletons::rabbit::kFile;
    rabbitSk->startingSkin = skeletons::rabbit::BodySkin(0);
    rabbitSk->startingAnimation = skeletons::rabbit::BodyIdle(1);
    rabbitSk->Initialize(SkeletonLibrary::Get(rabbitSk->skeletonName));
    if (AnimationState* st = rabbitSk->state()) {
        st->SetAnimation(skeletons::rabbit::ARMS_BACK_TRACK, skeletons::rabbit::Arms("middle"), true);
        st->SetAnimation(skeletons::rabbit::PLATE_TRACK, skeletons::rabbit::kPlateSwingEasy, true);
    }
    // Nine below the order the first customer's clouds get, which is the maximum minus 1.
    rabbitSk->SetSortingOrder(RecipeScroll::MAX_SORTING_ORDER() - 10);

    GameObject* scrollGo = Instantiate(playfield_prefabs::MakeRecipeScroll);
    // Made a child of the rabbit, so the clouds move with it.
    GameObject* cloudsGo = Instantiate(playfield_prefabs::MakeClouds, rabbitGo->transform());

    bench->scroll = scrollGo->GetComponent<RecipeScroll>();
    bench->clouds = cloudsGo->GetComponent<CloudsController>();
    bench->clouds->rabbit = bench;
    bench->panel = panel;
    bench->rig = rig;
    bench->rabbit = rabbitGo->transform();
    bench->rabbitSkeleton = rabbitSk;
    bench->crowd = crowd->transform();
    bench->autoplay = g_options.autoplay;
    // Everything is wired by now, so the component can wake, subscribe and start the first
    // customer.
    benchGo->SetActive(true);
}

}  // namespace sc
