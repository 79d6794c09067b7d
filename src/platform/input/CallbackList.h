#pragma once
// CallbackList is an ordered list of handlers for one event of an engine control (the joystick's
// move, the shoot button's press). Subscribe returns a token; Unsubscribe with that token removes
// exactly that handler. Handlers may subscribe or unsubscribe (themselves or others) while the
// event is being delivered: a handler removed during delivery is not called afterwards, one added
// during delivery first hears the next event.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using CallbackToken = uint64_t;

template <class... Args>
class CallbackList {
public:
    using Handler = std::function<void(Args...)>;

    CallbackToken Subscribe(Handler handler) {
        CallbackToken token = next_++;
        entries_.push_back({token, std::make_shared<Handler>(std::move(handler))});
        return token;
    }
    // False when the token is not (or no longer) subscribed.
    bool Unsubscribe(CallbackToken token) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.token == token; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    void Invoke(Args... args) {
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot)
            if (Subscribed(e.token)) (*e.handler)(args...);
    }

private:
    struct Entry {
        CallbackToken token;
        std::shared_ptr<Handler> handler;
    };
    bool Subscribed(CallbackToken token) const {
        return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.token == token; });
    }

    std::vector<Entry> entries_;
    CallbackToken next_ = 1;
};
