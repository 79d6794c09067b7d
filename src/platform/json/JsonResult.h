#pragma once
// JsonResult<T> is what the JSON mapper hands back: either the value read or one line saying what
// was wrong and where. The table reader and the save reader return it; the table loader stops
// start-up on an error, the save manager moves an unreadable save aside. Nothing throws.

#include <string>
#include <utility>
#include <variant>
#include <vector>

template <class T>
class JsonResult {
public:
    static JsonResult Ok(T value) { return JsonResult(std::in_place_index<0>, std::move(value)); }
    static JsonResult Fail(std::string message) { return JsonResult(std::in_place_index<1>, std::move(message)); }

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only valid when ok().
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }

    // The message; empty when ok().
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(state_);
    }

private:
    template <size_t I, class A>
    JsonResult(std::in_place_index_t<I> tag, A&& a) : state_(tag, std::forward<A>(a)) {}
    std::variant<T, std::string> state_;
};

// What a salvaging read returns: the record with every value that read, and what was left out.
template <class T>
struct JsonSalvaged {
    T value;
    std::vector<std::string> skipped;
};
