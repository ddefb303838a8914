#pragma once
// Where a call was made, for the place of a run-time error: the standard
// library's source location where it has one; otherwise (the browser build's
// older library) the same from the compiler's builtins, which name the
// function without its namespace or class.
#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace kesu {

#if defined(__cpp_lib_source_location)
using SourcePlace = std::source_location;
#else
class SourcePlace {
  public:
    static constexpr SourcePlace current(const char* file = __builtin_FILE(),
                                         const char* function = __builtin_FUNCTION(),
                                         unsigned line = __builtin_LINE()) noexcept {
        SourcePlace place;
        place.file_ = file, place.function_ = function, place.line_ = line;
        return place;
    }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr const char* function_name() const noexcept { return function_; }
    constexpr unsigned line() const noexcept { return line_; }

  private:
    const char* file_ = "";
    const char* function_ = "";
    unsigned line_ = 0;
};
#endif

} // namespace kesu
