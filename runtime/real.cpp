#include "runtime/real.h"

#include "runtime/runerror.h"

#include <cmath>

namespace kesu {

double Real::fromIntegral(long long v) noexcept { return static_cast<double>(v); }
void Real::storeFault(long double x, std::source_location where) {
    runError(std::isnan(x) ? kErrorInvalidOperation : kErrorOverflow, where);
}
std::uint64_t Real::significand() const noexcept { return 0; }
int Real::exponent() const noexcept { return 0; }
Real& Real::operator+=(Real b) { return *this = *this + b; }
Real& Real::operator-=(Real b) { return *this = *this - b; }
Real& Real::operator*=(Real b) { return *this = *this * b; }
Real& Real::operator/=(Real b) { return *this = *this / b; }
Real fromParts(bool negative, std::uint64_t m, int e, const char*) {
    return Real::store(std::ldexp(negative ? -static_cast<long double>(m) : m, e));
}
Real operator+(Real a, Real b) { return Real::store(a.ext() + b.ext()); }
Real operator-(Real a, Real b) { return a + (-b); }
Real operator*(Real a, Real b) { return Real::store(a.ext() * b.ext()); }
Real operator/(Real a, Real b) { return Real::store(divide(a.ext(), b.ext())); }
long double divide(long double a, long double b, std::source_location where) {
    if (b == 0) runError(a == 0 ? kErrorInvalidOperation : kErrorDivisionByZero, where);
    return a / b;
}
std::int32_t roundHalfEven(long double x, std::source_location) {
    return static_cast<std::int32_t>(std::nearbyint(x));
}
std::int32_t roundHalfAway(long double x, std::source_location) {
    return static_cast<std::int32_t>(std::round(x));
}
std::int32_t truncToInt(long double x, std::source_location) {
    return static_cast<std::int32_t>(x);
}
Real integerPart(Real x) noexcept { return Real(std::trunc(x.ext())); }
namespace literals {
Real operator""_r(const char*) { return Real(); }
} // namespace literals

} // namespace kesu
