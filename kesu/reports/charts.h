#pragma once
// The five charts of the reports menu. Each Show operation runs the chart
// frame (its menu, printing, help) over the village of the running game; each
// Draw operation draws one chart from a given state into window A, its text
// block first and the year label with it.
#include "kesu/model/village.h"

#include <string>

namespace kesu {

// Item 1: land use. Its angles and texts are worked out once, on opening.
struct LandUseFigures {
    bool upperSlices = false; // landArea is not 0
    bool lowerSlices = false; // vegetationArea is not 0
    int upperAngle = 0;       // a1
    int lowerAngle = 0;       // a2
    std::string tV, tVp, tR, tRp, tF, tFp;
};
LandUseFigures ComputeLandUse(const VillageState& v);
void DrawLandUseChart(const VillageState& v, const LandUseFigures& figures);
void ShowLandUseCharts();

// Items 2 to 4: rainfall and temperature, the herd, the population.
void DrawClimateChart(const VillageState& v);
void DrawHerdChart(const VillageState& v);
void DrawPopulationChart(const VillageState& v);
void ShowClimateChart();
void ShowHerdChart();
void ShowPopulationChart();

// Item 5: rainfall, population and herd as three lines.
void DrawDevelopmentChart(const VillageState& v);
void ShowDevelopmentChart();

} // namespace kesu
