#include "kesu/planning/limits.h"

namespace kesu {
namespace {

// The first magnitude that rounds beyond the largest 6-byte real: halfway
// between the largest, (2 - 2^-39) x 2^126, and 2^127. Ties go to the even
// neighbour, which is 2^127 here.
constexpr Extended kOverflowFrom = Extended::fromParts(false, 0x1ffffffffffULL, 86);

struct CheckedProduct {
    bool inRange;
    Real value; // when in range
    bool negative;
};

CheckedProduct Multiply(std::int16_t n, Real price) {
    // At most 16 + 40 significant bits: the extended product is exact, so
    // storing it rounds the exact product once, as the 6-byte multiplication does.
    const Extended exact = Extended(n) * price.ext();
    const bool negative = exact < Extended();
    if ((negative ? -exact : exact) >= kOverflowFrom) return {false, Real(), negative};
    return {true, Real::store(exact), negative};
}

} // namespace

bool CostWithin(std::int16_t n, Real price, Real capital) {
    const CheckedProduct p = Multiply(n, price);
    if (!p.inRange) return p.negative;
    return p.value <= capital;
}

bool HalfCostWithin(std::int16_t n, Real price, Real capital) {
    const CheckedProduct p = Multiply(n, price);
    if (!p.inRange) return p.negative;
    return p.value / Real(2) <= capital;
}

} // namespace kesu
