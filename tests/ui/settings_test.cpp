#include "ui/settings.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <limits>

#include "ui/zoom.h"

namespace {

class SettingsTest : public testing::Test {
protected:
    QString Path() const { return dir_.filePath(QStringLiteral("sorone.conf")); }
    QTemporaryDir dir_;
};

TEST_F(SettingsTest, ZoomStartsAtTheTemplatesSizeAndIsKept) {
    EXPECT_EQ(SoroneSettings(Path()).Get(setting::kZoom), 100);
    SoroneSettings(Path()).Set(setting::kZoom, 250);
    EXPECT_EQ(SoroneSettings(Path()).Get(setting::kZoom), 250);
}

// The zoom steps from the ends of int, where the distance to a step does not fit an int.
TEST(ZoomSteps, FromTheEndsOfInt) {
    EXPECT_EQ(NearestZoomStep(std::numeric_limits<int>::min()), 100);
    EXPECT_EQ(NearestZoomStep(std::numeric_limits<int>::max()), 300);
    EXPECT_EQ(ZoomIn(std::numeric_limits<int>::min()), 125);
    EXPECT_EQ(ZoomOut(std::numeric_limits<int>::max()), 250);
}

TEST_F(SettingsTest, NaturalVoicingStartsOffAndIsKept) {
    EXPECT_FALSE(SoroneSettings(Path()).Get(setting::kNaturalVoicing));
    SoroneSettings(Path()).Set(setting::kNaturalVoicing, true);
    EXPECT_TRUE(SoroneSettings(Path()).Get(setting::kNaturalVoicing));
    SoroneSettings(Path()).Set(setting::kNaturalVoicing, false);
    EXPECT_FALSE(SoroneSettings(Path()).Get(setting::kNaturalVoicing));
}

// A hand-edited value that is neither true nor false reads as the default, off.
TEST_F(SettingsTest, NaturalVoicingOtherThanTrueOrFalseIsOff) {
    for (const char* stored : {"yes", "1", "", "TRUE "}) {
        {
            QSettings raw(Path(), QSettings::IniFormat);
            raw.setValue(QStringLiteral("reading/natural"), QString::fromLatin1(stored));
        }
        EXPECT_FALSE(SoroneSettings(Path()).Get(setting::kNaturalVoicing)) << stored;
    }
}

TEST_F(SettingsTest, QuizMissesAndBestStartAtNoneAndAreKept) {
    std::array<int, QUIZ_CLIP_COUNT> none{};
    EXPECT_EQ(SoroneSettings(Path()).Get(setting::kQuizMisses), none);
    EXPECT_EQ(SoroneSettings(Path()).Get(setting::kQuizBest), 0);
    std::array<int, QUIZ_CLIP_COUNT> misses{};
    misses[0] = 1;
    misses[16] = QUIZ_MAX_MISSES;
    misses[47] = 4;
    SoroneSettings(Path()).Set(setting::kQuizMisses, misses);
    SoroneSettings(Path()).Set(setting::kQuizBest, 17);
    EXPECT_EQ(SoroneSettings(Path()).Get(setting::kQuizMisses), misses);
    EXPECT_EQ(SoroneSettings(Path()).Get(setting::kQuizBest), 17);
}

// Hand-edited or damaged values: a list of the wrong length is all default, a bad entry is 0;
// a best outside 0 to 20 is 0.
TEST_F(SettingsTest, DamagedQuizValuesReadAsTheDefault) {
    QString full;
    for (int k = 0; k < QUIZ_CLIP_COUNT; ++k) full += QStringLiteral("2 ");
    const struct {
        QString misses;
        int first, second;  // the misses read for clips 0 and 1
    } cases[] = {
        {full, 2, 2},
        {QStringLiteral("x ") + full.mid(2), 0, 2},
        {QStringLiteral("-1 99 ") + full.mid(4), 0, 0},
        {full + QStringLiteral("2"), 0, 0},  // one too many
        {full.mid(2), 0, 0},                 // one too few
        {QString(), 0, 0},
    };
    for (const auto& c : cases) {
        {
            QSettings raw(Path(), QSettings::IniFormat);
            raw.setValue(QStringLiteral("quiz/misses"), c.misses);
        }
        const auto misses = SoroneSettings(Path()).Get(setting::kQuizMisses);
        EXPECT_EQ(misses[0], c.first) << c.misses.toStdString();
        EXPECT_EQ(misses[1], c.second) << c.misses.toStdString();
    }
    for (const char* stored : {"21", "-1", "top", ""}) {
        {
            QSettings raw(Path(), QSettings::IniFormat);
            raw.setValue(QStringLiteral("quiz/best"), QString::fromLatin1(stored));
        }
        EXPECT_EQ(SoroneSettings(Path()).Get(setting::kQuizBest), 0) << stored;
    }
}

// Lighting the chart is on unless it was turned off; a damaged value reads as on.
TEST_F(SettingsTest, LightChartStartsOnAndIsKept) {
    EXPECT_TRUE(SoroneSettings(Path()).Get(setting::kLightChart));
    SoroneSettings(Path()).Set(setting::kLightChart, false);
    EXPECT_FALSE(SoroneSettings(Path()).Get(setting::kLightChart));
    for (const char* stored : {"no", "0", "", "false "}) {
        {
            QSettings raw(Path(), QSettings::IniFormat);
            raw.setValue(QStringLiteral("reading/light_chart"), QString::fromLatin1(stored));
        }
        EXPECT_TRUE(SoroneSettings(Path()).Get(setting::kLightChart)) << stored;
    }
}

// The chart's label views: each starts off, is kept on its own key, and reads a value other
// than true or false as off.
TEST_F(SettingsTest, ChartLabelViewsStartOffAndAreKeptApart) {
    const Setting<bool>* views[] = {&setting::kKatakanaView, &setting::kRomaji};
    for (const Setting<bool>* v : views) {
        SCOPED_TRACE(v->key);
        QSettings(Path(), QSettings::IniFormat).clear();
        EXPECT_FALSE(SoroneSettings(Path()).Get(*v));
        SoroneSettings settings(Path());
        settings.Set(*v, true);
        EXPECT_TRUE(SoroneSettings(Path()).Get(*v));
        for (const Setting<bool>* other : views) {
            if (other != v) {
                EXPECT_FALSE(SoroneSettings(Path()).Get(*other));
            }
        }
        QSettings(Path(), QSettings::IniFormat).setValue(QLatin1String(v->key), "on");
        EXPECT_FALSE(SoroneSettings(Path()).Get(*v));
    }
}

// What is written is brought into the setting's range first: a zoom between steps is kept as
// the nearest step, a score or a count outside its range as its nearest end.
TEST_F(SettingsTest, ValuesWrittenAreBroughtIntoRange) {
    SoroneSettings(Path()).Set(setting::kZoom, 180);
    EXPECT_EQ(QSettings(Path(), QSettings::IniFormat).value("window/zoom").toInt(), 175);
    SoroneSettings(Path()).Set(setting::kQuizBest, QUIZ_ROUND_LENGTH + 5);
    EXPECT_EQ(SoroneSettings(Path()).Get(setting::kQuizBest), QUIZ_ROUND_LENGTH);
    SoroneSettings(Path()).Set(setting::kQuizNaturalBest, -3);
    EXPECT_EQ(SoroneSettings(Path()).Get(setting::kQuizNaturalBest), 0);
    IntList<QUIZ_CLIP_COUNT> misses{};
    misses[3] = QUIZ_MAX_MISSES + 1;
    misses[4] = -1;
    SoroneSettings(Path()).Set(setting::kQuizMisses, misses);
    const auto read = SoroneSettings(Path()).Get(setting::kQuizMisses);
    EXPECT_EQ(read[3], QUIZ_MAX_MISSES);
    EXPECT_EQ(read[4], 0);
}

struct StoredZoom {
    const char* stored;
    int read;
};

class StoredZoomTest : public SettingsTest, public testing::WithParamInterface<StoredZoom> {};

// A hand-edited or damaged value reads as the nearest step, or as the default.
TEST_P(StoredZoomTest, ReadsAsAStep) {
    {
        QSettings raw(Path(), QSettings::IniFormat);
        raw.setValue(QStringLiteral("window/zoom"), QString::fromLatin1(GetParam().stored));
    }
    EXPECT_EQ(SoroneSettings(Path()).Get(setting::kZoom), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredZoomTest,
                         testing::Values(StoredZoom{"175", 175}, StoredZoom{"180", 175},
                                         StoredZoom{"5000", 300}, StoredZoom{"-7", 100},
                                         StoredZoom{"big", 100}, StoredZoom{"", 100},
                                         StoredZoom{"-2147483648", 100},
                                         StoredZoom{"2147483647", 300}, StoredZoom{"137", 125},
                                         StoredZoom{"138", 150}),
                         [](const testing::TestParamInfo<StoredZoom>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST(ZoomStepsTest, RunFromTheTemplatesSizeToThreeTimesIt) {
    ASSERT_FALSE(ZoomSteps().empty());
    EXPECT_EQ(ZoomSteps().front(), kZoomDefault);
    EXPECT_EQ(ZoomSteps().back(), 300);
    for (std::size_t i = 1; i < ZoomSteps().size(); ++i)
        EXPECT_LT(ZoomSteps()[i - 1], ZoomSteps()[i]);
}

TEST(ZoomStepsTest, InAndOutMoveOneStepAndStopAtTheEnds) {
    int z = kZoomDefault;
    std::vector<int> up;
    for (std::size_t i = 0; i <= ZoomSteps().size(); ++i) up.push_back(z = ZoomIn(z));
    EXPECT_EQ(up, (std::vector<int>{125, 150, 175, 200, 250, 300, 300, 300}));
    std::vector<int> down;
    for (std::size_t i = 0; i <= ZoomSteps().size(); ++i) down.push_back(z = ZoomOut(z));
    EXPECT_EQ(down, (std::vector<int>{250, 200, 175, 150, 125, 100, 100, 100}));
    EXPECT_EQ(ZoomIn(110), 125);
    EXPECT_EQ(ZoomOut(140), 125);
}

}  // namespace
