#pragma once
// The file the settings are kept in, checked before QSettings opens it.
//
// QSettings opens its file for reading when it is made and replaces it when it saves. Only a
// regular file (or a link to one) may be read and replaced: a FIFO there would block the read for
// good, and saving over a device node, a folder, a socket or a link that leads to one of them
// would destroy it. Anything else at that path is left alone: the settings start from their
// defaults and what is changed lasts until the program ends, in a private file that is removed
// with this object, and one line on stderr says so (once per process and path).

#include <QString>
#include <QTemporaryDir>
#include <memory>

class SettingsFile {
public:
    enum class Kind {
        Missing,  // nothing at the path: QSettings creates a regular file there
        Regular,  // a regular file, or a link that leads to one
        Other,    // anything else: a FIFO, a device, a folder, a socket, a dangling link
    };

    // What is at path now.
    static Kind KindAt(const QString& path);

    // The file of the user's settings that QSettings(organisation, application) names
    // (QSettings::setPath honoured), worked out without opening it or the organisation's file.
    static QString UserPath(const QString& organisation, const QString& application);

    explicit SettingsFile(const QString& path);
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // Whether the settings are kept at the path given.
    bool Kept() const { return m_private == nullptr; }
    // The file to give QSettings: the path given when it is kept, else the private file.
    const QString& Path() const { return m_path; }

private:
    std::unique_ptr<QTemporaryDir> m_private;
    QString m_path;
};
