#pragma once
// A list of callbacks an interface element fires (a button's onClick, a slider's
// onValueChanged). Listeners may add or remove listeners while it fires; the change applies
// from the next call.
#include <functional>
#include <utility>
#include <vector>

namespace sc {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    // Returns an id for RemoveListener.
    int AddListener(Listener l) {
        _listeners.push_back({_next, std::move(l)});
        return _next++;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    int listenerCount() const { return static_cast<int>(_listeners.size()); }
    void Invoke(Args... args) const {
        auto copy = _listeners;
        for (auto& e : copy)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> _listeners;
    int _next = 1;
};

}  // namespace sc
