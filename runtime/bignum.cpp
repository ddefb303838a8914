/*
 * Keeps an unsigned number as 32-bit limbs, lowest first, with zero as the empty vector. Decimal
 * text enters and leaves in chunks of nine digits, while shifting, comparing and subtracting
 * together make up the long division in divideSmallQuotient. Operations that can leave zero limbs
 * on top end with trim, because isZero, bitLength and compare rely on the limb count or the top
 * limb.
 */
#include "runtime/bignum.h"

#include <algorithm>

namespace kesu::detail {

BigNat::BigNat(unsigned __int128 v) {
    while (v != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(v));
        v >>= 32;
    }
}

BigNat BigNat::fromDigits(const std::string& digits) {
    BigNat n;
    std::size_t i = 0;
    // Nine digits at a time.
    while (i < digits.size()) {
        // 10^9 is below 2^32, so chunk and scale fit in 32 bits. "1234567890" gives 123456789,
        // then a last chunk of 0 with scale 10.
        std::size_t take = std::min<std::size_t>(9, digits.size() - i);
        std::uint32_t chunk = 0, scale = 1;
        for (std::size_t k = 0; k < take; ++k) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i + k] - '0');
            scale *= 10;
        }
        n.mulSmall(scale);
        n.addSmall(chunk);
        i += take;
    }
    return n;
}

int BigNat::bitLength() const noexcept {
    if (limbs_.empty()) return 0;
    // __builtin_clz is undefined for 0, so the top limb must not be zero. Limbs {0, 1} give 32 +
    // (32 - 31) = 33 bits.
    return static_cast<int>(32 * (limbs_.size() - 1)) + (32 - __builtin_clz(limbs_.back()));
}

void BigNat::mulSmall(std::uint32_t f) {
    std::uint64_t carry = 0;
    for (auto& l : limbs_) {
        // Cannot overflow: the largest product plus the largest carry is still below 2^64.
        std::uint64_t p = static_cast<std::uint64_t>(l) * f + carry;
        l = static_cast<std::uint32_t>(p);
        carry = p >> 32;
    }
    if (carry) limbs_.push_back(static_cast<std::uint32_t>(carry));
    // Needed for f = 0, which turns the limbs to zero.
    trim();
}

void BigNat::mulPow(std::uint32_t base, int times) {
    // base^k below 2^32 for base <= 10 and k <= 9.
    while (times > 0) {
        int k = std::min(times, 9);
        std::uint32_t f = 1;
        for (int i = 0; i < k; ++i)
            f *= base;
        mulSmall(f);
        times -= k;
    }
}

void BigNat::addSmall(std::uint32_t a) {
    std::uint64_t carry = a;
    for (auto& l : limbs_) {
        if (!carry) break;
        std::uint64_t s = static_cast<std::uint64_t>(l) + carry;
        l = static_cast<std::uint32_t>(s);
        carry = s >> 32;
    }
    if (carry) limbs_.push_back(static_cast<std::uint32_t>(carry));
}

void BigNat::shiftLeft(int bits) {
    // Zero must stay empty; inserting low limbs would give it leading zeros.
    if (limbs_.empty() || bits <= 0) return;
    const int whole = bits / 32, part = bits % 32;
    // With part 0 the shift by 32 - part would be by the full width, which is undefined. A shift
    // by 35 moves 3 bits here and one whole limb below.
    if (part) {
        std::uint32_t carry = 0;
        for (auto& l : limbs_) {
            std::uint32_t next = l >> (32 - part);
            l = (l << part) | carry;
            carry = next;
        }
        if (carry) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(whole), 0u);
}

void BigNat::subtract(const BigNat& b) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::int64_t d = static_cast<std::int64_t>(limbs_[i]) - borrow -
                         (i < b.limbs_.size() ? static_cast<std::int64_t>(b.limbs_[i]) : 0);
        borrow = d < 0;
        // A negative difference borrows 2^32 from the next limb: 0 - 1 stores 0xffffffff and
        // carries a borrow of 1.
        limbs_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
    }
    trim();
}

std::uint32_t BigNat::divSmall(std::uint32_t d) {
    std::uint64_t rem = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
        // rem is below d, so cur / d fits in one limb; d must not be 0.
        std::uint64_t cur = (rem << 32) | limbs_[i];
        limbs_[i] = static_cast<std::uint32_t>(cur / d);
        rem = cur % d;
    }
    trim();
    return static_cast<std::uint32_t>(rem);
}

std::string BigNat::toDecimal() const {
    if (limbs_.empty()) return "0";
    BigNat n = *this;
    std::vector<std::uint32_t> chunks;
    while (!n.isZero())
        chunks.push_back(n.divSmall(1000000000u));
    std::string out = std::to_string(chunks.back());
    for (std::size_t i = chunks.size() - 1; i-- > 0;) {
        std::string c = std::to_string(chunks[i]);
        // Chunks below the top one need their leading zeros: 1000000005 splits into 5 and 1 and
        // prints as "1" and "000000005".
        out.append(9 - c.size(), '0');
        out += c;
    }
    return out;
}

void BigNat::trim() noexcept {
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

int compare(const BigNat& a, const BigNat& b) noexcept {
    // Without leading zero limbs, the longer number is the larger.
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;)
        if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
}

std::uint64_t divideSmallQuotient(BigNat n, const BigNat& d, bool& inexact) {
    // Restoring division, one quotient bit at a time from bit 47 down.
    std::uint64_t q = 0;
    // While the quotient is below 2^48, one subtraction per bit is enough. For 7 / 2, bit 1 takes
    // 4 and bit 0 takes 2, leaving q = 3 and a remainder of 1, so inexact is set.
    for (int bit = 47; bit >= 0; --bit) {
        BigNat t = d;
        t.shiftLeft(bit);
        if (compare(n, t) >= 0) {
            n.subtract(t);
            q |= std::uint64_t{1} << bit;
        }
    }
    inexact = !n.isZero();
    return q;
}

} // namespace kesu::detail
