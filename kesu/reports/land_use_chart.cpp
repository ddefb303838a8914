// Item 1 of the reports menu: the whole land divided into vegetation and the
// rest (upper pie), the vegetation into fields and the rest (lower pie).
#include "kesu/reports/chart_draw.h"
#include "kesu/reports/chart_frame.h"
#include "kesu/reports/chart_math.h"
#include "kesu/reports/charts.h"
#include "kesu/screen/editor.h"
#include "kesu/screen/textblocks.h"
#include "runtime/numtext.h"

namespace kesu {

using namespace charts;

namespace {
const Real kFullCircle = Real(360);
const Real kPercent = Real(100);

// The share of a whole in percent, or 0 when the whole is 0.
std::string ShareText(const std::optional<Real>& ratio) {
    return FourCellReal(ratio ? *ratio * kPercent : Real(0), 1);
}
} // namespace

// Each share comes from ChartRatio, which is empty for a zero whole; the slice flags record that
// for the drawing, and the share text becomes 0.0. Land 100, vegetation 40 and fields 10 give the
// angles 144 and 90 and the shares 40.0 and 25.0.
LandUseFigures ComputeLandUse(const VillageState& v) {
    const Real land = v.values.landArea;
    const Real vegetation = v.values.vegetationArea;
    const Real fields = v.values.fieldArea;
    const std::optional<Real> vegetationShare = ChartRatio(vegetation, land);
    const std::optional<Real> fieldShare = ChartRatio(fields, vegetation);

    LandUseFigures f;
    f.upperSlices = vegetationShare.has_value();
    f.lowerSlices = fieldShare.has_value();
    if (vegetationShare) f.upperAngle = ScaledRound(*vegetationShare, kFullCircle);
    if (fieldShare) f.lowerAngle = ScaledRound(*fieldShare, kFullCircle);
    // The rest gets its own division by the land instead of 100 minus the printed share: 100 of
    // 300 leaves 200, shown as 66.7 beside 33.3.
    const std::optional<Real> bareShare = ChartRatio(land - vegetation, land);
    f.tV = FourCellReal(vegetation, 0);
    f.tVp = ShareText(vegetationShare);
    f.tR = FourCellReal(land - vegetation, 0);
    f.tRp = ShareText(bareShare);
    f.tF = FourCellReal(fields, 1);
    f.tFp = ShareText(fieldShare);
    return f;
}

void DrawLandUseChart(const VillageState& v, const LandUseFigures& f) {
    ShowTextBlock(kLandUseChart.block);
    platform::Graphics& g = ChartGraphics();

    g.setColor(3);
    g.circle(kPieX, kUpperPieY, kPieRadius);
    if (f.upperSlices) {
        g.setFillStyle(platform::kThickSlashFill, 1);
        g.pieSlice(kPieX, kUpperPieY, 0, f.upperAngle, kPieRadius);
        g.setColor(3);
        g.setFillStyle(platform::kCloseDotFill, 3);
        g.pieSlice(kPieX, kUpperPieY, f.upperAngle, 360, kPieRadius);
    }

    g.setColor(3);
    g.circle(kPieX, kLowerPieY, kPieRadius);
    // Without a vegetation share only the circle just drawn remains; otherwise the two slices meet
    // at lowerAngle and together go once round.
    if (f.lowerSlices) {
        g.setFillStyle(platform::kThinSlashFill, 2);
        g.pieSlice(kPieX, kLowerPieY, 0, f.lowerAngle, kPieRadius);
        g.setFillStyle(platform::kThickSlashFill, 1);
        g.pieSlice(kPieX, kLowerPieY, f.lowerAngle, 360, kPieRadius);
    }

    FieldOutAt(kYearLabel, v.yearText);
    // In the order of kLandUseFields, whose size bounds the loop, so both lists must change
    // together. tV stands twice because vegetation is a part of the upper pie and the whole of the
    // lower one.
    const std::string* texts[] = {&f.tV, &f.tVp, &f.tR, &f.tRp, &f.tV, &f.tF, &f.tFp};
    for (std::size_t i = 0; i < kLandUseFields.size(); ++i)
        FieldOutAt(kLandUseFields[i], *texts[i]);
    g.setColor(3);
}

void ShowLandUseCharts() {
    const VillageState& v = currentVillage();
    const LandUseFigures figures = ComputeLandUse(v);
    // The lambda holds references to locals, so it may be called only until this function returns;
    // the figures are worked out once, however often the chart is drawn.
    RunChartFrame(charts::kLandUseChart, [&] { DrawLandUseChart(v, figures); });
}

} // namespace kesu
