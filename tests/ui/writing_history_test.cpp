// The writing answers as the history gets them: the kana's study item, what was recognised,
// right or wrong and the time taken, as writing answers; each passed on to the store after.
#include "ui/writing_history.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <vector>

namespace {

struct Sink : IAnswerSink {
    void Record(const StudyAnswer& answer) override { answers.push_back(answer); }
    std::vector<StudyAnswer> answers;
};

struct Also : IWritingAnswers {
    void Answered(const WritingAnswer& answer) override { answers.push_back(answer); }
    std::vector<WritingAnswer> answers;
};

TEST(WritingHistoryTest, RecordsEachAnswerAsAWritingAnswerOfItsKana) {
    struct Case {
        WritingAnswer answer;
        const char* kana;
        const char* given;
    };
    const Case cases[] = {
        {{U'か', true, U'か', 2300}, "か", "か"},
        {{U'ソ', false, U'ン', 900}, "ソ", "ン"},  // katakana, read as another kana
        {{U'ぬ', false, 0, -1}, "ぬ", ""},         // nothing recognised, time not known
        {{U'を', true, U'を', 0}, "を", "を"},
    };
    for (const Case& c : cases) {
        Sink sink;
        Also also;
        WritingHistory history(sink, &also);
        const std::int64_t before = QDateTime::currentMSecsSinceEpoch();
        history.Answered(c.answer);
        ASSERT_EQ(sink.answers.size(), 1u) << c.kana;
        const StudyAnswer& a = sink.answers[0];
        EXPECT_EQ(a.mode, StudyMode::Writing) << c.kana;
        EXPECT_EQ(a.kana, c.kana);
        EXPECT_EQ(a.given, c.given) << c.kana;
        EXPECT_EQ(a.right, c.answer.bRight) << c.kana;
        EXPECT_EQ(a.msTaken, c.answer.msTaken) << c.kana;
        EXPECT_GE(a.at, before) << c.kana;
        EXPECT_LE(a.at, QDateTime::currentMSecsSinceEpoch()) << c.kana;
        ASSERT_EQ(also.answers.size(), 1u) << c.kana;
        EXPECT_EQ(also.answers[0].kana, c.answer.kana);
        EXPECT_EQ(also.answers[0].bRight, c.answer.bRight);
    }
}

// A kana the history does not study (a small kana) is only passed on; with nothing to pass on
// to, the history alone gets it.
TEST(WritingHistoryTest, PassesOnWhatTheHistoryDoesNotStudy) {
    Sink sink;
    Also also;
    WritingHistory history(sink, &also);
    history.Answered({U'ゃ', true, U'ゃ', 500});
    EXPECT_TRUE(sink.answers.empty());
    ASSERT_EQ(also.answers.size(), 1u);
    EXPECT_EQ(also.answers[0].kana, U'ゃ');

    WritingHistory alone(sink, nullptr);
    alone.Answered({U'し', false, U'つ', 700});
    ASSERT_EQ(sink.answers.size(), 1u);
    EXPECT_EQ(sink.answers[0].kana, "し");
}

}  // namespace
