#include "kesu/planning/dialogue_frame.h"

#include <string>
#include <string_view>

#include "kesu/planning/number_entry.h"
#include "kesu/planning/planning_bridge.h"

namespace kesu {
namespace {

constexpr int kRefusalPauseMs = 2000;

std::string AskText(int message, int maxLength) {
    ShowMessage(message);
    return InputLine(message, maxLength);
}

// A comma is no decimal point here (0,2 stays no number), but the player who
// wrote 0,2 or 12,000 learns that, for as long as a refusal stands, instead of
// seeing the entry ignored without a word.
template <class T> std::optional<T> WithPointHint(std::optional<T> number, std::string_view text) {
    if (!number && text.find(',') != std::string_view::npos) {
        ShowMessage(kDecimalPointMessage.message);
        planning::PauseMs(kRefusalPauseMs);
    }
    return number;
}

// Rounded to a whole number, halves away from zero, as int w. A value beyond
// the 32-bit range (one typed as 9e37, say) is shown as real w.0 instead of
// stopping the program.
std::string RoundedText(Real value, int width) {
    // The bounds are strict because 2147483647.5 itself would round to 2147483648, one past the
    // largest 32-bit integer.
    constexpr Extended kLimit = Extended::fromParts(false, 4294967295ULL, -1); // 2^31 - 1/2
    if (value.ext() < kLimit && value.ext() > -kLimit)
        return intText(roundHalfAway(value.ext()), width);
    return realText(value, width, 0);
}

// Integer and Rounded share one path here, since a Real needs rounding before it can print as an
// integer.
std::string FieldText(const ValueField& field, Real value) {
    switch (field.format) {
    case FieldFormat::Real:
        return realText(value, field.width, field.decimals);
    case FieldFormat::Integer:
    case FieldFormat::Rounded:
        return RoundedText(value, field.width);
    }
    return {};
}

void DrawFieldText(const ValueField& field, const std::string& formatted) {
    const std::string text = cutText(formatted, static_cast<std::size_t>(field.capacity));
    // Values are drawn in colour 3 whatever the menu left behind.
    planning::SetDrawColour(kTextColour);
    if (field.style == FieldStyle::Clipped) {
        FieldOut(field.x, field.y, field.width, text);
    } else {
        ClearField(field.x, field.y, field.width);
        planning::DrawTextAt(field.x, field.y, text);
    }
}

} // namespace

std::optional<std::int16_t> AskInteger(int message, int maxLength) {
    const std::string text = AskText(message, maxLength);
    return WithPointHint(ReadWholeNumber(text), text);
}

std::optional<Real> AskReal(int message, int maxLength) {
    const std::string text = AskText(message, maxLength);
    return WithPointHint(ReadRealNumber(text), text);
}

void RefuseEntry() {
    planning::RingTwoBells();
    ShowMessage(kRefusalMessage.message);
    planning::PauseMs(kRefusalPauseMs);
}

void RefuseEntryShort() {
    ShowMessage(kRefusalMessage.message);
    planning::RingTwoBells();
}

// Leaves window E selected, so window A must be selected again before fields are drawn.
void ClearMessageWindow() {
    SelectWindow('E');
    ClearWindow();
}

void DrawValueField(const ValueField& field, Real value) {
    DrawFieldText(field, FieldText(field, value));
}

void DrawValueField(const ValueField& field, std::int16_t value) {
    DrawFieldText(field, intText(value, field.width));
}

void DrawField(const VillageState& s, const ValueField& field) {
    struct FieldDrawer {
        const VillageState& s;
        const ValueField& f;
        void operator()(const PriceShown& p) const {
            const Real price = s.prices[p.price];
            DrawValueField(f, p.divisor == 1 ? price : price / Real(p.divisor));
        }
        void operator()(const ValueShown& v) const { scaled(s.values.*v.value, v.factor); }
        void operator()(const RecordShown& r) const { scaled(s.*r.value, r.factor); }
        void operator()(const OrderShown& o) const { DrawValueField(f, s.*o.order); }
        void operator()(const HerdShown& h) const { DrawValueField(f, s.herdHistory[h.year]); }
        void operator()(const DrawnApart&) const {}
        void scaled(Real value, int factor) const {
            DrawValueField(f, factor == 1 ? value : value * Real(factor));
        }
    };
    std::visit(FieldDrawer{s, field}, field.source);
}

void DrawAllFields(const VillageState& s, const DialogueScreen& screen) {
    for (const ValueField& field : screen.fields)
        DrawField(s, field);
}

// Returns with the help text still displayed; redrawing the dialogue is left to the caller.
void ShowHelpPage(const DialogueScreen& screen) {
    ShowTextBlock(screen.helpBlock);
    WaitSpace();
}

} // namespace kesu
