#pragma once
// Unsigned big integers, just enough for exact conversions between decimal
// text and the 6-byte real (internal to the runtime).
#include <cstdint>
#include <string>
#include <vector>

namespace kesu::detail {

class BigNat {
  public:
    BigNat() = default;
    explicit BigNat(unsigned __int128 v);
    // Decimal digits '0'..'9'.
    static BigNat fromDigits(const std::string& digits);

    bool isZero() const noexcept { return limbs_.empty(); }
    int bitLength() const noexcept;
    void mulSmall(std::uint32_t f);
    void mulPow(std::uint32_t base, int times);
    void addSmall(std::uint32_t a);
    void shiftLeft(int bits);
    // *this -= b, b <= *this.
    void subtract(const BigNat& b);
    // Divides by d, returns the remainder.
    std::uint32_t divSmall(std::uint32_t d);
    std::string toDecimal() const;

    friend int compare(const BigNat& a, const BigNat& b) noexcept;

  private:
    void trim() noexcept;
    std::vector<std::uint32_t> limbs_; // little-endian, no leading zero limbs
};

// floor(n / d) when it is below 2^48, with the flag of a non-zero remainder.
std::uint64_t divideSmallQuotient(BigNat n, const BigNat& d, bool& inexact);

} // namespace kesu::detail
