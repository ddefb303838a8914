#include "runtime/runerror.h"

#include <gtest/gtest.h>

namespace kesu {
namespace {

TEST(RunError, MessageStatusAndPlace) {
    try {
        stopWithRunError(106, "kesu::loadScenario");
        FAIL();
    } catch (const runtime::ProgramStop& stop) {
        EXPECT_EQ(stop.status(), 106);
        EXPECT_STREQ(stop.what(), "Runtime error 106 at kesu::loadScenario.");
        const auto* e = dynamic_cast<const RunError*>(&stop);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->code(), 106);
        EXPECT_EQ(e->place(), "kesu::loadScenario");
    }
}

template <class T> struct Holder {
    static std::string where(int) { return placeOf(SourcePlace::current()); }
};

std::string plainFunction(const char*, double) {
    return placeOf(SourcePlace::current());
}

// The place is the function's bare name after kesu::, whichever namespace,
// class or template holds it: the text that every build writes alike.
TEST(RunError, PlaceIsTheFunctionNameWithoutSignature) {
    EXPECT_EQ(plainFunction("", 1), "kesu::plainFunction");
    using Pair = std::pair<int, int>;
    EXPECT_EQ(Holder<Pair>::where(0), "kesu::where");
}

} // namespace
} // namespace kesu
