/*
 * Follows background reads by polling: Watch starts m_poll while files are being read, and each
 * tick Update asks for the current progress and rewrites or hides the label. Report uses the same
 * label for a cut file but starts m_hide, and while that runs Update leaves the words alone. Until
 * Attach is called nothing is shown.
 */
#include "ui/drop_status.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace {

constexpr int kPollMs = 100;

// The file's name as the desktop shows it.
QString FileName(const std::string& path) {
    return QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName();
}

}  // namespace

DropStatus::DropStatus() {
    m_poll.setInterval(kPollMs);
    QObject::connect(&m_poll, &QTimer::timeout, [this] { Update(); });
    m_hide.setSingleShot(true);
    QObject::connect(&m_hide, &QTimer::timeout, [this] {
        if (m_label) m_label->hide();
    });
}

void DropStatus::Attach(QWidget* window, const DroppedFiles* files) {
    m_window = window;
    m_files = files;
    auto* label = new QLabel(window);
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::ToolTipBase);
    label->setForegroundRole(QPalette::ToolTipText);
    label->setContentsMargins(4, 1, 4, 1);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    m_label = label;
}

void DropStatus::Watch() {
    if (!m_files) return;
    if (m_files->Busy()) {
        if (!m_poll.isActive()) m_poll.start();
        Update();
    } else if (m_label && !m_hide.isActive()) {
        m_label->hide();
    }
}

void DropStatus::Report(const DroppedFiles::Read& read) {
    if (read.result.tooLarge)
        Show(tr("%1 was cut: only its first GiB is read").arg(FileName(read.path)), kCutWordMs);
    // Show has started m_hide by now, so Watch does not take the word down.
    Watch();
}

QString DropStatus::Text() const {
    // Tests isHidden, not isVisible, so the text is reported even while the window itself is not
    // shown.
    return m_label && !m_label->isHidden() ? m_label->text() : QString();
}

void DropStatus::Update() {
    const DroppedFiles::Progress now = m_files ? m_files->Current() : DroppedFiles::Progress{};
    if (now.path.empty()) {
        m_poll.stop();
        // Forgetting the path lets the same file, dropped again later, start its delay afresh.
        m_readingPath.clear();
        if (m_label && !m_hide.isActive()) m_label->hide();
        return;
    }
    if (now.path != m_readingPath) {
        m_readingPath = now.path;
        m_reading.start();
    }
    if (m_reading.elapsed() < kShowAfterMs || m_hide.isActive()) return;
    const QString name = FileName(now.path);
    if (now.size > 0) {
        const auto percent =
            static_cast<int>(std::min<std::uint64_t>(100, now.read * 100 / now.size));
        Show(tr("Reading %1: %2%").arg(name).arg(percent));
    } else {
        // A size of 0 means the total is unknown, so the amount read is shown: 5242880 bytes shift
        // down to 5.
        Show(tr("Reading %1: %2 MB").arg(name).arg(now.read >> 20));
    }
}

void DropStatus::Show(const QString& text, int hideAfterMs) {
    if (!m_label || !m_window) return;
    m_label->setText(text);
    const int height = m_label->sizeHint().height();
    m_label->setGeometry(0, m_window->height() - height, m_window->width(), height);
    m_label->raise();
    m_label->show();
    if (hideAfterMs > 0) m_hide.start(hideAfterMs);
}
