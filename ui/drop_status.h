#pragma once
// A status line at the foot of the window for the dropped files: while a long file is read in
// the background (DroppedFiles), how far it has come; after a file was cut at the limit of what
// is read of one file, a word saying so. Hidden otherwise. It lies over the foot of the window
// for as long as it shows, and goes away by itself.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "ui/dropped_files.h"

class QLabel;
class QWidget;

class DropStatus {
    Q_DECLARE_TR_FUNCTIONS(DropStatus)

public:
    // How long a read goes on before its progress shows, and how long a word on a cut file
    // stays.
    static constexpr int kShowAfterMs = 300;
    static constexpr int kCutWordMs = 8000;

    DropStatus();
    DropStatus(const DropStatus&) = delete;
    DropStatus& operator=(const DropStatus&) = delete;

    void Attach(QWidget* window, const DroppedFiles* files);
    // A file was added or the reads were cancelled: follows the read now under way, if any.
    void Watch();
    // A file was read: a word when it was cut.
    void Report(const DroppedFiles::Read& read);

    // The line shown; empty when none shows.
    QString Text() const;

private:
    void Update();
    // Shows text; with hideAfterMs, for that long, and progress does not replace it meanwhile.
    void Show(const QString& text, int hideAfterMs = 0);

    QPointer<QWidget> m_window;
    QPointer<QLabel> m_label;
    const DroppedFiles* m_files = nullptr;
    QTimer m_poll;
    QTimer m_hide;
    QElapsedTimer m_reading;  // since the read under way began
    std::string m_readingPath;
};
