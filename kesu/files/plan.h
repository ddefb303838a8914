#pragma once
// A plan for kesu-sim: for each year, the decisions a player would type into
// the planning dialogues, stored as the dialogues store them.
#include "kesu/model/decisions.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesu {

std::optional<Decision> decisionNamed(std::string_view key);

struct PlannedValue {
    Decision decision;
    Real value; // the nearest 6-byte real of the number's decimal text
};

using PlanEntry = std::vector<PlannedValue>;
using Plan = std::vector<PlanEntry>;

// Reads a plan from JSON text; on failure `error` says what is wrong.
std::optional<Plan> parsePlan(std::string_view json, std::string& error);
std::optional<Plan> readPlan(const std::filesystem::path& file, std::string& error);

// Stores the entry's decisions as the dialogues do. Limits are not applied.
void applyPlanEntry(VillageState& s, const PlanEntry& entry);

} // namespace kesu
