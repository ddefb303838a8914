/*
 * Leads the player through games of up to ten years: screens, questions, notices and tunes, while
 * the model does the sums and the results file keeps the table. RunSessions repeats whole games,
 * and PlayGame repeats the year: start of year, report, file line, four decisions, year end. The
 * model's answer to each amount decides whether to go on, ask again or stop the game. A flag
 * cleared by each report and set by warnings decides whether the year closes with the happy tune.
 */
#include "morv5/dialogue.h"

#include "morv5/replies.h"
#include "morv5/templates.h"
#include "platform/clock.h"

namespace morv5 {
namespace {

// The last scrolling row: ending a line here moves the whole report up, so notices are printed
// without a line end. From column 2 a notice of 67 ends in column 68, well clear of the edge.
constexpr int kNoticeRow = 24;
constexpr int kNoteTicks = 5;
constexpr int kBlankWidth = 59;
constexpr int kYellow = 14, kRed = 4, kBlack = 0;

// Texts with the length they take on the screen; PadTo adds the trailing blanks that
// overwrite what stood on the line before.
struct PaddedLine {
    const char* text;
    std::size_t length;
};

// Eighteen lines leave room for the prompts below them within the 24 scrolling rows. Keep each
// under 80 characters: a line of exactly 80 wraps by itself and PrintLine would then add an empty
// row.
constexpr PaddedLine kHintLines[] = {
    {"", 0},
    {nullptr, 65}, // the title line, built with the credit field
    {"", 0},
    {" YOU ARE THE CHIEF OF A RURAL VILLAGE.", 38},
    {" THE CHIEF'S TASK IS TO KEEP THE POPULATION CONSTANT,", 53},
    {" ESP. TO MINIMIZE THE (OUT-)MIGRATION.", 38},
    {" TO FULFILL THIS TASK YOU HAVE TO TAKE 4 DECISIONS AFTER EACH REPORTED YEAR.", 76},
    {" THE 4 DECISIONS ARE: BUY LAND, RENT LAND, FOOD DISTRIBUTION, LAND CULTIVATION.", 79},
    {" YOU LEADERSHIP WILL LAST EXACTLY 10 YEARS.", 43},
    {"", 0},
    {" THE SYSTEM CONSISTS OF FOLLOWING CONTROL VARIABLES(ENTITIES):", 62},
    {" POPULATION AMOUNT, CORN QUANTITY,     CORN CROP,", 49},
    {" CORN STOCK,        LAND CULTIVATION,  LAND PRICE.", 50},
    {" FIND OUT THE INTERRELATIONSSHIPS BETWEEN THE ENTITIES.", 55},
    {" HINTS:", 8},
    {"   1) CORN REQUIREMENT IS 0.2 TONS PER MAN/YEAR.(2000 KCAL./DAY)", 65},
    {"   2) IF YOU GIVE NO OR LESS CORN TO THE PEOPLE, THEY WILL EMIGRATE.", 68},
    {"", 0},
};

// Rows 3 to 14 of the report, in the order of the report values.
constexpr const char* kReportTemplates[kReportFieldCount] = {
    "REPORT ON YEAR                   : #######", "POPULATION DECREASE <EMIGRATION> : #######",
    "POPULATION INCREASE<IMMIGRATION> : #######", "TOTAL POPULATION                 : #######",
    "CORN GIVEN TO POPULATION  (TONS) : ####.##", "TOTAL LAND                  (HA) : ####.##",
    "PREVIOUS CULTIVATED LAND    (HA) : ####.##", "CORN HARVEST           (TONS/HA) : ####.##",
    "CORN HARVEST              (TONS) : ####.##", "POST HARVEST LOSS         (TONS) : ####.##",
    "CORN STOCK                (TONS) : ####.##", "PRICE OF 1 HA LAND IN CORN(TONS) : ####.##",
};

constexpr const char* kDiseaseLine =
    "A TERRIBLE DISEASE CAUSED A LOSS OF ONE THIRD OF THE POPULATION.";

constexpr const char* kBuyQuestion = "1. HOW MANY HA OF LAND DO YOU WANT TO  B U Y .........";
constexpr const char* kRentQuestion = "2. HOW MANY HA OF LAND DO YOU WANT TO  R E N T .......";
constexpr const char* kFoodQuestion1 = "3. HOW MANY TONS OF CORN DO YOU WANT TO";
constexpr const char* kFoodQuestion2 = "   GIVE TO THE PEOPLE IN THE CURRENT YEAR ............";
constexpr const char* kCultivateQuestion = "4. HOW MANY HA OF LAND DO YOU WANT TO CULTIVATE ......";

// Corn, land and seed notices share the width 67, so each wipes out the one shown before it on the
// same row.
constexpr PaddedLine kCornNotice = {"PLEASE REMEMBER  YOU HAVE ONLY ####.## TONS OF CORN AVAILABLE",
                                    67};
constexpr PaddedLine kLandNotice = {
    "PLEASE REMEMBER  YOU HAVE ONLY ####.## HA LAND  (MAX 60% FOR AGR)", 67};
constexpr PaddedLine kSeedNotice = {
    "PLEASE REMEMBER  YOU HAVE ONLY ####.## TONS OF CORN SEED AVAILABLE", 67};
constexpr PaddedLine kWorkersNotice = {"ONLY ### WORKERS AVAILABLE FOR CULTIVATION  REPEAT", 51};
constexpr PaddedLine kAbortNotice = {"YOU CANNOT DO THAT WITH ME. TAKE ANOTHER COMPUTER !", 66};
constexpr PaddedLine kEmigrationNotice = {"YOU LET ### PEOPLE EMIGRATE IN ONLY 1 YEAR", 65};
constexpr PaddedLine kCautionNotice = {"BE CAUTIOUS ON ATTEMPTS UPON YOUR LIFE.", 66};
// One wider than the longest padded notice on row 24, so the prompt covers whatever stood there.
constexpr PaddedLine kNextReportPrompt = {
    "SIMULATION YEAR O.K.----------> PRESS <ENTER> FOR NEXT REPORT", 68};

constexpr PaddedLine kFailureLines[] = {
    {" BECAUSE OF YOUR MISERABLE PERFORMANCE YOU WILL NOT ONLY BE REMOVED FROM", 72},
    {" YOUR OFFICE, BUT YOU HAVE ALSO BEEN DECLARED <FAILURE OF THE YEAR>", 72},
};
constexpr PaddedLine kHeartlessLines[] = {
    {" YOUR HEARTLESS REIGN REMINDS EVERYONE OF THE REIGN OF ZORVAK", 72},
    {" THE REMAINING POPULATION WOULD LIKE CHASE YOU TO HELL !!!", 72},
};
constexpr PaddedLine kCouldDoBetterLines[] = {
    {" YOU COULD HAVE DONE BETTER, BUT IT WAS NOT BAD FOR A START.", 66},
    {" SOME PEOPLE WOULD LIKE TO SEE YOU HANGING,", 66},
    {" BUT EVERYONE HAS SMALL PROBLEMS !!!", 66},
};
constexpr PaddedLine kWonderfulLines[] = {
    {" YOU ENJOYED A WONDERFULL REIGN !!!", 66},
    {" BELMOR COULD NOT HAVE DONE IT ANY BETTER !", 66},
};

constexpr PaddedLine kTableLines[] = {
    {" THIS TABLE IS STORED IN THE FILE MORV5.DAT", 45},
    {" IF A PRINTER IS CONNECTED AND ON-LINE:", 45},
    {" USE THE <PRINT> KEY TO PRINT THIS SCREEN", 45},
};

std::string Padded(const PaddedLine& line) {
    return PadTo(line.text, line.length);
}

std::string ShadeLine(char shade, std::size_t length) {
    return std::string(length, shade);
}

// N is taken from the array itself, so lines can be added to a table without changing a count.
template <std::size_t N> void PrintLines(Console& console, const PaddedLine (&lines)[N]) {
    for (const PaddedLine& line : lines)
        console.PrintLine(Padded(line));
}

} // namespace

void Dialogue::SetUpScreen() {
    console_.HideKeyLine();
    console_.SetTextMode(80);
    console_.ChooseColours(kYellow, kRed, kBlack);
    console_.HideKeyLine();
    console_.ClearScreen();
}

// The lock is obtained before the results file is created, and the file is closed before the end
// menu, where the table can be read back.
void Dialogue::RunSessions() {
    firstRun_ = true;
    for (;;) {
        SetUpScreen();
        ShowHintsScreen();
        console_.PauseOneSecond();
        WaitForResultsFile();
        results_.CreateResultsFile();
        console_.AskLine(" READ THE TEXT AND THEN PRESS <ENTER>");
        if (firstRun_) {
            console_.PrintLine(" PLEASE NOTICE THE HINT !!");
            console_.AskLine(" ARE YOU READY TO START ?     <ENTER>");
        }
        // Resets the village but not the chance numbers: a second game goes on with the sequence
        // where the first one stopped.
        sim_.newGame();
        PlayGame();
        // An early end can leave the cursor behind a notice on row 24; this puts the menu on a row
        // of its own.
        console_.EndLine();
        results_.CloseResultsFile();
        if (RunEndMenu() == EndChoice::Quit) return;
        firstRun_ = false;
    }
}

void Dialogue::WaitForResultsFile() {
    // With the lock free at the first try no message appears.
    if (results_.LockResultsFile()) return;
    // Two games in one folder would write each other's table: the second waits.
    console_.PrintLine(" MORV5.DAT IS IN USE BY ANOTHER GAME IN THIS FOLDER. WAITING ...");
    do {
        console_.PauseOneSecond();
        // Headless time is virtual: the other program needs real time to finish.
        platform::waitRealTime(100);
    } while (!results_.LockResultsFile());
}

// The tenth year has a report but no decisions, so a full game asks nine rounds. A false from
// either step ends the game without a conclusion; after a negative amount the year end is not even
// computed.
void Dialogue::PlayGame() {
    for (;;) {
        // Newcomers are added before the report: a new game starts with 100 people and an increase
        // of 5, so year 1 shows 105.
        const bool struck = sim_.beginYear();
        ShowYearReport(struck);
        // Written before any question, so a game that stops early still has the line of its last
        // reported year.
        results_.WriteYearLine(sim_.state());
        if (sim_.isLastYear()) {
            ShowConclusion();
            return;
        }
        if (!AskDecisions() || !FinishYear()) return;
    }
}

void Dialogue::ShowHintsScreen() {
    for (const PaddedLine& line : kHintLines) {
        // The null text marks the title line. Its width of 65 is 32 for the title, 16 blanks and
        // 17 for the credit field.
        if (line.text == nullptr)
            console_.PrintLine(std::string(" M O R V 5  (SYSTEMS SIMULATION)") +
                               std::string(16, ' ') + PadTo(kCreditField, 17));
        else
            console_.PrintLine(Padded(line));
    }
}

void Dialogue::ShowYearReport(bool diseaseStruck) {
    console_.ClearScreen();
    console_.SetTextMode(80);
    console_.ChooseColours(kYellow, kRed, kBlack);
    console_.ClearScreen();
    // Cleared before the questions, so refusals and year-end warnings of this year both count.
    warnedThisYear_ = false;

    const ChiefSimState& s = sim_.state();
    const ReportRow now = CurrentReportRow(s);
    auto reportLine = [&](int row, const std::string& text) {
        console_.MoveCursor(row, 2);
        console_.PrintLine(text);
    };
    reportLine(1, "VILLAGE GOVERNMENT              (10 YEARS)");
    reportLine(2, ShadeLine(kDarkShade, 42));
    for (int k = 0; k < kReportFieldCount; ++k) {
        // PrintText is used because a line end on row 24 would scroll the rows already drawn.
        if (k == 3 && diseaseStruck) { // after the immigration row, before the population
            console_.MoveCursor(kNoticeRow, 2);
            console_.PrintText(kDiseaseLine);
        }
        reportLine(3 + k, FormatUsing(kReportTemplates[k], {now[static_cast<std::size_t>(k)]}));
    }
    reportLine(15, ShadeLine(kDarkShade, 42));

    if (s.YY != 1) {
        // The model has already stored the current year at index YY - 1, so the year before is at
        // YY - 2: in year 2 that is history[0]. Year 1 has no such row, hence the test above.
        const ReportRow& last = s.history[static_cast<std::size_t>(s.YY) - 2];
        auto historyLine = [&](int row, const std::string& text) {
            console_.MoveCursor(row, 70);
            console_.PrintLine(text);
        };
        historyLine(1, "HISTORY");
        historyLine(2, ShadeLine(kDarkShade, 7));
        // The first four values are whole numbers and the rest have two decimals, as in the report
        // templates.
        for (int k = 0; k < kReportFieldCount; ++k)
            historyLine(3 + k, FormatUsing(k < 4 ? "#######" : "####.##",
                                           {last[static_cast<std::size_t>(k)]}));
        historyLine(15, ShadeLine(kDarkShade, 7));
    }
    console_.MoveCursor(23, 2);
    // From column 2 these 78 cells end in column 79. One more would wrap in column 80, and the
    // line end would then scroll the report.
    console_.PrintLine(ShadeLine(kLightShade, 78));
}

// The row is blanked first, so a refused reply is gone when the question is asked again. The
// prompt passed to AskLine is empty because it adds the "? " itself.
float Dialogue::AskAmount(int row, const char* question) {
    console_.MoveCursor(row, 2);
    console_.PrintText(std::string(kBlankWidth, ' '));
    console_.MoveCursor(row, 2);
    console_.PrintText(question);
    return ParseNumber(console_.AskLine(""));
}

// The question takes two rows and the reply belongs to the second, so both are cleared and the
// last part is left to AskAmount.
float Dialogue::AskFood() {
    for (int row : {19, 20}) {
        console_.MoveCursor(row, 2);
        console_.PrintText(std::string(kBlankWidth, ' '));
    }
    console_.MoveCursor(19, 2);
    console_.PrintLine(kFoodQuestion1);
    return AskAmount(20, kFoodQuestion2);
}

// The notice stays on the screen while the question is asked again. Setting the flag means that
// even a corrected mistake costs the happy tune at the year's end.
void Dialogue::ShowNotice(const std::string& pattern, float value) {
    console_.MoveCursor(kNoticeRow, 2);
    console_.PrintText(FormatUsing(pattern, {value}));
    PlaySadTune();
    warnedThisYear_ = true;
}

// A refused amount leaves the village unchanged, so the figures shown are the ones the model
// checked against.
void Dialogue::ShowRefusal(DecisionResult result) {
    const ChiefSimState& s = sim_.state();
    switch (result) {
    case DecisionResult::RefusedCorn:
        ShowNotice(Padded(kCornNotice), s.STOCK);
        break;
    // Reached from renting and from cultivating, which is why the text mentions 60%: with 100 ha,
    // renting out 61 is accepted but cultivating 61 is refused.
    case DecisionResult::RefusedLand:
        ShowNotice(Padded(kLandNotice), s.LAND);
        break;
    case DecisionResult::RefusedSeed:
        ShowNotice(Padded(kSeedNotice), s.STOCK);
        break;
    // Does not go through ShowNotice: no sad tune sounds and the year does not count as warned.
    case DecisionResult::RefusedWorkers:
        // Blanks only its own 59 cells: the tail of a longer notice stays.
        console_.MoveCursor(kNoticeRow, 2);
        console_.PrintText(std::string(kBlankWidth, ' '));
        console_.MoveCursor(kNoticeRow, 2);
        console_.PrintText(FormatUsing(Padded(kWorkersNotice), {sim_.workers()}));
        break;
    // The asking loop returns on both of these before it gets here.
    case DecisionResult::Accepted:
    case DecisionResult::Abort:
        break;
    }
}

void Dialogue::ShowAbort() {
    console_.MoveCursor(kNoticeRow, 2);
    console_.PrintText(Padded(kAbortNotice));
}

// False means that a negative amount ended the game. The order matters, because each accepted
// decision changes the land or corn that the next one is checked against.
bool Dialogue::AskDecisions() {
    const ChiefSimState& s = sim_.state();
    console_.MoveCursor(16, 2);
    console_.PrintLine(FormatUsing("METHODS FOR CURRENT YEAR         : #######", {s.YY + 1}));

    // Each decision is asked until the model takes it; a negative amount ends the game.
    auto decide = [&](auto ask, auto tryIt) {
        // Each round calls ask again, so a refusal leads to a fresh reply and not to the same
        // amount being tried twice.
        for (;;) {
            const DecisionResult result = tryIt(ask());
            if (result == DecisionResult::Accepted) return true;
            if (result == DecisionResult::Abort) {
                ShowAbort();
                return false;
            }
            ShowRefusal(result);
        }
    };
    float bought = 0;
    // The reply is kept at each try, so a refused 500 followed by 0 leaves 0 here and the rent
    // question is still asked.
    if (!decide([&] { return bought = AskAmount(17, kBuyQuestion); },
                [&](float v) { return sim_.tryBuy(v); }))
        return false;
    // Buying and renting out exclude each other in one year; after a purchase row 18 stays empty.
    if (bought == 0 && !decide([&] { return AskAmount(18, kRentQuestion); },
                               [&](float v) { return sim_.tryRent(v); }))
        return false;
    // Food leaves the stock before seed is checked: of 24.5 t, giving 21 leaves 3.5, which is seed
    // for less than 35 ha at 0.1 t each.
    if (!decide([&] { return AskFood(); }, [&](float v) { return sim_.tryFood(v); })) return false;
    return decide([&] { return AskAmount(21, kCultivateQuestion); },
                  [&](float v) { return sim_.tryCultivate(v); });
}

// Needs the year-end step done first, since that sets the DEC shown. The text overwrites part of
// the shaded row 23 and leaves row 24 free for the caution.
void Dialogue::ShowEmigrationNotice() {
    PlaySadTune();
    warnedThisYear_ = true;
    console_.MoveCursor(kNoticeRow - 1, 2);
    console_.PrintText(FormatUsing(Padded(kEmigrationNotice), {sim_.state().DEC}));
}

void Dialogue::YearEndPrompt() {
    console_.MoveCursor(kNoticeRow, 2);
    // Enter scrolls the screen here, which does no harm because the next report clears it.
    console_.AskLine(Padded(kNextReportPrompt));
    if (!warnedThisYear_) PlayHappyTune();
}

// True lets the game go on. With 105 people, 10 t feed 50 and 55 go hungry: more than half but not
// above 94.5, so Caution. With 2 t only 10 are fed, and 95 gives Failure.
bool Dialogue::FinishYear() {
    switch (sim_.endYear()) {
    case YearOutcome::Normal:
        // Here the model has already taken any emigrants off the population itself.
        YearEndPrompt();
        return true;
    case YearOutcome::Caution:
        ShowEmigrationNotice();
        console_.MoveCursor(kNoticeRow, 2);
        console_.PrintText(Padded(kCautionNotice));
        PlaySadTune();
        console_.MoveCursor(kNoticeRow - 1, 76);
        // A pause for reading both notices. Enter on row 23 moves to row 24 without scrolling, so
        // they keep their places.
        console_.AskLine(" ");
        // In this case the model has left the population alone; without this call the unfed would
        // stay and be missing from the emigrant total.
        sim_.applyEmigration();
        YearEndPrompt();
        return true;
    case YearOutcome::Failure:
        ShowEmigrationNotice();
        // The notice of 65 characters ends in column 66, and 72 more do not fit behind it, so
        // PrintText moves to the next row by itself.
        PrintLines(console_, kFailureLines); // the first starts on the next line
        for (int i = 0; i < 3; ++i)
            PlaySadTune();
        return false;
    }
    return false;
}

void Dialogue::ShowConclusion() {
    // Must come before the printing below, because it also computes the final density. With 60
    // people on 100 ha that is 60 per square kilometre, which falls in the Heartless band from 50
    // to below 67.
    const Verdict verdict = sim_.conclude();
    const ChiefSimState& s = sim_.state();
    // The heading and three lines of figures fill rows 16 to 19 and the verdict ends by row 22, so
    // the report above does not scroll.
    console_.MoveCursor(16, 1);
    console_.PrintLine(PadTo(" CONCLUSION OF LEADERSHIP:", 66));
    console_.PrintLine(
        FormatUsing(PadTo(" YOUR POPULATION CHANGED FROM #### TO #### PEOPLE BUT", 70),
                    {s.startPopulation, s.POP}));
    console_.PrintLine(FormatUsing(
        PadTo(" A TOTAL OF #### PEOPLE LEFT YOUR AREA DURING YOUR REIGN", 66), {s.totalEmigrants}));
    console_.PrintLine(
        FormatUsing(PadTo(" AT THE BEGINNING YOU HAD ###.# INH/SQKM NOW ###.# INH/SQKM", 66),
                    {s.startDensity, s.finalDensity}));
    switch (verdict) {
    case Verdict::Failure:
        PrintLines(console_, kFailureLines);
        for (int i = 0; i < 3; ++i)
            PlaySadTune();
        break;
    case Verdict::Heartless:
        PrintLines(console_, kHeartlessLines);
        break;
    case Verdict::CouldDoBetter:
        PrintLines(console_, kCouldDoBetterLines);
        break;
    case Verdict::Wonderful:
        PrintLines(console_, kWonderfulLines);
        for (int i = 0; i < 4; ++i)
            PlayHappyTune();
        break;
    }
}

// An empty or unknown reply asks again, and so does P after showing the table; E and R are the
// ways out. The first letter is enough, in either case.
EndChoice Dialogue::RunEndMenu() {
    for (;;) {
        const std::string field = ReadTextField(
            console_.AskLine(PadTo(" REIGN OVER  (E)ND, (P)RINT, (R)UN AGAIN ---->", 59)));
        const char first = field.empty() ? '\0' : field[0];
        if (first == 'R' || first == 'r') return EndChoice::RunAgain;
        if (first == 'E' || first == 'e') return EndChoice::Quit;
        if (first == 'P' || first == 'p') ShowResultsTable();
    }
}

void Dialogue::ShowResultsTable() {
    console_.ClearScreen();
    // One line was written for each year begun, so the current year is also the number of lines: a
    // game that stopped in year 4 has four.
    for (const std::string& line : results_.ReadResultsTable(static_cast<int>(sim_.state().YY)))
        console_.PrintLine(line);
    console_.EndLine();
    PrintLines(console_, kTableLines);
    // Holds the table on the screen until Enter; the menu follows below it.
    console_.AskLine(PadTo(" OTHERWISE <ENTER> KEY TO CONTINUE.", 45));
}

void Dialogue::PlaySadTune() {
    for (int frequency : {50, 40, 37})
        console_.SoundNote(frequency, kNoteTicks);
}

// Three rising notes of 220, 440 and 660, against the falling ones of the sad tune.
void Dialogue::PlayHappyTune() {
    for (int n = 1; n <= 3; ++n)
        console_.SoundNote(220 * n, kNoteTicks);
}

void RunMorv5(platform::Machine& machine, const std::string& folder) {
    ChanceState chance; // started once per run of the program, never reseeded
    // Declared after chance because it keeps a reference to it; locals are destroyed in reverse
    // order, so the seed outlives the model.
    ChiefSim sim(chance);
    Console console(machine);
    ResultsFile results(folder);
    Dialogue dialogue(console, sim, results);
    dialogue.RunSessions();
}

} // namespace morv5
