#pragma once
// Key scripts of the headless frontend: UTF-8 text, every character one key
// press, CR and LF ignored, named keys in angle brackets (<Enter>, <F1>, ...).
#include "platform/keys.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A key, the Print key or a screen dump.
using ScriptStep = KeyEvent;

// A malformed script; what() reads "NAME:LINE:COLUMN: reason".
class KeyScriptError : public std::runtime_error {
  public:
    KeyScriptError(const std::string& message, int line, int column)
        : std::runtime_error(message), line_(line), column_(column) {}
    int line() const { return line_; }
    int column() const { return column_; }

  private:
    int line_, column_;
};

// Lines and columns count from 1, columns in characters. `name` is put in front
// of the message (the script's file name).
std::vector<ScriptStep> parseKeyScript(std::string_view utf8Text, const std::string& name = "keys");

} // namespace platform
