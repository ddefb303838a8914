#pragma once
// Where the status screen draws its values in window A (cell column, row and width),
// shared with the check of the text blocks, whose labels must leave these cells blank.
#include <array>

namespace kesu {

// The text block of the status screen, its labels.
inline constexpr int kStatusBlock = 31;

struct StatusField {
    int row;
    int previousColumn;
    int currentColumn;
    int width;
};

// The year label: cells 22 to 24 of row 0.
inline constexpr int kStatusYearColumn = 22;
inline constexpr int kStatusYearWidth = 3;

// Rows 4 to 17: population, births, deaths, herd, rainfall, harvest, yield, capital,
// wells, vegetation change, tractors, meat stores, grain stores, motor pumps.
inline constexpr std::array<StatusField, 14> kStatusFields{{
    {4, 19, 27, 5},
    {5, 19, 27, 5},
    {6, 19, 27, 5},
    {7, 19, 27, 5},
    {8, 19, 27, 5},
    {9, 19, 27, 5},
    {10, 19, 27, 5},
    {11, 16, 24, 8},
    {12, 19, 27, 5},
    {13, 19, 27, 5},
    {14, 19, 27, 5},
    {15, 19, 27, 5},
    {16, 19, 27, 5},
    {17, 19, 27, 5},
}};

// The year's shortage warning: row 19 holds characters 1 to 32, row 20 characters 33 to 40.
inline constexpr int kShortageWarningRow = 19;
inline constexpr int kShortageWarningFirstRowWidth = 32;
inline constexpr int kShortageWarningSecondRowWidth = 8;

} // namespace kesu
