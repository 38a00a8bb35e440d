#include "ui/settings_file.h"

#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QUuid>
#include <cstdio>

namespace {

// Says once per process and path that the settings there are not used.
void ReportNotKept(const QString& path) {
    static QMutex mutex;
    static QSet<QString> reported;
    const QMutexLocker lock(&mutex);
    if (reported.contains(path)) return;
    reported.insert(path);
    std::fprintf(stderr,
                 "sorone: %s is not a regular file: the settings start from their defaults and "
                 "are not saved\n",
                 QFile::encodeName(path).constData());
    std::fflush(stderr);
}

}  // namespace

SettingsFile::Kind SettingsFile::KindAt(const QString& path) {
    const QFileInfo info(path);
    // QFileInfo follows links: isFile() holds for a regular file or a link that leads to one,
    // never for a FIFO, a device or a socket.
    if (info.isFile()) return Kind::Regular;
    if (!info.exists() && !info.isSymLink()) return Kind::Missing;
    return Kind::Other;
}

QString SettingsFile::UserPath(const QString& organisation, const QString& application) {
    // QSettings reads every file it names when it is made; names that nothing has used make
    // it name the folder of the user's settings while it finds no file to read.
    const QString unused =
        QStringLiteral("sorone-probe-") + QUuid::createUuid().toString(QUuid::Id128);
    const QString probe =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, unused, unused).fileName();
    const QString tail = unused + u'/' + unused + QStringLiteral(".conf");
    const QString folder =
        probe.endsWith(tail)
            ? probe.chopped(tail.size())
            : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/';
    return folder + organisation + u'/' + application + QStringLiteral(".conf");
}

SettingsFile::SettingsFile(const QString& path) : m_path(path) {
    if (KindAt(path) != Kind::Other) return;
    ReportNotKept(path);
    m_private = std::make_unique<QTemporaryDir>();
    m_path =
        m_private->isValid() ? m_private->filePath(QStringLiteral("settings.conf")) : QString();
}
