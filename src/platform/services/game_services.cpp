/*
 * Keeps one process-wide game services backend and implements the local one, which records
 * achievements in a map keyed by service identifier. Callers reach the backend through Instance,
 * and SetInstance swaps it. The reporting methods create an entry on first mention, so no
 * registration is needed, and none of them requires Initialize to have run.
 */
#include "platform/services/game_services.h"

#include "platform/core/log.h"

namespace sc {
namespace {
std::unique_ptr<GameServices>& Current() {
    static std::unique_ptr<GameServices> services = std::make_unique<LocalGameServices>();
    return services;
}
}  // namespace

GameServices& GameServices::Instance() { return *Current(); }

// Null brings back a fresh local backend with no entries. The previous backend is destroyed here,
// so references obtained from Instance must not be kept across this call.
void GameServices::SetInstance(std::unique_ptr<GameServices> services) {
    Current() = services ? std::move(services) : std::make_unique<LocalGameServices>();
}

void LocalGameServices::Initialize() {
    if (_initialized) return;
    _initialized = true;
    Log::Info("Game services: local achievements ready");
}

void LocalGameServices::ReportProgress(const std::string& serviceId, int percent) {
    auto& e = _entries[serviceId];
    e.serviceId = serviceId;
    e.percent = percent;
    Log::Info("Game services: " + serviceId + " at " + std::to_string(percent) + "%");
}

void LocalGameServices::Unlock(const std::string& serviceId) {
    auto& e = _entries[serviceId];
    e.serviceId = serviceId;
    e.unlocked = true;
    // Unlocking implies revealed and complete, whatever was reported before.
    e.revealed = true;
    e.percent = 100;
    Log::Info("Game services: " + serviceId + " unlocked");
}

void LocalGameServices::Reveal(const std::string& serviceId) {
    auto& e = _entries[serviceId];
    e.serviceId = serviceId;
    e.revealed = true;
    Log::Info("Game services: " + serviceId + " revealed");
}

void LocalGameServices::ShowAchievements() {
    Log::Info("Game services: achievement list requested (" + std::to_string(_entries.size()) +
              " entries)");
    // The view is static, so it outlives a backend swap.
    if (ListView()) ListView()();
}

void LocalGameServices::RequestStoreReview() {
    ++_reviewRequests;
    Log::Info("Game services: rating prompt requested");
}

std::vector<LocalGameServices::Entry> LocalGameServices::List() const {
    std::vector<Entry> out;
    for (const auto& [id, e] : _entries) out.push_back(e);
    return out;
}

}  // namespace sc
