#pragma once
// A small multicast callback list for animation notifications. Adding or removing listeners
// while it is being called is safe: a call walks a snapshot of the list.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sc {

template <typename... Args>
class SkeletonCallbacks {
public:
    using Handler = std::function<void(Args...)>;

    // Returns a handle for Remove.
    int Add(Handler handler) {
        int id = ++_nextId;
        _handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    void Remove(int id) {
        for (auto it = _handlers.begin(); it != _handlers.end(); ++it) {
            if (it->first == id) {
                _handlers.erase(it);
                return;
            }
        }
    }
    void Clear() { _handlers.clear(); }
    bool Empty() const { return _handlers.empty(); }

    void operator()(Args... args) const {
        if (_handlers.empty()) return;
        auto snapshot = _handlers;
        for (auto& [id, handler] : snapshot) {
            if (IsStillThere(id)) (*handler)(args...);
        }
    }

private:
    bool IsStillThere(int id) const {
        for (auto& h : _handlers)
            if (h.first == id) return true;
        return false;
    }
    std::vector<std::pair<int, std::shared_ptr<Handler>>> _handlers;
    int _nextId = 0;
};

}  // namespace sc
