// On a Wayland desktop the window is a native Wayland client. Each test starts a headless Weston
// of its own (skipped, saying why, where Weston cannot start) and shows the window there: the
// program itself, and the window in this process, where a click on a kana plays it.
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>

#include "tests/ui/menu_test_support.h"
#include "tests/ui/ui_test_support.h"
#include "ui/sorone_dlg.h"

namespace {

// A headless Weston on a socket in a runtime folder of its own.
class Weston {
public:
    ~Weston() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished(5000);
    }
    // Starts it and waits for its socket; false (with why) when it does not come up.
    bool Start(std::string& why) {
        if (!runtime_.isValid()) {
            why = "no temporary folder";
            return false;
        }
        QFile::setPermissions(runtime_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("DISPLAY"));
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        // The compositor ends with the test process, also where the process ends without
        // stopping it (the window test's application stays connected until the very end).
        process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        process_.start(QStringLiteral("weston"),
                       {QStringLiteral("--backend=headless-backend.so"),
                        QStringLiteral("--socket=") + Socket(), QStringLiteral("--idle-time=0")});
        if (!process_.waitForStarted(5000)) {
            why = "weston did not start: " + process_.errorString().toStdString();
            return false;
        }
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(runtime_.filePath(Socket())) && t.elapsed() < 10000) {
            if (process_.state() == QProcess::NotRunning) break;
            QThread::msleep(20);
        }
        if (!QFileInfo::exists(runtime_.filePath(Socket()))) {
            process_.waitForFinished(1000);
            why = "weston made no socket: " + process_.readAll().left(400).toStdString();
            return false;
        }
        return true;
    }
    QString RuntimeDir() const { return runtime_.path(); }
    static QString Socket() { return QStringLiteral("sorone-test"); }

private:
    QTemporaryDir runtime_;
    QProcess process_;
};

TEST(WaylandProgramTest, TheProgramShowsItsWindowAsAWaylandClient) {
    Weston weston;
    std::string why;
    if (!weston.Start(why)) GTEST_SKIP() << why;

    // As on a Wayland desktop: no X11 display, no Qt platform chosen.
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), weston.RuntimeDir());
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), Weston::Socket());
    env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    QProcess sorone;
    sorone.setProcessEnvironment(env);
    sorone.setProcessChannelMode(QProcess::MergedChannels);
    sorone.start(QStringLiteral(SORONE_BINARY), {});
    ASSERT_TRUE(sorone.waitForStarted(5000));
    // The protocol log shows the window made a Wayland toplevel with the template's title.
    QByteArray log;
    const QByteArray titled = "xdg_toplevel@";
    QElapsedTimer t;
    t.start();
    auto shown = [&] { return log.contains(titled) && log.contains("set_title(\"sorone2005\")"); };
    while (!shown() && sorone.state() == QProcess::Running && t.elapsed() < 15000) {
        sorone.waitForReadyRead(200);
        log += sorone.readAll();
    }
    EXPECT_TRUE(shown()) << log.right(800).toStdString();
    EXPECT_EQ(sorone.state(), QProcess::Running) << "the program ended";
    sorone.kill();
    sorone.waitForFinished(5000);
}

class WaylandWindowTest : public UiTest {
public:
    // The Qt application of this process runs on the Weston: made before any fixture. The
    // compositor is left running until the process ends.
    static void SetUpTestSuite() {
        weston_ = new Weston;
        if (!weston_->Start(why_)) return;
        qputenv("XDG_RUNTIME_DIR", weston_->RuntimeDir().toUtf8());
        qputenv("WAYLAND_DISPLAY", Weston::Socket().toUtf8());
        qputenv("QT_QPA_PLATFORM", "wayland");
        qunsetenv("DISPLAY");
        EnsureApplication();
        started_ = true;
    }

protected:
    void SetUp() override {
        if (!started_) GTEST_SKIP() << why_;
        UiTest::SetUp();
    }
    QWidget* Item(UINT id) { return dlg_.GetDlgItem(static_cast<int>(id))->GetWidget(); }

    static inline Weston* weston_ = nullptr;
    static inline std::string why_;
    static inline bool started_ = false;
    CSoroneDlg dlg_;
};

TEST_F(WaylandWindowTest, AClickOnAKanaPlaysItAndARightClickOpensTheWindowMenu) {
    RunModal(dlg_, [&] {
        EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
        QWidget* window = dlg_.GetWidget();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QWidget* a = Item(IDC_KANA_A);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          a->mapTo(window, a->rect().center()));
        EXPECT_EQ(output_.played, std::vector<int>{0});
        const ShownMenu shown = CaptureMenu([&] { RightClick(Item(IDC_READ)); });
        EXPECT_TRUE(shown.opened);
        EXPECT_EQ(output_.played, std::vector<int>{0});
    });
}

}  // namespace
