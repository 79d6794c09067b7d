#pragma once
// Action<Args...> is one global multicast event of the game's event hub (GlobalAction): an ordered
// list of handlers. Subscribing appends and hands back a token; unsubscribing with that token removes
// exactly that handler, however many others look alike; raising calls the handlers in subscription
// order and does nothing when there are none.
//
// Handlers may subscribe or unsubscribe while the event is being raised: a handler added then is first
// called by the next raise, and a handler removed then is not called any more in this raise.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class Action {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Subscribe(Handler handler) {
        const Token token = ++last_token_;
        handlers_.push_back({token, std::move(handler)});
        return token;
    }

    // False when the token is not (or no longer) subscribed.
    bool Unsubscribe(Token token) {
        for (auto& entry : handlers_) {
            if (entry.token != token || !entry.handler) continue;
            entry.handler = nullptr;
            ++removed_;
            Compact();
            return true;
        }
        return false;
    }

    void Raise(Args... args) {
        ++raising_;
        const size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i) {
            // Copied so a handler that unsubscribes itself stays alive until it returns.
            if (!handlers_[i].handler) continue;
            Handler handler = handlers_[i].handler;
            handler(args...);
        }
        --raising_;
        Compact();
    }

    size_t Count() const { return handlers_.size() - removed_; }
    bool IsSubscribed(Token token) const {
        for (const auto& entry : handlers_)
            if (entry.token == token && entry.handler) return true;
        return false;
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };

    void Compact() {
        if (raising_ || removed_ == 0) return;
        std::erase_if(handlers_, [](const Entry& e) { return !e.handler; });
        removed_ = 0;
    }

    std::vector<Entry> handlers_;
    Token last_token_ = 0;
    size_t removed_ = 0;
    int raising_ = 0;
};
