#pragma once
// The analytics service of the game, kept on the device: every event, user
// property and screen report becomes one JSON line appended to
// "analytics.jsonl" in the data folder (kept open for the run, each line
// appended as it comes) and one line of the log. Nothing goes
// over the network. A line that cannot be written is logged once and
// dropped; the game never waits for or fails on analytics.
//
//   {"t":"event","name":"level_finish_state","params":[["level_finished","3"],...]}
//   {"t":"user_property","name":"current_level","value":"3"}
//   {"t":"screen","name":"Game Screen","class":"GameUI"}
//
// Event parameters keep their order and may repeat a key, as the level
// flow's "level_finished" does. A parameter of the integer kind (LogTypedEvent)
// is written as a JSON number, every other one as a JSON string.
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace hp {

class Analytics {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;
    // Parameters of which some are integers.
    using TypedParams = std::vector<std::pair<std::string, std::variant<std::string, long long>>>;

    static void LogEvent(const std::string& name, const Params& params = {});
    static void LogTypedEvent(const std::string& name, const TypedParams& params);
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetCurrentScreen(const std::string& screen, const std::string& className);

    // The file the lines go to: "analytics.jsonl" in the data folder, unless
    // set (empty: back to the data folder's).
    static void SetFileForTesting(const std::string& path);
    static std::string FilePath();

    // The line written for each kind (no trailing newline).
    static std::string EventLine(const std::string& name, const Params& params);
    static std::string TypedEventLine(const std::string& name, const TypedParams& params);
    static std::string UserPropertyLine(const std::string& name, const std::string& value);
    static std::string ScreenLine(const std::string& screen, const std::string& className);
    // A JSON string literal of `s` (quotes included).
    static std::string Quote(const std::string& s);

private:
    static void Append(const std::string& line);
};

}  // namespace hp
