/*
 * Converts study modes to and from their stored names, and timestamps to local day numbers.
 */
#include "study/study_answer.h"

#include <ctime>

std::string_view StudyModeName(StudyMode mode) {
    switch (mode) {
        case StudyMode::Listening:
            return "listening";
        case StudyMode::Reading:
            return "reading";
        case StudyMode::Writing:
            return "writing";
    }
    return {};
}

bool StudyModeFromName(std::string_view name, StudyMode& mode) {
    for (StudyMode m : {StudyMode::Listening, StudyMode::Reading, StudyMode::Writing})
        if (StudyModeName(m) == name) {
            mode = m;
            return true;
        }
    return false;
}

int LocalStudyDay(std::int64_t at) {
    const std::time_t seconds = static_cast<std::time_t>(at / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::int64_t shifted = static_cast<std::int64_t>(seconds) + local.tm_gmtoff;
    // Division truncates toward zero, so negative times are shifted first to round down: -1 second
    // gives day -1, not 0. With an offset of +3600, 23:30 UTC on day 0 counts as day 1.
    return static_cast<int>((shifted >= 0 ? shifted : shifted - 86399) / 86400);
}
