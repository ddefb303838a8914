/*
 * Keeps the current game's name and turns typed text into file names. Cut at the full stop before
 * checking, since IsGameName refuses one; ".spl" is cut to an empty name, which is refused too.
 */
#include "kesu/game/game_name.h"

#include "platform/files.h"

namespace kesu {

std::string playerName;

std::string CutAtFullStop(std::string_view name) {
    return std::string(name.substr(0, name.find('.')));
}

bool IsGameName(std::string_view name) {
    if (name.empty() || name.size() > 8) return false;
    constexpr std::string_view kSigns = "!#$%&'()-@^_{}`";
    for (char c : name) {
        bool letterOrDigit =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && kSigns.find(c) == std::string_view::npos) return false;
    }
    return true;
}

std::string GameFileName(std::string_view name, std::string_view extension) {
    return platform::resolveFileName(std::string(name) + std::string(extension));
}

} // namespace kesu
