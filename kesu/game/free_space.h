#pragma once
// The free-space checks before the game's files are written.
#include <cstdint>

namespace kesu {

inline constexpr std::uint64_t kFreeSpaceForNewProtocol = 2048;
inline constexpr std::uint64_t kFreeSpaceForProtocolLine = 1024;
inline constexpr std::uint64_t kFreeSpaceForSavedGame = 3000;

// True when the current drive has at least `bytes` free; otherwise shows
// message 38, waits for a key and returns false, so the write is skipped.
bool EnoughFreeSpace(std::uint64_t bytes);

} // namespace kesu
