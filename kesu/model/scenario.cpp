/*
 * Fills the village state from a text file by walking kScenarioBlocks, then clears the running
 * figures that the file does not hold. Both loaders only open a reader, on a file or on bytes in
 * memory, and share the rest. Entries go straight into the state in file order, so the table and
 * the file must agree line for line.
 */
#include "kesu/model/scenario.h"

#include "runtime/dostext.h"

namespace kesu {

namespace {

void readScenario(VillageState& s, DosTextReader& in) {
    s.equipmentRunning.fill(0);
    s.salesRevenue.fill(0);
    s.labourFigures.fill(0);
    s.labourNeeds.fill(0);

    for (const ScenarioBlock& block : kScenarioBlocks) {
        // The first block is known by its address, so the loop must take each block by reference;
        // a copy would never match and would lose the first value line.
        if (&block != &kScenarioBlocks[0]) in.skipLine(); // the separator
        std::int32_t sum = 0;
        for (int k = 1; k <= block.count; ++k) {
            switch (block.part) {
            case ScenarioPart::values:
                s.values[k] = in.readReal();
                break;
            case ScenarioPart::ageClasses:
                s.ageClass[k] = in.readInteger();
                sum += s.ageClass[k];
                break;
            case ScenarioPart::prices:
                s.prices[k] = in.readReal();
                break;
            case ScenarioPart::indicatorNumbers:
                s.indicatorIndex[k] = in.readInteger();
                break;
            case ScenarioPart::indicatorNames: {
                std::string name;
                // Takes exactly ten raw characters, so names must be padded: a shorter one would
                // swallow its line end and part of the next line, and skipLine would drop the
                // rest.
                for (int i = 0; i < kIndicatorNameLength; ++i)
                    name += in.readChar();
                s.indicatorName[k] = name;
                in.skipLine();
                break;
            }
            }
        }
        // Set after the block, so no value read there outlasts it; 2 is above the 1.1 limit, which
        // makes balanceEnergyAndLabour use a share of 0.4.
        if (block.part == ScenarioPart::values) s.values.tractorHerdShare = 2;
        if (block.part == ScenarioPart::ageClasses) s.values.population = Real(lowInt16(sum));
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
    // A Real carried from year to year must be listed here, or a game loaded into the same state
    // starts with the last one's figure.
    for (Real* r : {&s.harvestBefore, &s.yieldPerAreaBefore, &s.capitalBefore, &s.wellCountBefore,
                    &s.vegetationChangeBefore, &s.harvestAfter, &s.yieldPerArea,
                    &s.vegetationChange, &s.fertilizerBefore, &s.meatSalesBefore})
        *r = 0;
}

} // namespace

void loadScenario(VillageState& s, const std::filesystem::path& file) {
    DosTextReader in = DosTextReader::openFile(file);
    readScenario(s, in);
}

void loadScenario(VillageState& s, std::string bytes, std::string name) {
    DosTextReader in(std::move(bytes), std::move(name));
    readScenario(s, in);
}

} // namespace kesu
