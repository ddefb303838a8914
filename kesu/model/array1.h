#pragma once
// Fixed arrays indexed from 1, so that the model reads like its rules:
// `ageClass`[3] is ageClass[3] here too.
#include <array>
#include <cassert>

namespace kesu {

template <class T, int N> struct Array1 {
    std::array<T, N> items{};

    constexpr T& operator[](int i) noexcept {
        assert(i >= 1 && i <= N);
        return items[static_cast<std::size_t>(i - 1)];
    }
    constexpr const T& operator[](int i) const noexcept {
        assert(i >= 1 && i <= N);
        return items[static_cast<std::size_t>(i - 1)];
    }
    static constexpr int size() noexcept { return N; }
    constexpr auto begin() noexcept { return items.begin(); }
    constexpr auto end() noexcept { return items.end(); }
    constexpr auto begin() const noexcept { return items.begin(); }
    constexpr auto end() const noexcept { return items.end(); }
    constexpr void fill(const T& value) { items.fill(value); }
    bool operator==(const Array1&) const = default;
};

} // namespace kesu
