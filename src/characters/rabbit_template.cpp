#include "characters/rabbit_template.h"

#include "characters/rabbit.h"
#include "characters/rabbit_bone_controller.h"
#include "characters/snail_skin_controller.h"
#include "platform/skeleton/world_skeleton.h"
#include "widgets/skeleton_names.h"

namespace sc::rabbit_template {

GameObject* MakeRabbit() {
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
    return go;
}

}  // namespace sc::rabbit_template
