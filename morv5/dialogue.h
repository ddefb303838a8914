#pragma once
// Everything the player of morv5 sees and types: hints, yearly reports, decisions,
// notices, conclusion and the end menu.
#include "morv5/chief_sim.h"
#include "morv5/console.h"
#include "morv5/results_file.h"

#include <string>

namespace morv5 {

enum class EndChoice { Quit, RunAgain };

// The 17-character credit field at the end of the title line.
inline constexpr const char* kCreditField = "VILLAGE TEAM V2.0";

class Dialogue {
  public:
    Dialogue(Console& console, ChiefSim& sim, ResultsFile& results)
        : console_(console), sim_(sim), results_(results) {}

    // The whole program; returns when the player chooses END.
    void RunSessions();

    void ShowHintsScreen();
    void ShowYearReport(bool diseaseStruck);
    bool AskDecisions(); // false: the game was aborted
    bool FinishYear();   // false: the game failed
    void ShowConclusion();
    EndChoice RunEndMenu();
    void ShowResultsTable();
    void PlaySadTune();
    void PlayHappyTune();
    void ShowNotice(const std::string& pattern, float value);

  private:
    void SetUpScreen();
    void WaitForResultsFile();
    void PlayGame();
    float AskAmount(int row, const char* question);
    float AskFood();
    void ShowRefusal(DecisionResult result);
    void ShowAbort();
    void ShowEmigrationNotice();
    void YearEndPrompt();

    Console& console_;
    ChiefSim& sim_;
    ResultsFile& results_;
    bool firstRun_ = true;
    bool warnedThisYear_ = false;
};

// The program on the given machine, with MORV5.DAT in `folder`.
void RunMorv5(platform::Machine& machine, const std::string& folder = ".");

} // namespace morv5
