#include "kesu/planning/dialogue_frame.h"

#include <string>

#include "kesu/planning/number_entry.h"
#include "kesu/planning/planning_bridge.h"

namespace kesu {
namespace {

constexpr int kValueColour = 3;
constexpr int kRefusalMessage = 11;
constexpr int kRefusalPauseMs = 2000;

std::string AskText(int message, int maxLength) {
    ShowMessage(message);
    return InputLine(message, maxLength);
}

std::string FieldText(const ValueField& field, Real value) {
    switch (field.format) {
    case FieldFormat::Real: return RealText(value, field.width, field.decimals);
    case FieldFormat::Integer:
    case FieldFormat::Rounded: return RoundedText(value, field.width);
    }
    return {};
}

void DrawFieldText(const ValueField& field, std::string text) {
    if (text.size() > static_cast<std::size_t>(field.capacity))
        text.resize(static_cast<std::size_t>(field.capacity));
    SetDrawColour(kValueColour);
    if (field.style == FieldStyle::Cut) {
        FieldOut(field.x, field.y, field.width, text);
    } else {
        ClearField(field.x, field.y, field.width);
        DrawTextAt(field.x, field.y, text);
    }
}

} // namespace

std::optional<std::int16_t> AskInteger(int message, int maxLength) {
    return ReadWholeNumber(AskText(message, maxLength));
}

std::optional<Real> AskReal(int message, int maxLength) {
    return ReadRealNumber(AskText(message, maxLength));
}

void RefuseEntry() {
    RingBells(true);
    ShowMessage(kRefusalMessage);
    PauseMs(kRefusalPauseMs);
}

void RefuseEntryShort() {
    ShowMessage(kRefusalMessage);
    RingBells(false);
}

void ClearMessageWindow() {
    SelectWindow('E');
    ClearCurrentWindow();
}

void DrawValueField(const ValueField& field, Real value) {
    DrawFieldText(field, FieldText(field, value));
}

void DrawValueField(const ValueField& field, std::int16_t value) {
    DrawFieldText(field, IntText(value, field.width));
}

void ShowPrice(int k, int column, int row, int width, int decimals) {
    const ValueField field{8 * column, 8 * row, width, 10, FieldStyle::Cleared, FieldFormat::Real,
                           decimals};
    DrawValueField(field, Village().prices[k]);
}

bool CostWithin(Real count, Real price, Real capital) {
    return ProductAtMost(count, price, Real(1), capital);
}

bool HalfCostWithin(Real count, Real price, Real capital) {
    return ProductAtMost(count, price, Real(2), capital);
}

} // namespace kesu
