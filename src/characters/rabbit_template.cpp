#include "characters/rabbit_template.h"

#include "characters/rabbit.h"
#include "characters/rabbit_bone_controller.h"
#include "characters/snail_skin_controller.h"
#include "platform/skeleton/world_skeleton.h"
#include "playfield/clouds_controller.h"
#include "playfield/playfield_prefabs.h"
#include "widgets/skeleton_names.h"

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
    return go;
}

}  // namespace sc::rabbit_template
