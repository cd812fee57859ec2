/*
 * Passes the application's pause and quit events on to the current account, if there is one, from
 * a component whose object is kept across scene loads.
 */
#include "progression/account_lifecycle.h"

#include "platform/core/game_object.h"
#include "progression/account.h"

namespace sc {

void AccountLifecycle::OnApplicationPause(bool paused) {
    if (auto* account = Account::Instance()) account->OnApplicationPause(paused);
}

void AccountLifecycle::OnApplicationQuit() {
    if (auto* account = Account::Instance()) account->OnApplicationQuit();
}

GameObject* CreateManagersObject() {
    auto* go = GameObject::Create("Managers");
    go->AddComponent<AccountLifecycle>();
    GameObject::DontDestroyOnLoad(go);
    return go;
}

}  // namespace sc
