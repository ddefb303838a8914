#pragma once
// Fixed arrays indexed from 1, so that the model reads like its rules:
// `ageClass`[3] is ageClass[3] here too. An array whose elements have names
// (the prices, the costs) is also indexed by its enum, so that a call reads
// `prices[Price::Tractor]` rather than `prices[3]`.
#include <array>
#include <cassert>
#include <type_traits>

namespace kesu {

enum class NoNames {};

template <class T, int N, class Names = NoNames> struct Array1 {
    std::array<T, N> items{};

    constexpr T& operator[](Names k) noexcept { return (*this)[static_cast<int>(k)]; }
    constexpr const T& operator[](Names k) const noexcept { return (*this)[static_cast<int>(k)]; }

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
