#include "kesu/files/saved_game_file.h"

#include "kesu/files/file_io.h"
#include "platform/text_case.h"
#include "runtime/dostext.h"
#include "runtime/numtext.h"

#include <cerrno>
#include <optional>
#include <vector>

namespace kesu {

std::filesystem::path savedGameFileName(std::string_view playerName) {
    return std::string(playerName) + ".spl";
}

std::filesystem::path gameLockFileName(std::string_view playerName) {
    return platform::asciiLower(playerName) + ".lck";
}

namespace {

// ---- writing ----

// A number that fills its whole field (no blank before it) would run into the
// number before it.
std::string separatedField(std::string text) {
    return text.front() == ' ' ? text : ' ' + text;
}
std::string real153(Real v) {
    return separatedField(realText(v, 15, 3));
}
std::string price102(Real v) {
    return separatedField(realText(v, 10, 2));
}
std::string int15(std::int16_t v) {
    return cutText(intText(v, 15), 15);
}
std::string exp15(Real v) {
    return cutText(expText(v, 15), 15);
}
std::string exp17(Real v) {
    return expText(v, 17);
}

std::string wholeNumber(std::int16_t v) {
    return intText(v, 0);
}

// Lays the texts out: groups of values five to a line (or one), values on lines
// of their own.
class Writer {
  public:
    void field(const Real& v, std::string (*format)(Real)) { pending_.push_back(format(v)); }
    void field(std::int16_t v, std::string (*format)(std::int16_t)) {
        pending_.push_back(format(v));
    }
    template <class A, class F> void fields(const A& array, F format) {
        for (const auto& v : array)
            field(v, format);
    }
    // The values since the last group, `perLine` to a line, then `emptyLines` empty lines.
    void endGroup(int emptyLines, std::size_t perLine = 5) {
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            out_ += pending_[i];
            if ((i + 1) % perLine == 0 || i + 1 == pending_.size()) out_ += "\r\n";
        }
        pending_.clear();
        for (int i = 0; i < emptyLines; ++i)
            out_ += "\r\n";
    }
    template <class T, class F> void ownLine(const T& v, F format) { out_ += format(v) + "\r\n"; }
    void endOfGameLine(bool gameOver) { out_ += gameOver ? "TRUE\r\n" : "FALSE\r\n"; }
    std::string take() { return std::move(out_); }

  private:
    std::vector<std::string> pending_;
    std::string out_;
};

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
    std::optional<Real> realField() {
        const std::string_view token = numberToken(true);
        if (failed_) return std::nullopt;
        const DecimalReal value = parseDecimalReal(token, RealGrammar::lenient);
        if (value.status != DecimalStatus::ok) return fail();
        return value.value;
    }
    std::optional<std::int16_t> integerField() {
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
        std::string result(text_.substr(start, std::min<std::size_t>(pos_ - start, 255)));
        skipLineEnd();
        return result;
    }
    bool atEnd() const noexcept { return pos_ >= text_.size(); }

    // The walk of the fields; the formats are the writer's, the reader needs
    // only the type. Line ends count for nothing between the values of a group.
    template <class T, class F> void field(T& target, F) { read(target); }
    template <class A, class F> void fields(A& array, F) {
        for (auto& v : array)
            read(v);
    }
    void endGroup(int, std::size_t = 5) {}
    // A value that stands first on its own line: the rest of the line is passed over.
    template <class T, class F> void ownLine(T& target, F) {
        read(target);
        if (!failed_) skipLine();
    }
    // The whole line; a file that ends before it is damaged.
    void endOfGameLine(bool) {
        if (failed_) return;
        if (atEnd()) {
            endedEarly_ = true;
            fail();
            return;
        }
        endedGame_ = line().find("TRUE") != std::string::npos;
    }
    bool endedEarly() const noexcept { return endedEarly_; }
    bool endedGame() const noexcept { return endedGame_; }

  private:
    // Reads into `target` unless the reader has failed.
    void read(Real& target) {
        if (auto v = realField()) target = *v;
    }
    void read(std::int16_t& target) {
        if (auto v = integerField()) target = *v;
    }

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
    bool endedEarly_ = false;
    bool endedGame_ = false;
};

// The values of an array, five to a line, then `emptyLines` empty lines.
template <class Io, class A, class F> void group(Io& io, A& array, F format, int emptyLines = 1) {
    io.fields(array, format);
    io.endGroup(emptyLines);
}

// The fields of the saved game in file order: written by a Writer from a
// const state, read by a Reader into a state. A new field is added here alone.
template <class Io, class State> void walkSavedGame(Io& io, State& s) {
    for (int k = 1; k <= ValueBlock::kCount; ++k)
        io.field(s.values[k], real153);
    io.endGroup(1);
    group(io, s.prices, price102);
    io.field(s.year, int15);
    io.endGroup(1);
    group(io, s.rainfallHistory, real153);
    group(io, s.herdHistory, int15);
    group(io, s.populationHistory, int15, 2);
    io.fields(s.ageClass, int15);
    for (auto* v : {&s.births, &s.deaths, &s.starved, &s.populationTotal})
        io.field(*v, int15);
    io.endGroup(1);
    group(io, s.equipmentRunning, real153);
    group(io, s.salesRevenue, real153);
    group(io, s.costs, real153);
    group(io, s.labourFigures, real153);
    group(io, s.labourNeeds, real153);
    for (auto* v :
         {&s.harvestBefore, &s.yieldPerAreaBefore, &s.capitalBefore, &s.wellCountBefore,
          &s.vegetationChangeBefore, &s.harvestAfter, &s.yieldPerArea, &s.vegetationChange})
        io.ownLine(*v, real153);
    group(io, s.temperatureHistory, real153);
    for (auto* v : {&s.tractorOrder, &s.grainStoreUnitOrder, &s.meatStoreUnitOrder,
                    &s.motorPumpOrder, &s.grainStoreConversionOrder, &s.meatStoreConversionOrder})
        io.ownLine(*v, int15);
    io.ownLine(s.dieselOrderThousands, exp15);
    for (auto* v :
         {&s.grainPurchaseBefore, &s.grainSalesBefore, &s.grainPurchaseAfter, &s.grainSalesAfter,
          &s.fieldAreaBefore, &s.vegetationAreaBefore, &s.animalPurchaseBefore,
          &s.animalSalesBefore, &s.predatorControlBefore, &s.slaughterRateBefore, &s.animalPurchase,
          &s.wellChange, &s.familyPlanningBefore, &s.healthCareBefore, &s.tractorsBefore,
          &s.meatStoreUnitsBefore, &s.grainStoreUnitsBefore, &s.motorPumpsBefore})
        io.ownLine(*v, real153);
    io.endOfGameLine(s.gameOver);
    io.ownLine(s.meatSalesBefore, exp17);
    io.ownLine(s.fertilizerBefore, exp17);
    // One to a line, but read as a group: nothing may follow them on their lines.
    io.fields(s.fertilizerHistory, exp17);
    io.endGroup(0, 1);
    io.ownLine(s.birthsBefore, wholeNumber);
    io.ownLine(s.deathsBefore, wholeNumber);
}

} // namespace

std::string savedGameText(const VillageState& s) {
    Writer out;
    walkSavedGame(out, s);
    return out.take();
}

FileResult writeSavedGame(const std::filesystem::path& file, const VillageState& s) {
    return replaceFile(file, savedGameText(s));
}

SavedGameRead readSavedGameText(std::string_view text, VillageState& s) {
    VillageState r = s;
    Reader in(text);
    walkSavedGame(in, r);
    SavedGameRead result;
    if (in.failed()) {
        result.line = in.failedLine();
        result.result = {kDamagedSavedGame,
                         in.endedEarly()
                             ? "the saved game ends before its end-of-game line"
                             : "the saved game is damaged in line " + std::to_string(result.line)};
        return result;
    }
    r.yearText = cutText(intText(r.year, 3), 4);
    result.endedGame = in.endedGame();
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
