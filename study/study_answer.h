#pragma once
// One answer a learner gave to a kana, in any of the ways the program asks (hearing it, reading
// it, writing it), and where answers go. Every mode's answers count into the same history and
// the same schedule: a kana practised by writing is due later in the reading drill too.
//
//   sink.Record({.at = now, .mode = StudyMode::Writing, .kana = "か", .given = "...",
//                .right = true, .msTaken = 2300});

#include <cstdint>
#include <string>
#include <string_view>

enum class StudyMode { Listening, Reading, Writing };

// The mode's name in the history: "listening", "reading", "writing".
std::string_view StudyModeName(StudyMode mode);
// The mode named name; false when it names none.
bool StudyModeFromName(std::string_view name, StudyMode& mode);

struct StudyAnswer {
    std::int64_t at = 0;  // when it was given: milliseconds since 1970 (UTC)
    StudyMode mode = StudyMode::Reading;
    std::string kana;   // the kana asked, as a study item's key (study/study_item.h)
    std::string given;  // what was answered: the romaji typed, the kana clicked, ...
    bool right = false;
    int msTaken = -1;  // from the question to the answer; -1 when not known
};

// The local calendar day of a time (milliseconds since 1970, UTC), counted in days since
// 1970-01-01 in the machine's time zone: the day a schedule counts in.
int LocalStudyDay(std::int64_t at);

class IAnswerSink {
public:
    virtual ~IAnswerSink() = default;
    // Keeps answer; returns at once (a sink that writes does so off the caller's thread).
    virtual void Record(const StudyAnswer& answer) = 0;
};
