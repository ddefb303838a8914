#pragma once
// Seeded key scripts that wander through every menu and dialogue of a
// program, typing sense and nonsense alike. The same seed gives the same script.
#include <cstdint>
#include <string>
#include <vector>

namespace reliability {

struct Script {
    std::string text; // in the key-script language
    int keys = 0;     // key presses in it
};

// `menuKeys`: the first characters of the menu items (what chooses an item).
Script KesuKeys(std::uint32_t seed, int keys, const std::string& menuKeys);
Script Morv5Keys(std::uint32_t seed, int keys);

// Saved games to find in a game folder before a run, named A to F: damaged,
// empty, a directory, a megabyte of digits, numbers beyond every range, and a
// sound one. Name and bytes; an empty name marks a directory.
struct PlantedFile {
    std::string name;
    std::string bytes;
    bool directory = false;
};
std::vector<PlantedFile> PlantedGames(const std::string& soundSavedGame);

} // namespace reliability
