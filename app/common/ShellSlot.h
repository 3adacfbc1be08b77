// One thing a feature library registers at start-up (a callable, or a set of callables), so that
// the shell's screens and the other features' can reach code they must not link. Until a library
// sets it the slot is empty, and the screen leaves out the command that needs it.
#pragma once
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

template <class T> class ShellSlot {
public:
    // An empty value clears the slot; a later value replaces the earlier one.
    void set(T value) { m_value = std::move(value); }
    void clear() { m_value = T{}; }
    // The registered value; an empty T while none is.
    const T& get() const { return m_value; }
    bool isSet() const {
        if constexpr (requires(const T& value) { value.isSet(); })
            return m_value.isSet();
        else
            return static_cast<bool>(m_value);
    }

    // Runs a registered callable. "Not registered" is false for a callable that returns nothing,
    // an empty std::optional otherwise.
    template <class... Args> auto call(Args&&... args) const {
        using Result = std::invoke_result_t<const T&, Args...>;
        if constexpr (std::is_void_v<Result>) {
            if (!isSet())
                return false;
            std::invoke(m_value, std::forward<Args>(args)...);
            return true;
        } else {
            if (!isSet())
                return std::optional<Result>{};
            return std::optional<Result>{std::invoke(m_value, std::forward<Args>(args)...)};
        }
    }

private:
    T m_value{};
};
