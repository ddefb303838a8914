#pragma once
// Outside input named in a message (an unknown option, key name or decision,
// a bad number): shown so that it can neither drive the terminal nor flood it.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::size_t kQuotedCharacters = 40;

// The first `limit` characters of `text` (UTF-8 sequences count as one),
// followed by "..." when there are more; control codes and bytes that are no
// UTF-8 appear as \xNN.
std::string quoteForMessage(std::string_view text, std::size_t limit = kQuotedCharacters);

// A message of several lines (a stop message naming a file as given): each
// line quoted so, the line ends kept.
std::string quoteLinesForMessage(std::string_view text, std::size_t limit);

} // namespace platform
