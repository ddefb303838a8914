/*
 * Turns the village state into a saved-game text and back. The values carry no names in the file,
 * so position alone tells them apart: the writing order in savedGameText and the reading order in
 * readSavedGameText must change together. The text is built completely before the file is
 * replaced. Reading fills a copy of the state, and the first number that fails makes the later
 * reads do nothing, so one test at the end decides whether the copy replaces the caller's state.
 */
#include "kesu/files/saved_game_file.h"

#include "kesu/files/file_io.h"
#include "runtime/dostext.h"
#include "runtime/numtext.h"

#include <cerrno>
#include <optional>
#include <vector>

namespace kesu {

std::filesystem::path savedGameFileName(std::string_view playerName) {
    return std::string(playerName) + ".spl";
}

// Names that differ only in the case of A to Z share one lock file: "Anna" and "ANNA" both give
// "anna.lck". Other characters, umlauts among them, stay as they are.
std::filesystem::path gameLockFileName(std::string_view playerName) {
    std::string lower(playerName);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower + ".lck";
}

namespace {

// ---- writing ----

// A number that fills its whole field (no blank before it) would run into the
// number before it.
std::string fieldText(std::string text) {
    // The text must not be empty, since its first character is read. A number that fills 15
    // characters comes out with 16.
    return text.front() == ' ' ? text : ' ' + text;
}
std::string real153(Real v) {
    return fieldText(realText(v, 15, 3));
}
std::string price102(Real v) {
    return fieldText(realText(v, 10, 2));
}
std::string int15(std::int16_t v) {
    // An int16_t needs at most six characters, as in "-32768", so a blank always remains before it
    // and fieldText is not needed.
    return cutText(intText(v, 15), 15);
}
std::string exp15(Real v) {
    return cutText(expText(v, 15), 15);
}
std::string exp17(Real v) {
    return expText(v, 17);
}

class Writer {
  public:
    // The texts five to a line, then `emptyLines` empty lines.
    void group(const std::vector<std::string>& texts, int emptyLines, int perLine = 5) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            out_ += texts[i];
            // A line ends after perLine texts and also after the last text: seven texts make one
            // line of five and one of two. An empty list writes no line of its own.
            if ((i + 1) % perLine == 0 || i + 1 == texts.size()) out_ += "\r\n";
        }
        for (int i = 0; i < emptyLines; ++i)
            out_ += "\r\n";
    }
    void lines(const std::vector<std::string>& texts) { group(texts, 0, 1); }
    // Moves the text out, so this is the last call on a writer.
    std::string take() { return std::move(out_); }

  private:
    std::string out_;
};

template <class A, class F> std::vector<std::string> all(const A& array, F format) {
    std::vector<std::string> texts;
    for (const auto& value : array)
        texts.push_back(format(value));
    return texts;
}

// ---- reading ----

class Reader {
  public:
    // The text counts only up to the first character 1A hex, the old end-of-file mark; without
    // one, find gives npos and all of it is kept. Only a view is stored, so the text must outlive
    // the reader.
    explicit Reader(std::string_view text) : text_(text.substr(0, text.find('\x1a'))) {}

    bool failed() const noexcept { return failed_; }
    int failedLine() const noexcept { return failedLine_; }
    int lineNumber() const noexcept { return line_; }

    // Blanks, tabs and line ends before a number are passed over.
    std::optional<Real> real() {
        const std::string_view token = numberToken(true);
        if (failed_) return std::nullopt;
        const DecimalReal value = parseDecimalReal(token, RealGrammar::lenient);
        if (value.status != DecimalStatus::ok) return fail();
        return value.value;
    }
    std::optional<std::int16_t> integer() {
        // A whole number stops at a decimal point: "12.5" gives 12 and leaves ".5" at the read
        // position, where the next integer read would fail.
        const std::string_view token = numberToken(false);
        if (failed_) return std::nullopt;
        const std::optional<std::int16_t> value = parseInt16(token);
        if (!value) return fail();
        return value;
    }
    void skipLine() {
        while (pos_ < text_.size() && !lineEnd(text_[pos_]))
            ++pos_;
        skipLineEnd();
    }
    std::string line() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !lineEnd(text_[pos_]))
            ++pos_;
        // At most 255 characters are returned, but the read position has already passed the whole
        // line, so the next read does not begin in its tail.
        std::string result(text_.substr(start, std::min<std::size_t>(pos_ - start, 255)));
        skipLineEnd();
        return result;
    }
    bool atEnd() const noexcept { return pos_ >= text_.size(); }

  private:
    static bool lineEnd(char c) { return c == '\r' || c == '\n'; }
    static bool digit(char c) { return c >= '0' && c <= '9'; }

    void skipLineEnd() {
        if (pos_ >= text_.size()) return;
        // CR LF counts as one line end, as does a lone CR or LF. Taking the pair together keeps
        // the line number for error messages right.
        if (text_[pos_] == '\r') {
            ++pos_;
            if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        } else if (text_[pos_] == '\n') {
            ++pos_;
        }
        ++line_;
    }

    std::nullopt_t fail() {
        // Only the first failure sets the line, so the message names the place where the damage
        // begins.
        if (!failed_) failedLine_ = line_;
        failed_ = true;
        return std::nullopt;
    }

    std::size_t digits() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && digit(text_[pos_]))
            ++pos_;
        return pos_ - start;
    }

    // The longest numeric text at the read position.
    std::string_view numberToken(bool real) {
        // After a failure nothing more is consumed, and real() and integer() return without a
        // value.
        if (failed_) return {};
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || lineEnd(text_[pos_]))) {
            if (lineEnd(text_[pos_]))
                skipLineEnd();
            else
                ++pos_;
        }
        const std::size_t start = pos_;
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
        std::size_t mantissa = digits();
        if (real && pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            // Digits on both sides of the point are added up, so "5." and ".5" are numbers, while
            // a lone sign or point fails.
            mantissa += digits();
        }
        if (mantissa == 0) {
            fail();
            return {};
        }
        if (real && pos_ < text_.size() && (text_[pos_] == 'E' || text_[pos_] == 'e')) {
            const std::size_t mark = pos_++;
            // If no digit follows, going back to the mark gives up this sign as well: "1E+" is
            // read as 1 and leaves "E+".
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (digits() == 0) pos_ = mark; // "1E" is the number 1 and a letter
        }
        return text_.substr(start, pos_ - start);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    bool failed_ = false;
    int failedLine_ = 0;
};

// Reads into `target` unless the reader has failed.
void read(Reader& in, Real& target) {
    if (auto v = in.real()) target = *v;
}
void read(Reader& in, std::int16_t& target) {
    if (auto v = in.integer()) target = *v;
}
template <class A> void readAll(Reader& in, A& array) {
    for (auto& value : array)
        read(in, value);
}
// A value that stands first on its own line.
template <class T> void readOwnLine(Reader& in, T& target) {
    read(in, target);
    // Without this skip the reader would stand behind the number on the same line, and the
    // end-of-game line, which is fetched as plain text, would be missed.
    if (!in.failed()) in.skipLine();
}

} // namespace

std::string savedGameText(const VillageState& s) {
    Writer out;
    std::vector<std::string> values;
    for (int k = 1; k <= ValueBlock::kCount; ++k)
        values.push_back(real153(s.values[k]));
    // Line breaks and empty lines between the groups are layout only: the reader passes over them
    // before each number.
    out.group(values, 1);
    out.group(all(s.prices, price102), 1);
    out.group({int15(s.year)}, 1);
    out.group(all(s.rainfallHistory, real153), 1);
    out.group(all(s.herdHistory, int15), 1);
    out.group(all(s.populationHistory, int15), 2);
    std::vector<std::string> people = all(s.ageClass, int15);
    // These four counts continue the age-class group without an empty line, in the order in which
    // the reader fetches them.
    for (std::int16_t v : {s.births, s.deaths, s.starved, s.populationTotal})
        people.push_back(int15(v));
    out.group(people, 1);
    out.group(all(s.equipmentRunning, real153), 1);
    out.group(all(s.salesRevenue, real153), 1);
    out.group(all(s.costs, real153), 1);
    out.group(all(s.labourFigures, real153), 1);
    out.group(all(s.labourNeeds, real153), 1);
    out.lines({real153(s.harvestBefore), real153(s.yieldPerAreaBefore), real153(s.capitalBefore),
               real153(s.wellCountBefore), real153(s.vegetationChangeBefore),
               real153(s.harvestAfter), real153(s.yieldPerArea), real153(s.vegetationChange)});
    out.group(all(s.temperatureHistory, real153), 1);
    out.lines({int15(s.tractorOrder), int15(s.grainStoreUnitOrder), int15(s.meatStoreUnitOrder),
               int15(s.motorPumpOrder), int15(s.grainStoreConversionOrder),
               int15(s.meatStoreConversionOrder)});
    out.lines({exp15(s.dieselOrderThousands)});
    // The order must match the pointer list in readSavedGameText. Two swapped values would load
    // into each other's fields without any error, as all of them are plain reals.
    out.lines(
        all(std::vector<Real>{s.grainPurchaseBefore, s.grainSalesBefore, s.grainPurchaseAfter,
                              s.grainSalesAfter, s.fieldAreaBefore, s.vegetationAreaBefore,
                              s.animalPurchaseBefore, s.animalSalesBefore, s.predatorControlBefore,
                              s.slaughterRateBefore, s.animalPurchase, s.wellChange,
                              s.familyPlanningBefore, s.healthCareBefore, s.tractorsBefore,
                              s.meatStoreUnitsBefore, s.grainStoreUnitsBefore, s.motorPumpsBefore},
            real153));
    // The reader takes this line as text, not as a number, so it must follow directly on the
    // values above; an empty line before it would be read in its place.
    out.lines({s.gameOver ? "TRUE" : "FALSE"});
    out.lines({exp17(s.meatSalesBefore), exp17(s.fertilizerBefore)});
    out.lines(all(s.fertilizerHistory, exp17));
    out.lines({intText(s.birthsBefore, 0), intText(s.deathsBefore, 0)});
    return out.take();
}

FileResult writeSavedGame(const std::filesystem::path& file, const VillageState& s) {
    return replaceFile(file, savedGameText(s));
}

SavedGameRead readSavedGameText(std::string_view text, VillageState& s) {
    // Starting from the caller's state lets fields that the file does not hold keep their present
    // values. A failed read drops this copy and leaves s untouched.
    VillageState r = s;
    Reader in(text);
    for (int k = 1; k <= ValueBlock::kCount; ++k)
        read(in, r.values[k]);
    readAll(in, r.prices);
    read(in, r.year);
    // The year's text is not in the file, so it is made anew from the number.
    r.yearText = cutText(intText(r.year, 3), 4);
    readAll(in, r.rainfallHistory);
    readAll(in, r.herdHistory);
    readAll(in, r.populationHistory);
    readAll(in, r.ageClass);
    for (std::int16_t* v : {&r.births, &r.deaths, &r.starved, &r.populationTotal})
        read(in, *v);
    readAll(in, r.equipmentRunning);
    readAll(in, r.salesRevenue);
    readAll(in, r.costs);
    readAll(in, r.labourFigures);
    readAll(in, r.labourNeeds);
    for (Real* v :
         {&r.harvestBefore, &r.yieldPerAreaBefore, &r.capitalBefore, &r.wellCountBefore,
          &r.vegetationChangeBefore, &r.harvestAfter, &r.yieldPerArea, &r.vegetationChange})
        readOwnLine(in, *v);
    readAll(in, r.temperatureHistory);
    for (std::int16_t* v :
         {&r.tractorOrder, &r.grainStoreUnitOrder, &r.meatStoreUnitOrder, &r.motorPumpOrder,
          &r.grainStoreConversionOrder, &r.meatStoreConversionOrder})
        readOwnLine(in, *v);
    readOwnLine(in, r.dieselOrderThousands);
    for (Real* v :
         {&r.grainPurchaseBefore, &r.grainSalesBefore, &r.grainPurchaseAfter, &r.grainSalesAfter,
          &r.fieldAreaBefore, &r.vegetationAreaBefore, &r.animalPurchaseBefore,
          &r.animalSalesBefore, &r.predatorControlBefore, &r.slaughterRateBefore, &r.animalPurchase,
          &r.wellChange, &r.familyPlanningBefore, &r.healthCareBefore, &r.tractorsBefore,
          &r.meatStoreUnitsBefore, &r.grainStoreUnitsBefore, &r.motorPumpsBefore})
        readOwnLine(in, *v);
    SavedGameRead result;
    if (!in.failed()) {
        // The rest of the last line was skipped: the next line is the end-of-game line.
        if (in.atEnd()) {
            // At the end of the text line() would return an empty string, which looks the same as
            // a game not ended. The test gives a text cut off here its own message.
            result.line = in.lineNumber();
            result.result = {kDamagedSavedGame, "the saved game ends before its end-of-game line"};
            return result;
        }
        // The flag is handed back in the result only; gameOver in the state keeps the value it
        // had. Any line without "TRUE" counts as not ended.
        result.endedGame = in.line().find("TRUE") != std::string::npos;
    }
    readOwnLine(in, r.meatSalesBefore);
    readOwnLine(in, r.fertilizerBefore);
    // No rest of a line is skipped here; the next number read passes over the line end by itself.
    readAll(in, r.fertilizerHistory);
    readOwnLine(in, r.birthsBefore);
    readOwnLine(in, r.deathsBefore);
    if (in.failed()) {
        result.line = in.failedLine();
        result.result = {kDamagedSavedGame,
                         "the saved game is damaged in line " + std::to_string(result.line)};
        // The end-of-game line may have been read before a later value failed, so the flag is
        // taken back.
        result.endedGame = false;
        return result;
    }
    // The only place where the caller's state changes, reached only when all numbers were read.
    s = std::move(r);
    return result;
}

SavedGameRead readSavedGameFile(const std::filesystem::path& file, VillageState& s) {
    std::string bytes;
    SavedGameRead result;
    // A file over the default size limit comes back with the system's own number for that, which
    // is why EFBIG is compared below.
    result.result = readWholeFile(file, bytes);
    // A link, a special file or a file far beyond a saved game's size is no saved
    // game of ours: refused like a damaged one.
    if (result.result.error == kErrorAccessDenied || result.result.error == EFBIG)
        result.result.error = kDamagedSavedGame;
    if (!result.ok()) return result;
    result = readSavedGameText(bytes, s);
    // The parser knows no file name, so it is added here; messages from readWholeFile already
    // carry it.
    if (!result.ok()) result.result.message = file.string() + ": " + result.result.message;
    return result;
}

bool readSavedGameFile(const std::filesystem::path& file, VillageState& s, bool& endedGame) {
    const SavedGameRead read = readSavedGameFile(file, s);
    // A failed read sets the flag to false, so the caller need not preset it. The reason for the
    // failure is not passed on in this form.
    endedGame = read.ok() && read.endedGame;
    return read.ok();
}

} // namespace kesu
