/*
 * Keeps one in-memory record for the whole run and writes the decisions file from it. Decisions
 * are stored as the difference between the village state and inForce, so inForce has to be moved
 * up to the current state after each year. Starting or resuming a record comes first, because both
 * set inForce. Noting comes before the year's step and recording after it, since by then the state
 * has moved on.
 */
#include "kesu/game/decisions_record.h"

#include "kesu/files/file_io.h"
#include "kesu/files/saved_game_file.h"
#include "kesu/game/game_name.h"
#include "kesu/model/village.h"
#include "kesu/files/decisions_file.h"

namespace kesu {

namespace {

struct Record {
    kesu::DecisionsFile file;
    VillageState inForce; // the state the next decisions are typed over
    kesu::PlanEntry noted;
};

Record& record() {
    static Record r;
    return r;
}

std::string PlayerDecisionsFile() {
    return GameFileName(playerName, ".plan.json");
}

// Failures are left: the file is only ever a copy of what memory holds.
void WriteRecord() {
    replaceFile(PlayerDecisionsFile(), kesu::decisionsFileText(record().file));
}

} // namespace

void StartDecisionsRecord(const std::vector<TimeOfDay>& seedings, Real fertilizerDivisor) {
    Record& r = record();
    r.file = {};
    if (!seedings.empty()) r.file.clock = seedings.front();
    // The second time is kept only where it differs from the first; otherwise temperatureClock
    // stays unset.
    if (seedings.size() > 1 && seedings[1] != seedings[0]) r.file.temperatureClock = seedings[1];
    r.file.fertilizerDivisor = fertilizerDivisor;
    r.inForce = currentVillage();
    WriteRecord();
}

void NoteYearDecisions() {
    record().noted = kesu::changedDecisions(record().inForce, currentVillage());
}

void RecordYearDecisions() {
    Record& r = record();
    // The year that was run is the one before the state's year now.
    const auto index = static_cast<std::size_t>(std::max(currentVillage().year - 2, 0));
    // With the state now at year 5, year 4 was run and belongs at index 3: the plan is cut or
    // padded to three entries and the noted one becomes the fourth.
    r.file.plan.resize(index);
    r.file.plan.push_back(std::move(r.noted));
    r.noted.clear();
    r.inForce = currentVillage();
    WriteRecord();
}

void RecordSave() {
    Record& r = record();
    const VillageState& s = currentVillage();
    // The check is taken over the saved game's text, so that a resume can compare it with the
    // bytes it finds on disk.
    r.file.lastSave = kesu::LastSave{s.year, kesu::changedDecisions(r.inForce, s),
                                    kesu::bytesCheck(savedGameText(s)), r.file.resumes.size()};
    WriteRecord();
}

bool ResumeDecisionsRecord(std::uint32_t randomSeed, Real fertilizerDivisor) {
    Record& r = record();
    const VillageState& s = currentVillage();
    std::string saved;
    readWholeFile(GameFileName(playerName, ".spl"), saved);
    std::string text, error;
    std::optional<kesu::DecisionsFile> file;
    if (readWholeFile(PlayerDecisionsFile(), text, kesu::kDecisionsFileLimit).ok())
        file = kesu::parseDecisionsFile(text, error);
    // Computed before saved is moved into the resume entry below; lastSave needs it afterwards.
    const std::string check = kesu::bytesCheck(saved);
    const auto years = static_cast<std::size_t>(std::max(s.year - 1, 0));
    // Only the file that recorded this very saved game can vouch for its years.
    const bool vouches = file && file->lastSave && file->lastSave->year == s.year &&
                         file->lastSave->check == check && file->plan.size() >= years;
    if (vouches) {
        r.file = std::move(*file);
    } else {
        r.file = {};
    }
    // A game resumed at year 5 keeps four entries. Later years are dropped, and a record begun
    // anew is padded with empty entries so that the next year still lands at its own index.
    r.file.plan.resize(years);
    r.file.resumes.push_back({s.year, randomSeed, fertilizerDivisor, std::move(saved)});
    r.file.lastSave = kesu::LastSave{s.year, {}, check, r.file.resumes.size()};
    r.inForce = s;
    r.noted.clear();
    WriteRecord();
    return !vouches;
}

} // namespace kesu
