#pragma once
// Multicast events. Handlers are removed by the token Add returned or by the owner they were
// added with (usually `this`). Adding or removing during a call is safe: a handler added
// during a call first runs on the next call, a removed one that has not run yet is skipped.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sc {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = int;

    Token Add(Handler handler, const void* owner = nullptr) {
        if (!handler) return 0;
        auto e = std::make_shared<Entry>();
        e->token = _nextToken++;
        e->owner = owner;
        e->handler = std::move(handler);
        _entries.push_back(e);
        return e->token;
    }
    Token Add(const void* owner, Handler handler) { return Add(std::move(handler), owner); }

    void Remove(Token token) {
        RemoveIf([token](const Entry& e) { return e.token == token; });
    }
    // Every handler added with this owner.
    void Remove(const void* owner) {
        if (owner) RemoveIf([owner](const Entry& e) { return e.owner == owner; });
    }
    void Clear() {
        RemoveIf([](const Entry&) { return true; });
    }

    void Invoke(Args... args) {
        ++_invoking;
        const size_t n = _entries.size();  // later additions wait for the next call
        for (size_t i = 0; i < n && i < _entries.size(); ++i) {
            std::shared_ptr<Entry> e = _entries[i];  // keeps the handler alive while it runs
            if (!e->removed) e->handler(args...);
        }
        if (--_invoking == 0) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    int count() const {
        int c = 0;
        for (auto& e : _entries) c += e->removed ? 0 : 1;
        return c;
    }
    bool empty() const { return count() == 0; }

private:
    struct Entry {
        Token token = 0;
        const void* owner = nullptr;
        Handler handler;
        bool removed = false;
    };
    template <class P>
    void RemoveIf(P pred) {
        for (auto& e : _entries)
            if (!e->removed && pred(*e)) e->removed = true;
        if (_invoking == 0) Compact();
    }
    void Compact() {
        std::erase_if(_entries, [](const std::shared_ptr<Entry>& e) { return e->removed; });
    }

    std::vector<std::shared_ptr<Entry>> _entries;
    Token _nextToken = 1;
    int _invoking = 0;
};

}  // namespace sc
