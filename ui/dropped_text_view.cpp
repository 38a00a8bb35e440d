#include "ui/dropped_text_view.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextCursor>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "framework/on_screen.h"
#include "framework/wnd.h"
#include "platform/encoding.h"

namespace {

// How much of a file the panel holds at a time, around the character being voiced: a file may
// be up to a GiB, the panel shows a screenful.
constexpr std::ptrdiff_t kChunkBack = 16 * 1024;
constexpr std::ptrdiff_t kChunkSize = 64 * 1024;

QString FromCp932(std::string_view bytes) { return QString::fromStdString(Cp932ToUtf8(bytes)); }

}  // namespace

void DroppedTexts::Add(std::string path, std::ptrdiff_t nStart, std::ptrdiff_t nEnd) {
    if (nEnd > nStart) m_files.push_back({std::move(path), nStart, nEnd});
}

int DroppedTexts::At(std::ptrdiff_t nPos) const {
    for (std::size_t i = 0; i < m_files.size(); ++i)
        if (nPos >= m_files[i].nStart && nPos < m_files[i].nEnd) return static_cast<int>(i);
    return -1;
}

DroppedTextView::DroppedTextView() = default;

DroppedTextView::~DroppedTextView() {
    if (m_panel) delete m_panel.data();
}

QPlainTextEdit* DroppedTextView::Panel() const { return m_panel; }

void DroppedTextView::Attach(CWnd& window) {
    m_window = window.GetWidget();
    if (!m_window) return;
    m_title = m_window->windowTitle();
    if (m_panel) delete m_panel.data();
    // A tool window of the chart window's: it stays over it and goes with it.
    m_panel = new QPlainTextEdit(m_window);
    m_panel->setWindowFlags(Qt::Tool);
    m_panel->setObjectName(QStringLiteral("droppedText"));
    m_panel->setReadOnly(true);
    Rezoom();
    m_panel->setFocusPolicy(Qt::NoFocus);
    m_panel->setAttribute(Qt::WA_ShowWithoutActivating);
    m_nShown = -1;
}

void DroppedTextView::Rezoom() {
    if (m_panel && m_window) m_panel->setFont(m_window->font());
}

void DroppedTextView::Appended(const char* pszPath, const CString& strQueue,
                               std::ptrdiff_t nBefore) {
    m_files.Add(pszPath ? pszPath : "", nBefore,
                static_cast<std::ptrdiff_t>(strQueue.str().size()));
}

void DroppedTextView::Voicing(const CString& strQueue, std::ptrdiff_t nPos, int nWidth) {
    const int i = m_files.At(nPos);
    if (i < 0 || !m_window || !m_panel) {
        Hide();
        return;
    }
    const DroppedTexts::File& file = m_files[i];
    const std::string& queue = strQueue.str();
    if (i != m_nShown) {
        const QString name =
            QFileInfo(QFile::decodeName(QByteArray::fromStdString(file.path))).fileName();
        m_window->setWindowTitle(m_title + QStringLiteral(" - ") + name);
        m_panel->setWindowTitle(name);
        m_nShown = i;
        m_nChunkEnd = m_nChunk = 0;
    }
    if (nPos < m_nChunk || nPos + nWidth > m_nChunkEnd) Load(queue, file, nPos);
    // The character being voiced, selected; its offset in the panel's text is the length of
    // what comes before it there.
    const std::ptrdiff_t end = std::min<std::ptrdiff_t>(nPos + nWidth, m_nChunkEnd);
    const auto before = static_cast<int>(
        FromCp932(std::string_view(queue).substr(m_nChunk, nPos - m_nChunk)).size());
    const auto width =
        static_cast<int>(FromCp932(std::string_view(queue).substr(nPos, end - nPos)).size());
    QTextCursor cursor(m_panel->document());
    cursor.setPosition(before);
    cursor.setPosition(before + width, QTextCursor::KeepAnchor);
    m_panel->setTextCursor(cursor);
    m_panel->ensureCursorVisible();
    if (!m_panel->isVisible()) {
        // Beside the window, on its right (or its left where the screen has no room on the
        // right), as tall as it is; on the screen in any case.
        const QRect frame = m_window->frameGeometry();
        const QSize size(std::max(frame.width(), 240), m_window->height());
        m_panel->resize(size);
        const QRect area = m_window->screen() ? m_window->screen()->availableGeometry()
                                              : QRect(QPoint(0, 0), size);
        const QPoint top(frame.right() + 8, m_window->mapToGlobal(QPoint(0, 0)).y());
        const QPoint at = BesidePosition(frame, size, area).value_or(top);
        m_panel->move(OnScreenPosition(QRect(QPoint(at.x(), top.y()), size), area));
        m_panel->show();
    }
}

void DroppedTextView::Load(const std::string& queue, const DroppedTexts::File& file,
                           std::ptrdiff_t nPos) {
    // From the start of nPos's line (LF is never part of a double-byte CP932 character), or
    // nPos itself when the line started too far back; to the end of a line, or of the file.
    std::ptrdiff_t start = nPos;
    const std::ptrdiff_t floor = std::max(file.nStart, nPos - kChunkBack);
    while (start > floor && queue[static_cast<std::size_t>(start - 1)] != '\n') --start;
    if (start > file.nStart && queue[static_cast<std::size_t>(start - 1)] != '\n') start = nPos;
    std::ptrdiff_t end = std::min(file.nEnd, start + kChunkSize);
    if (end < file.nEnd) {
        const std::ptrdiff_t lineEnd =
            static_cast<std::ptrdiff_t>(queue.rfind('\n', static_cast<std::size_t>(end - 1)));
        if (lineEnd > nPos) end = lineEnd + 1;
    }
    m_nChunk = start;
    m_nChunkEnd = end;
    m_panel->setPlainText(FromCp932(std::string_view(queue).substr(start, end - start)));
}

void DroppedTextView::EndReading() {
    m_files.Clear();
    Hide();
}

void DroppedTextView::Hide() {
    if (m_nShown < 0) return;
    m_nShown = -1;
    if (m_window) m_window->setWindowTitle(m_title);
    if (m_panel) m_panel->hide();
}
