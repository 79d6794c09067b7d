#pragma once
// CallbackList is an ordered list of handlers for one event of an engine control (the joystick's
// move, the shoot button's press). Subscribe returns a token; Unsubscribe with that token removes
// exactly that handler. Handlers may subscribe or unsubscribe (themselves or others) while the
// event is being delivered: a handler removed during delivery is not called afterwards, one added
// during delivery first hears the next event.
//
// Delivering an event allocates nothing: handlers removed meanwhile are only marked and swept out
// once the outermost delivery is over, and the handler being called is held alive by a reference
// count of its own while it runs. A copy of a list (a cloned button's) starts with no handlers:
// handlers are bound by code at run time, so a clone is bound anew.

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

    CallbackList() = default;
    CallbackList(const CallbackList&) {}
    CallbackList& operator=(const CallbackList&) {
        Clear();
        return *this;
    }

    CallbackToken Subscribe(Handler handler) {
        CallbackToken token = next_++;
        entries_.push_back({token, std::make_shared<Handler>(std::move(handler))});
        ++live_;
        return token;
    }
    // False when the token is not (or no longer) subscribed.
    bool Unsubscribe(CallbackToken token) {
        if (token == 0) return false;
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.token == token; });
        if (it == entries_.end()) return false;
        Remove(it);
        return true;
    }
    void Clear() {
        if (delivering_ > 0) {
            for (Entry& e : entries_) e.token = 0;
            swept_ = true;
        } else {
            entries_.clear();
        }
        live_ = 0;
    }
    size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }

    void Invoke(Args... args) {
        ++delivering_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (entries_[i].token == 0) continue;
            // Its own hold on the handler: the handler may unsubscribe itself, or subscribe others
            // and so move the list, while it runs.
            std::shared_ptr<Handler> handler = entries_[i].handler;
            (*handler)(args...);
        }
        if (--delivering_ == 0 && swept_) {
            std::erase_if(entries_, [](const Entry& e) { return e.token == 0; });
            swept_ = false;
        }
    }

private:
    struct Entry {
        CallbackToken token;  // 0: removed during a delivery, swept out after it
        std::shared_ptr<Handler> handler;
    };
    void Remove(typename std::vector<Entry>::iterator it) {
        --live_;
        if (delivering_ > 0) {
            it->token = 0;
            swept_ = true;
        } else {
            entries_.erase(it);
        }
    }

    std::vector<Entry> entries_;
    CallbackToken next_ = 1;
    size_t live_ = 0;
    int delivering_ = 0;
    bool swept_ = false;
};
