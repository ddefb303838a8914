#pragma once
// The village of morv5: its state, the four yearly decisions, the year-end and start-of-year
// steps and the verdict. Shows nothing and reads no keys.
#include "morv5/chance.h"

#include <array>

namespace morv5 {

constexpr int kYearCount = 10;
constexpr int kReportFieldCount = 12;

// The twelve values of one report, in the order of the results table columns:
// YY DEC INC POP FOODPY LAND LANDC CROPTH CROPAL CLOSS STOCK LANDP.
using ReportRow = std::array<float, kReportFieldCount>;

struct ChiefSimState {
    float YY = 0;
    float DEC = 0;
    float INC = 0;
    float POP = 0;
    float FOODPY = 0;
    float LAND = 0;
    float LANDC = 0;
    float CROPTH = 0;
    float CROPAL = 0;
    float CLOSS = 0;
    float STOCK = 0;
    float LANDP = 0;
    float startPopulation = 0;
    float startDensity = 0;
    float totalEmigrants = 0;
    float finalDensity = 0;
    std::array<ReportRow, kYearCount> history{}; // history[y - 1] is the report of year y
};

enum class DecisionResult {
    Accepted,
    RefusedCorn,
    RefusedSeed,
    RefusedLand,
    RefusedWorkers,
    Abort
};
enum class YearOutcome { Normal, Caution, Failure };
enum class Verdict { Failure, Heartless, CouldDoBetter, Wonderful };

// The report values of the current state, in table order.
ReportRow CurrentReportRow(const ChiefSimState& s);

class ChiefSim {
  public:
    explicit ChiefSim(ChanceState& chance) : chance_(chance) {}

    void newGame();
    bool beginYear(); // true when the disease struck
    DecisionResult tryBuy(float b);
    DecisionResult tryRent(float r);
    DecisionResult tryFood(float f);
    DecisionResult tryCultivate(float c);
    YearOutcome endYear();
    void applyEmigration();
    bool isLastYear() const { return state_.YY == kYearCount; }
    Verdict conclude();
    float workers() const;

    ChiefSimState& state() { return state_; }
    const ChiefSimState& state() const { return state_; }

  private:
    ChanceState& chance_;
    ChiefSimState state_;
    float fed_ = 0; // people fed by FOODPY at the last year-end step
};

} // namespace morv5
