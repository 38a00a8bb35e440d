#include "ui/settings_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "ui/settings.h"

namespace {

mode_t TypeAt(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & S_IFMT;
}

std::string Bytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

class SettingsFileTest : public testing::Test {
protected:
    QString At(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir_;
};

// Whatever is at the path, making the settings returns: a FIFO is never opened. If it were,
// the open is released by opening the FIFO's other end, so that the test fails instead of
// hanging.
bool MakeAndChangeSettings(const QString& path, const QString& fifo) {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread worker([&] {
        SoroneSettings(path).Set(setting::kZoom, 250);
        done.set_value();
    });
    const bool returned = finished.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!returned && !fifo.isEmpty()) {
        const int fd = ::open(Bytes(fifo).c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    worker.join();
    return returned;
}

// Anything but a regular file at the settings' path is left as it was and not read; the
// settings are the defaults and what is set is not saved there.
TEST_F(SettingsFileTest, AnythingButARegularFileIsLeftAlone) {
    const QString fifo = At("fifo");
    ASSERT_EQ(0, ::mkfifo(Bytes(fifo).c_str(), 0600));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder")));
    ASSERT_TRUE(QFile::link(fifo, At("link-to-fifo")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), At("link-to-device")));
    ASSERT_TRUE(QFile::link(At("folder"), At("link-to-folder")));
    ASSERT_TRUE(QFile::link(At("nothing"), At("dangling-link")));
    const struct {
        const char* name;
        mode_t type;  // what is at the path, before and after
    } cases[] = {
        {"fifo", S_IFIFO},           {"folder", S_IFDIR},         {"link-to-fifo", S_IFLNK},
        {"link-to-device", S_IFLNK}, {"link-to-folder", S_IFLNK}, {"dangling-link", S_IFLNK},
    };
    for (const auto& c : cases) {
        const QString path = At(c.name);
        EXPECT_EQ(SettingsFile::Kind::Other, SettingsFile::KindAt(path)) << c.name;
        ASSERT_TRUE(MakeAndChangeSettings(path, fifo)) << c.name << ": opened";
        EXPECT_EQ(c.type, TypeAt(path)) << c.name;
        EXPECT_EQ(100, SoroneSettings(path).Get(setting::kZoom)) << c.name << ": saved";
    }
    EXPECT_EQ(S_IFCHR, TypeAt(QStringLiteral("/dev/null")));
    EXPECT_EQ(S_IFIFO, TypeAt(fifo));
    EXPECT_FALSE(QFileInfo::exists(At("nothing")));
    EXPECT_TRUE(QDir(At("folder")).isEmpty());
}

// A link to a regular file is followed: the settings are read from and saved into its target,
// and the link stays a link.
TEST_F(SettingsFileTest, ALinkToARegularFileIsFollowed) {
    const QString target = At("real.conf");
    const QString link = At("sorone.conf");
    {
        QSettings raw(target, QSettings::IniFormat);
        raw.setValue(QStringLiteral("window/zoom"), 150);
    }
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(SettingsFile::Kind::Regular, SettingsFile::KindAt(link));
    EXPECT_EQ(150, SoroneSettings(link).Get(setting::kZoom));
    SoroneSettings(link).Set(setting::kZoom, 200);
    EXPECT_EQ(S_IFLNK, TypeAt(link));
    // The target's bytes, not a QSettings of it: Qt keeps the file it read first in a cache and
    // reads it again only when its size or time changed, and a write of the same size within
    // the file system's time step changes neither.
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("zoom=200"));
}

// Nothing at the path: the settings file is made there.
TEST_F(SettingsFileTest, AMissingFileIsCreated) {
    const QString path = At("sub/sorone.conf");
    EXPECT_EQ(SettingsFile::Kind::Missing, SettingsFile::KindAt(path));
    SoroneSettings(path).Set(setting::kZoom, 175);
    EXPECT_EQ(S_IFREG, TypeAt(path));
    EXPECT_EQ(175, SoroneSettings(path).Get(setting::kZoom));
}

// One line on stderr says the settings are not saved, once however often they are made.
TEST_F(SettingsFileTest, OneLineSaysTheSettingsAreNotSaved) {
    const QString path = At("folder-once");
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder-once")));
    testing::internal::CaptureStderr();
    SoroneSettings(path).Set(setting::kZoom, 125);
    SoroneSettings(path).Set(setting::kZoom, 125);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << err;
    EXPECT_NE(std::string::npos, err.find(Bytes(path))) << err;
    EXPECT_NE(std::string::npos, err.find("not saved")) << err;
}

// The user's file is the one QSettings names for the organisation and application, with the
// folder that QSettings::setPath gave.
TEST_F(SettingsFileTest, UserPathIsTheFileQSettingsNames) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    const QString expected =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "sorone", "sorone").fileName();
    EXPECT_EQ(expected, SettingsFile::UserPath(QStringLiteral("sorone"), QStringLiteral("sorone")));
    EXPECT_EQ(dir_.filePath(QStringLiteral("sorone/sorone.conf")), expected);
    // Working it out leaves nothing behind.
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

}  // namespace
