#include "tests/randomplay/keygen.h"

#include <array>
#include <random>

namespace reliability {

namespace {

// std::mt19937 is the same everywhere; the standard distributions are not.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T, std::size_t N> const T& pick(const std::array<T, N>& from) {
        return from[static_cast<std::size_t>(below(static_cast<int>(N)))];
    }

  private:
    std::mt19937 engine_;
};

constexpr std::array<const char*, 20> kNamedKeys = {
    "<Esc>",  "<Backspace>", "<Del>", "<Tab>",   "<Left>", "<Right>",    "<Up>",
    "<Down>", "<Home>",      "<End>", "<PgUp>",  "<PgDn>", "<Ins>",      "<F1>",
    "<F2>",   "<F5>",        "<F10>", "<Enter>", "<lt>",   "<Backspace>"};

// Numbers from the ordinary to the absurd: what a player may type in a field.
constexpr std::array<const char*, 24> kOddNumbers = {
    "0",      "-1",    "-0",     "99999", "999999999",
    "1E38",   "1E39",  "-1E39",  "1.5",   ".",
    "-",      "+",     "1e",     "32767", "32768",
    "-32769", "00001", "3.4E38", "1,5",   "12345678901234567890",
    "&HFFFF", "&O777", "1D10",   "0.0001"};

// Characters beyond ASCII that the keyboard has: umlauts, sharp s, box drawing.
constexpr std::array<const char*, 8> kWideChars = {"ä", "ö", "ü", "Ä", "Ö", "Ü", "ß", "░"};

class Writer {
  public:
    explicit Writer(std::uint32_t seed) : dice(seed) {}
    void key(const std::string& k) {
        script.text += k;
        ++script.keys;
    }
    void typed(const std::string& text) {
        for (char c : text) {
            if (c == '<')
                key("<lt>");
            else
                key(std::string(1, c));
        }
    }
    void number() {
        if (dice.chance(30)) {
            typed(dice.pick(kOddNumbers));
            return;
        }
        const int digits = 1 + dice.below(dice.chance(80) ? 3 : 8);
        std::string n = dice.chance(10) ? "-" : "";
        for (int i = 0; i < digits; ++i)
            n += static_cast<char>('0' + dice.below(10));
        typed(n);
    }
    // Printable junk without E, which would end the program at a menu and
    // leave the rest of the script unplayed.
    void nonsense(int length) {
        for (int i = 0; i < length; ++i) {
            char c = static_cast<char>(' ' + dice.below(95));
            if (c == 'E' || c == 'e') c = '?';
            if (dice.chance(10))
                key(dice.pick(kWideChars));
            else
                typed(std::string(1, c));
        }
    }
    void name() {
        // Half of the names are those of the planted saved games (see
        // PlantedGames), so that they are loaded and saved over.
        if (dice.chance(50)) {
            typed(std::string(1, static_cast<char>((dice.chance(80) ? 'A' : 'a') + dice.below(6))));
            key("<Enter>");
            return;
        }
        // Names with the characters that a file name must not take.
        constexpr std::array<const char*, 8> odd = {".", "/", "*", "?", "..", " ", "\\", ":"};
        const int length = dice.below(11);
        for (int i = 0; i < length; ++i) {
            if (dice.chance(10))
                typed(dice.pick(odd));
            else
                typed(std::string(
                    1, static_cast<char>((dice.chance(50) ? 'A' : 'a') + dice.below(26))));
        }
        key("<Enter>");
    }

    Dice dice;
    Script script;
};

} // namespace

Script KesuKeys(std::uint32_t seed, int keys, const std::string& menuKeys) {
    Writer w(seed);
    for (int i = 0; i < 4; ++i)
        w.key(" "); // the title page and the introduction
    while (w.script.keys < keys) {
        const int roll = w.dice.below(100);
        if (roll < 35) {
            // A menu item; the end of the program is chosen less often, so
            // that a run goes deep before it ends.
            char c =
                menuKeys[static_cast<std::size_t>(w.dice.below(static_cast<int>(menuKeys.size())))];
            if (c == 'E' && w.dice.chance(99)) c = 'J';
            w.typed(std::string(1, w.dice.chance(20) ? static_cast<char>(c | 0x20) : c));
        } else if (roll < 45) {
            // A yes; half of them after choosing the year menu's "Jahr", so
            // that the years go on.
            w.typed(w.dice.chance(50) ? "JJ" : "J");
            w.key("<Enter>");
        } else if (roll < 62) {
            w.number();
            w.key(w.dice.chance(85) ? "<Enter>" : w.dice.pick(kNamedKeys));
        } else if (roll < 66) {
            w.name();
        } else if (roll < 76) {
            w.key(w.dice.pick(kNamedKeys));
        } else if (roll < 86) {
            w.key(" ");
        } else if (roll < 96) {
            w.nonsense(1 + w.dice.below(w.dice.chance(10) ? 60 : 6));
        } else if (roll < 99) {
            w.key("<Enter>");
        } else {
            w.key("<PrtSc>");
        }
    }
    return w.script;
}

Script Morv5Keys(std::uint32_t seed, int keys) {
    Writer w(seed);
    while (w.script.keys < keys) {
        const int roll = w.dice.below(100);
        if (roll < 45) {
            w.number();
            w.key("<Enter>");
        } else if (roll < 65) {
            w.key("<Enter>");
        } else if (roll < 72) {
            // The end menu: print and run again; the end is rare.
            constexpr std::array<const char*, 6> choices = {"P", "R", "p", "r", "RUN", "E"};
            const char* choice = w.dice.pick(choices);
            if (choice[0] == 'E' && w.dice.chance(99)) choice = "R";
            w.typed(choice);
            w.key("<Enter>");
        } else if (roll < 85) {
            w.nonsense(1 + w.dice.below(w.dice.chance(10) ? 300 : 8));
            w.key("<Enter>");
        } else if (roll < 95) {
            w.key(w.dice.pick(kNamedKeys));
        } else {
            w.typed("\"" + std::to_string(w.dice.below(1000)) + ",5\"");
            w.key("<Enter>");
        }
    }
    return w.script;
}

std::vector<PlantedFile> PlantedGames(const std::string& sound) {
    std::string beyond = sound;
    // Every number of the first line far beyond the range of a real.
    const std::size_t firstLine = beyond.find("\r\n");
    beyond = std::string(5, ' ') + "1E39" + std::string(5, ' ') + "-9E99 99999999999999999999" +
             beyond.substr(firstLine);
    return {
        {"A.spl", sound.substr(0, sound.size() / 2), false},
        {"B.SPL", "", false},
        {"C.spl", "", true},
        {"D.spl", std::string(1 << 20, '9'), false},
        {"E.spl", beyond, false},
        {"F.spl", sound, false},
    };
}

} // namespace reliability
