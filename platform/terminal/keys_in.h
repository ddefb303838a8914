#pragma once
// The bytes a terminal sends for keys, turned into the old keyboard's codes:
// Enter 13, Backspace 8, Tab 9, Esc 27, Delete 127, cursor and function keys
// as 0 followed by their extended code, UTF-8 characters as code page 437.
#include "platform/keys.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::terminal {

class KeyDecoder {
  public:
    // Decodes what it can of the bytes given so far (with those kept from
    // before); an incomplete sequence at the end waits for more bytes.
    std::vector<KeyEvent> feed(std::string_view bytes);
    // A sequence still waiting: a lone Esc is one only if nothing follows soon.
    bool pending() const { return !pending_.empty(); }
    // Nothing more came: what is waiting is taken as typed (Esc, then the rest).
    std::vector<KeyEvent> flush();

  private:
    // Decodes one key at the start of `s`; returns the bytes used, 0 when the
    // sequence is incomplete (and `final` is false).
    std::size_t decodeOne(std::string_view s, bool final, std::vector<KeyEvent>& out);

    std::string pending_;
};

} // namespace platform::terminal
