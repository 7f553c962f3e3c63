/*
 * Gathers the problems of a record into a list and boils them down to one line for the editor.
 * Both checks start with the editors' grid bounds and then append the validator's findings; only
 * ForSaving adds the ball and star score rules.
 */
#include "levels/editors/EditorChecks.h"

#include <vector>

#include "levels/LevelValidator.h"
#include "levels/editors/EditorLayout.h"

namespace hp {

namespace {

// Three problems give the first one followed by "(and 2 more problems)"; two give "(and 1 more
// problem)".
std::string summarise(const std::vector<std::string>& problems) {
    if (problems.empty()) return {};
    std::string msg = problems.front();
    if (problems.size() > 1)
        msg += " (and " + std::to_string(problems.size() - 1) + " more problem" + (problems.size() > 2 ? "s" : "") + ")";
    return msg;
}

void checkGrid(const XMLLevel& level, std::vector<std::string>& problems) {
    using L = EditorLayout;
    if (level.Rows < L::minRows || level.Rows > L::maxRows)
        problems.push_back("Rows is " + std::to_string(level.Rows) + "; rows go from " + std::to_string(L::minRows) +
                           " to " + std::to_string(L::maxRows));
    if (level.Columns < L::minColumns || level.Columns > L::maxColumns)
        problems.push_back("Columns is " + std::to_string(level.Columns) + "; columns go from " +
                           std::to_string(L::minColumns) + " to " + std::to_string(L::maxColumns));
}

}  // namespace

std::string EditorChecks::ForSaving(const XMLLevel& level) {
    using L = EditorLayout;
    std::vector<std::string> problems;
    checkGrid(level, problems);
    if (level.TotalBalls < L::minBalls) problems.push_back("Balls must be at least " + std::to_string(L::minBalls));
    // Absent scores become an empty list, so they fail the size test, which also guards the
    // indexing after it.
    const std::vector<int> s = level.RatingScores.value_or(std::vector<int>{});
    if (s.size() != 3 || !(s[0] > 0 && s[0] <= s[1] && s[1] <= s[2]))
        problems.push_back("The star scores must rise: 0 < 1st <= 2nd <= 3rd");
    // Appended last, so the editor's own wording is the one shown when both find something.
    for (const std::string& p : LevelValidator::Validate(level)) problems.push_back(p);
    return summarise(problems);
}

std::string EditorChecks::ForStacking(const XMLLevel& pattern) {
    std::vector<std::string> problems;
    checkGrid(pattern, problems);
    for (const std::string& p : LevelValidator::ValidateField(pattern)) problems.push_back(p);
    return summarise(problems);
}

}  // namespace hp
