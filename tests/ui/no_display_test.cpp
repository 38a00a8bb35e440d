// Started without any display, sorone prints one line saying so and ends with status 1.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace {

struct NoDisplayCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> env;
    const char* says;  // part of the line
};

class NoDisplayTest : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, PrintsOneLineAndEndsWithStatusOne) {
    QProcessEnvironment env;  // nothing from this process: no display, no Qt platform
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    for (const auto& [key, value] : GetParam().env)
        env.insert(QString::fromUtf8(key), QString::fromUtf8(value));
    QProcess sorone;
    sorone.setProcessEnvironment(env);
    sorone.start(QStringLiteral(SORONE_BINARY), {});
    ASSERT_TRUE(sorone.waitForFinished(20000));
    EXPECT_EQ(sorone.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sorone.exitCode(), 1);
    EXPECT_TRUE(sorone.readAllStandardOutput().isEmpty());
    const QString err = QString::fromUtf8(sorone.readAllStandardError());
    EXPECT_EQ(err.count(u'\n'), 1) << err.toStdString();
    EXPECT_TRUE(err.endsWith(u'\n'));
    EXPECT_TRUE(err.contains(QString::fromUtf8(GetParam().says))) << err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Environments, NoDisplayTest,
    testing::Values(
        NoDisplayCase{"Nothing", {}, "no display"},
        NoDisplayCase{"NothingInJapanese", {{"LANG", "ja_JP.UTF-8"}}, "ディスプレイがありません"},
        NoDisplayCase{"AnX11DisplayThatDoesNotAnswer", {{"DISPLAY", ":9731"}}, "no display"},
        NoDisplayCase{"X11ChosenWithoutADisplay", {{"QT_QPA_PLATFORM", "xcb"}}, "no display"},
        NoDisplayCase{"AWaylandSocketThatIsNotThere",
                      {{"WAYLAND_DISPLAY", "wayland-missing"}, {"XDG_RUNTIME_DIR", "/tmp"}},
                      "no display"},
        NoDisplayCase{
            "WaylandWithoutARuntimeFolder", {{"WAYLAND_DISPLAY", "wayland-0"}}, "no display"}),
    [](const testing::TestParamInfo<NoDisplayCase>& info) { return std::string(info.param.name); });

// A QT_SCALE_FACTOR that Qt cannot paint at (a negative one crashes it) is ignored with one line,
// and the window starts.
TEST(ScaleFactorAtStart, AnUnusableFactorIsIgnoredWithOneLine) {
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("-1"));
    QProcess sorone;
    sorone.setProcessEnvironment(env);
    sorone.start(QStringLiteral(SORONE_BINARY), {});
    ASSERT_TRUE(sorone.waitForStarted(20000));
    QString err;
    for (int wait = 0; wait < 200 && !err.contains(u'\n'); ++wait) {
        sorone.waitForReadyRead(100);
        err += QString::fromUtf8(sorone.readAllStandardError());
    }
    // The window is up: the program has not ended.
    EXPECT_EQ(QProcess::Running, sorone.state());
    sorone.kill();
    sorone.waitForFinished(20000);
    EXPECT_TRUE(err.contains(QStringLiteral("QT_SCALE_FACTOR=-1 is not a number above zero")))
        << err.toStdString();
}

}  // namespace
