/*
 * Gathers skeleton names into a list of plain records, one for each skeleton file or for each
 * separate use of a file. The names come mostly from the constants of the included headers, so a
 * renamed constant breaks the build here, while a wrong text is left for the walk to find.
 * Families that share a layout are filled in by a loop or a small helper that adds the
 * differences. Names that depend on the ingredients or the plate catalogue are not written out;
 * flags and slot names tell the walker to add them.
 */
#pragma once
// Every skeleton family's names in one table, which the skeleton names test walks: it loads each
// file and asks it for everything listed here.
#include <string>
#include <utility>
#include <vector>

#include "characters/rabbit_skeleton_names.h"
#include "playfield/playfield_skeleton_names.h"
#include "screens/map/scenery_skeleton_names.h"
#include "screens/popups/popup_skeleton_names.h"
#include "screens/shell/loading_skeleton_names.h"
#include "widgets/widget_skeleton_names.h"

namespace sc::skeletons {

// What one file must contain. Only what is filled in is asked for: an empty list or string, or a
// flag left false, adds no demand.
struct SkeletonNameSet {
    std::string file;
    std::vector<std::string> skins;
    bool skinPerIngredient = false;  // plus one skin per ingredient name
    std::vector<std::string> slots;
    // (slot, attachment) pairs that must exist in the default skin or one of the skins.
    std::vector<std::pair<std::string, std::string>> attachments;
    // Works as a pair with the list below: the flag turns the demand on, and the list says which
    // slots it covers.
    bool attachmentPerIngredient = false;  // these slots take every ingredient name:
    std::vector<std::string> ingredientSlots;
    // A slot that takes every plate's skeleton name (the plate catalogue's names).
    std::string plateSlot;
    std::vector<std::string> bones;
    std::vector<std::string> events;
    std::vector<std::string> animations;
    // Slots that start draw layers, in order.
    std::vector<std::string> separators;
};

// Returns a fresh copy of the shared button animations, so a caller can append names of its own
// without affecting the other buttons.
inline std::vector<std::string> ButtonAnimations() {
    return {std::begin(button::kAnimations), std::end(button::kAnimations)};
}

// Builds the whole table anew on each call. Each record is copied into the list, so a block may go
// on using its own record after pushing it.
inline std::vector<SkeletonNameSet> SkeletonNameTable() {
    std::vector<SkeletonNameSet> t;
    {
        SkeletonNameSet s;
        s.file = ingredient_button::kFile;
        s.skins = {ingredient_button::kSkinLocked, ingredient_button::kSkinRemove};
        s.skinPerIngredient = true;
        s.slots = {button::kSlotButtonBack, ingredient_button::kSlotFace};
        s.bones = {button::kBoneButton};
        s.animations = ButtonAnimations();
        s.animations.push_back(ingredient_button::kAnimLocked);
        t.push_back(s);
    }
    // These buttons share their back slot, their bone and the common animations. Only the round
    // one adds skins and an idle motion.
    for (const char* file : {text_button::kFile, price_button::kFile, round_button::kFile}) {
        SkeletonNameSet s;
        s.file = file;
        s.slots = {button::kSlotButtonBack};
        s.bones = {button::kBoneButton};
        s.animations = ButtonAnimations();
        // This compares pointers, not characters. It works because the loop variable was copied
        // from this very constant; equal text from elsewhere need not match.
        if (file == round_button::kFile) {
            s.skins = {std::begin(round_button::kSkins), std::end(round_button::kSkins)};
            s.animations.push_back(round_button::kAnimIdle);
        }
        t.push_back(s);
    }
    {
        namespace i = ingredient;
        SkeletonNameSet s;
        s.file = i::kFile;
        s.skinPerIngredient = true;
        s.slots = {i::kSlotRootAppearence, i::kSlotRootAppearence2, i::kSlotSecondAppearence,
                   i::kSlotSecondMark, i::kSlotRootMark};
        // The two mark slots each need both the hidden and the swapped mark. The hidden-ingredient
        // picture shares its slot with the ingredient pictures demanded below, so that slot must
        // hold it as well as one picture for each ingredient.
        s.attachments = {{i::kSlotSecondAppearence, i::kAttachmentHiddenIngredient},
                         {i::kSlotSecondMark, i::kAttachmentHiddenMark},
                         {i::kSlotSecondMark, i::kAttachmentSwappedMark},
                         {i::kSlotRootMark, i::kAttachmentHiddenMark},
                         {i::kSlotRootMark, i::kAttachmentSwappedMark},
                         {i::kSlotRootAppearence2, "root_appearence_2"}};
        s.attachmentPerIngredient = true;
        s.ingredientSlots = {i::kSlotSecondAppearence};
        s.bones = {i::kBoneSecondMark, i::kBoneRootMark};
        s.events = {i::kEventFall};
        s.animations = {std::begin(i::kAnimations), std::end(i::kAnimations)};
        s.separators = {i::kSlotRootAppearence2};
        t.push_back(s);
    }
    {
        SkeletonNameSet s;
        s.file = recipe_scroll_bottom::kFile;
        s.animations = {recipe_scroll_bottom::kAnimInertia, recipe_scroll_bottom::kAnimIdle};
        t.push_back(s);
    }
    // The cloud files have the same idle motion, but the size skins are asked only of the first,
    // again picked out by its pointer.
    for (const char* file : cloud::kFiles) {
        SkeletonNameSet s;
        s.file = file;
        s.animations = {cloud::kAnimIdle};
        if (file == cloud::kFiles[0])
            s.skins = {cloud::kSkinBigMono, cloud::kSkinBigDouble, cloud::kSkinBigTriple};
        t.push_back(s);
    }
    {
        namespace c = cloud_icon;
        // Fills in what the cloud icons have in common. `slots` lists the slots that must exist;
        // `ingredientSlots` names those among them that take ingredient pictures, so sign, number
        // and arrow slots appear only in the first.
        auto icon = [&](const char* file, std::vector<std::string> slots,
                        std::vector<std::string> ingredientSlots) {
            SkeletonNameSet s;
            s.file = file;
            s.slots = std::move(slots);
            s.attachmentPerIngredient = true;
            s.ingredientSlots = std::move(ingredientSlots);
            s.bones = {c::kBoneContainer};
            s.animations = {c::kAnimIdle, c::kAnimShow};
            return s;
        };
        t.push_back(icon(c::kRemoveFile, {c::kSlotIngredient, c::kSlotSign}, {c::kSlotIngredient}));
        t.push_back(icon(c::kAddFile, {c::kSlotIngredient, c::kSlotSign}, {c::kSlotIngredient}));
        // Kept in a variable rather than pushed at once, because it still needs its number bone
        // and a picture in the number slot for each digit from 1 to 9.
        auto multiply =
            icon(c::kMultiplyFile, {c::kSlotIngredient, c::kSlotSign, c::kSlotNumber}, {c::kSlotIngredient});
        multiply.bones.push_back(c::kBoneNumber);
        for (int k = 1; k <= 9; ++k) multiply.attachments.push_back({c::kSlotNumber, c::DigitAttachment(k)});
        t.push_back(multiply);
        // Replacing involves two ingredients, so two slots take the ingredient pictures here
        // instead of one.
        t.push_back(icon(c::kReplaceFile,
                         {c::kSlotIngredient1, c::kSlotIngredient2, c::kSlotSign1, c::kSlotSign2,
                          c::kSlotArrow1, c::kSlotArrow2},
                         {c::kSlotIngredient1, c::kSlotIngredient2}));
    }
    {
        SkeletonNameSet s;
        s.file = rain_ingredient::kFile;
        s.skinPerIngredient = true;
        s.animations = {rain_ingredient::kAnimIdleFall, rain_ingredient::kAnimCrush,
                        rain_ingredient::kAnimFall};
        t.push_back(s);
    }
    {
        namespace r = rabbit;
        SkeletonNameSet s;
        s.file = r::kFile;
        // Body skins are numbered from 0 up to one less than the count, unlike the tentacles and
        // shell patterns below, which start at 1.
        for (int k = 0; k < r::kBodySkinCount; ++k) s.skins.push_back(r::BodySkin(k));
        s.slots = {r::kSlotPlate, r::kSlotSnailBody, r::kSlotSnailShell, r::kSlotSnailShellPattern};
        for (int k = 1; k <= 4; ++k) s.slots.push_back(r::SnailTentacleSlot(k));
        // Each snail body adds five pairs: one for the body and one for each of the four tentacle
        // slots. The tentacle picture's name depends on the body alone, so the same name must
        // exist in all four slots.
        for (int body : r::kSnailBodies) {
            s.attachments.push_back({r::kSlotSnailBody, r::SnailBodyAttachment(body)});
            for (int k = 1; k <= 4; ++k)
                s.attachments.push_back({r::SnailTentacleSlot(k), r::SnailTentacleAttachment(body)});
        }
        for (int shell : r::kSnailShells)
            s.attachments.push_back({r::kSlotSnailShell, r::SnailShellAttachment(shell)});
        // The upper bound is included, since patterns run from 1 to the count.
        for (int p = 1; p <= r::kSnailPatternCount; ++p)
            s.attachments.push_back({r::kSlotSnailShellPattern, r::SnailPatternAttachment(p)});
        s.plateSlot = r::kSlotPlate;
        s.bones = {r::kBonePlate, r::kBoneIngredientsRoot, r::kBoneHead, r::kBoneEye, r::kBonePupil};
        s.events = {std::begin(r::kEvents), std::end(r::kEvents)};
        s.animations = r::AllAnimations();
        // The order is part of the demand: the layer that starts at the front arm comes before the
        // one that starts at the plate.
        s.separators = {"arm_front", r::kSlotPlate};
        t.push_back(s);
        // What the map card's portrait plays of the same file.
        SkeletonNameSet card;
        card.file = location_view_rabbit::kFile;
        // The portrait may wear the same body skins, so the list is taken over from the full
        // record.
        card.skins = s.skins;
        // The portrait needs just this one plate, so plateSlot stays empty and the rest of the
        // catalogue is not asked for.
        card.attachments = {{r::kSlotPlate, "plate_1_1"}};
        card.bones = {r::kBoneHead, r::kBoneEye, r::kBonePupil};
        card.animations = {r::BodyIdle(1),    r::Arms("middle_close"), r::kMouthDefault,
                           r::Mouth("glad"),  r::Mouth("excited"),     r::Mouth("super_excited"),
                           r::Eye("shocked"), r::Eye("default"),       r::Eye("frustrated"),
                           r::Ears("sad"),    r::Ears("excited"),      r::kEyeBlink};
        t.push_back(card);
    }
    {
        SkeletonNameSet s;
        s.file = loading_ingredient::kFile;
        s.skinPerIngredient = true;
        s.animations = {loading_ingredient::kAnimCrush};
        t.push_back(s);
    }
    // Paper sheets of different sizes, each with nothing but an idle motion to check.
    for (const char* file : {paper::kLargeFile, paper::kSmallFile, paper::kTutorialFile}) {
        SkeletonNameSet s;
        s.file = file;
        s.animations = {paper::kAnimIdle};
        t.push_back(s);
    }
    {
        SkeletonNameSet s;
        s.file = trumpet::kFile;
        s.animations = {trumpet::kAnimPlay};
        t.push_back(s);
    }
    {
        SkeletonNameSet s;
        s.file = hand::kFile;
        s.animations = {hand::kAnimClick, hand::kAnimClickStart, hand::kAnimClickEnd};
        t.push_back(s);
    }
    // Locations count from 0. Each has a scenery file of its own, and all must offer the calm and
    // stormy skins, the flash slot and the idle motion, so raising the location count demands
    // another complete file.
    for (int k = 0; k < scenery::kLocationCount; ++k) {
        SkeletonNameSet s;
        s.file = scenery::FileOf(k);
        s.skins = {scenery::kSkinCalm, scenery::kSkinStormy};
        s.slots = {scenery::kSlotFlash};
        s.animations = {scenery::kAnimIdle};
        t.push_back(s);
    }
    return t;
}

}  // namespace sc::skeletons
