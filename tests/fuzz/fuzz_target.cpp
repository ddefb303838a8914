// One libFuzzer entry; the build names the check it drives (FUZZ_CHECK).
#include "tests/fuzz/checks.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    reliability::FUZZ_CHECK(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
