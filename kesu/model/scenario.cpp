#include "kesu/model/scenario.h"

#include "runtime/dostext.h"

namespace kesu {

void loadScenario(VillageState& s, const std::filesystem::path& file) {
    s.equipmentRunning.fill(0);
    s.salesRevenue.fill(0);
    s.labourFigures.fill(0);
    s.labourNeeds.fill(0);

    DosTextReader in = DosTextReader::openFile(file);
    for (int k = 1; k <= ValueBlock::kCount; ++k)
        s.values[k] = in.readReal();
    in.skipLine();
    s.values.tractorHerdShare = 2;

    std::int32_t sum = 0;
    for (int k = 1; k <= 4; ++k) {
        s.ageClass[k] = in.readInteger();
        sum += s.ageClass[k];
    }
    s.values.population = Real(lowInt16(sum));
    in.skipLine();

    for (int k = 1; k <= 18; ++k)
        s.prices[k] = in.readReal();
    in.skipLine();
    for (int k = 1; k <= 7; ++k)
        s.indicatorIndex[k] = in.readInteger();
    in.skipLine();
    // Names are the first 10 raw characters of their line, line ends included.
    for (int k = 1; k <= 7; ++k) {
        std::string name;
        for (int i = 0; i < 10; ++i)
            name += in.readChar();
        s.indicatorName[k] = name;
        in.skipLine();
    }

    s.ageClassYears[1] = 9;
    s.ageClassYears[2] = 9;
    s.ageClassYears[3] = 32;
    s.costs.fill(0);
    s.deaths = 0;
    s.starved = 0;
    s.populationTotal = 0;
    s.fertilizerHistory.fill(0);
    s.year = 0;
    // The warning belongs to the game that raised it; the saved game does not
    // hold it, so a new or resumed game starts without one.
    s.shortageWarning.clear();
    for (Real* r : {&s.harvestBefore, &s.yieldPerAreaBefore, &s.capitalBefore, &s.wellCountBefore,
                    &s.vegetationChangeBefore, &s.harvestAfter, &s.yieldPerArea,
                    &s.vegetationChange, &s.fertilizerBefore, &s.meatSalesBefore})
        *r = 0;
}

} // namespace kesu
