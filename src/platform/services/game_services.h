#pragma once
// What the game tells the platform's game services: achievement progress, unlocks, reveals,
// the achievement list and the store's rating prompt. The desktop build uses a local backend
// that remembers everything in memory and logs it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sc {

class GameServices {
public:
    virtual ~GameServices() = default;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // percent is 0-100.
    virtual void ReportProgress(const std::string& serviceId, int percent) = 0;
    virtual void Unlock(const std::string& serviceId) = 0;
    virtual void Reveal(const std::string& serviceId) = 0;
    virtual void ShowAchievements() = 0;
    virtual void RequestStoreReview() = 0;

    // The backend in use; a local one until another is installed.
    static GameServices& Instance();
    static void SetInstance(std::unique_ptr<GameServices> services);
};

class LocalGameServices : public GameServices {
public:
    struct Entry {
        std::string serviceId;
        int percent = 0;
        bool unlocked = false;
        bool revealed = false;
    };

    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void ReportProgress(const std::string& serviceId, int percent) override;
    void Unlock(const std::string& serviceId) override;
    void Reveal(const std::string& serviceId) override;
    void ShowAchievements() override;
    void RequestStoreReview() override;

    // Everything reported so far, by service identifier.
    std::vector<Entry> List() const;
    // What ShowAchievements opens on this machine (the game's own list screen); without one it
    // only logs.
    static void SetListView(std::function<void()> view) { ListView() = std::move(view); }
    int ReviewRequests() const { return _reviewRequests; }

private:
    static std::function<void()>& ListView() {
        static std::function<void()> view;
        return view;
    }
    bool _initialized = false;
    int _reviewRequests = 0;
    std::map<std::string, Entry> _entries;
};

}  // namespace sc
