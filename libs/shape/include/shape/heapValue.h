// A member kept on the heap only once it is given a value of its own: a shape that leaves it
// at its default (most shapes of a large imported layer) carries a pointer's worth instead.
// Once given, the value stays where it is, as a member would, through assignments of every
// kind (references to it stay good) until reset() frees it.
#pragma once

#include <memory>
#include <utility>

template <class T>
class HeapValue {
public:
    HeapValue() = default;
    HeapValue(const HeapValue& o) : m_value(o.m_value ? std::make_unique<T>(*o.m_value) : nullptr) {}
    HeapValue(HeapValue&&) noexcept = default;
    HeapValue& operator=(const HeapValue& o) {
        if (this == &o) return *this;
        if (m_value)
            *m_value = o.get();
        else if (o.m_value)
            m_value = std::make_unique<T>(*o.m_value);
        return *this;
    }
    HeapValue& operator=(HeapValue&& o) noexcept {
        if (this == &o) return *this;
        if (!m_value)
            m_value = std::move(o.m_value);
        else if (o.m_value)
            *m_value = std::move(*o.m_value);
        else
            *m_value = T{};
        return *this;
    }
    ~HeapValue() = default;

    // Takes value as this member's own, even when it equals the default.
    HeapValue& operator=(T value) {
        if (m_value)
            *m_value = std::move(value);
        else
            m_value = std::make_unique<T>(std::move(value));
        return *this;
    }

    // The value, or a default-made T when none was given.
    const T& get() const { return m_value ? *m_value : defaultValue(); }
    operator const T&() const { return get(); }
    // The value to change in place; a default-made one is given first when there was none.
    T& edit() {
        if (!m_value) m_value = std::make_unique<T>();
        return *m_value;
    }
    bool isSet() const { return m_value != nullptr; }
    // Back to the default; the heap block is freed.
    void reset() { m_value.reset(); }

private:
    static const T& defaultValue() {
        static const T value{};
        return value;
    }

    std::unique_ptr<T> m_value;
};
