#include "characters/rabbit_template.h"

#include "characters/rabbit.h"
#include "characters/rabbit_bone_controller.h"
#include "characters/rabbit_skeleton_names.h"
#include "characters/snail_skin_controller.h"
#include "platform/skeleton/world_skeleton.h"
#include "playfield/clouds_controller.h"
#include "playfield/emoji_particles.h"
#include "playfield/foot_step_particle_system.h"
#include "playfield/playfield_prefabs.h"

namespace sc::rabbit_template {

GameObject* MakeRabbit() {
    ObjectBuildScope scope;  // everything wakes once the tree is whole
    GameObject* go = GameObject::Create("Rabbit");
    auto* skeleton = go->AddComponent<WorldSkeleton>();
    skeleton->Initialize(SkeletonLibrary::Get(skeletons::rabbit::kFile));
    auto* bones = go->AddComponent<RabbitBoneController>();
    bones->skeletonAnimation = skeleton;
    auto* snail = go->AddComponent<SnailSkinController>();
    snail->skeletonAnimation = skeleton;
    auto* rabbit = go->AddComponent<Rabbit>();
    rabbit->skeletonAnimation = skeleton;
    rabbit->boneController = bones;
    rabbit->snailSkinController = snail;
    // The thought clouds ride along and stay hidden until the customer has arrived.
    GameObject* clouds = playfield_prefabs::MakeClouds();
    clouds->transform()->SetParent(go->transform(), false);
    auto* cc = clouds->GetComponent<CloudsController>();
    cc->rabbit = rabbit;
    rabbit->cloudsController = cc;
    // Dust under each foot (the back foot is the one behind the rabbit, at +x as drawn).
    auto feet = [&](const char* name, float x) {
        GameObject* steps = playfield_prefabs::MakeFootSteps();
        steps->name = name;
        steps->transform()->SetParent(go->transform(), false);
        steps->transform()->SetLocalPosition({x, 0.05f, 0});
        return steps->GetComponent<FootStepParticleSystem>();
    };
    rabbit->frontFootStepParticles = feet("FrontFootSteps", -0.35f);
    rabbit->backFootStepParticles = feet("BackFootSteps", 0.4f);
    // The faces over its head as it leaves, one per verdict (the burst lists them in the
    // verdict's order).
    GameObject* emoji = playfield_prefabs::MakeEmojiParticles();
    emoji->transform()->SetParent(go->transform(), false);
    emoji->transform()->SetLocalPosition({0, 4.6f, 0});
    rabbit->emojiParticles = emoji->GetComponent<EmojiParticles>();
    return go;
}

}  // namespace sc::rabbit_template
