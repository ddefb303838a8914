#pragma once
// Where a call was made, for the place of a run-time error: the name of the
// calling function as the compiler states it in the program itself
// (__builtin_FUNCTION: the bare name, without namespace, class or signature).
// The same text on every compiler and library, so that a place reads alike
// natively, on 64-bit ARM and in the browser.
namespace kesu {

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

} // namespace kesu
