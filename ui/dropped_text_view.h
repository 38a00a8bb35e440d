#pragma once
// What a dropped file says, shown while it is read: a small panel beside the window holds the
// text of the file being read with the character being voiced selected, and the window's title
// names the file ("sorone2005 - letter.txt"). When the reading moves past the dropped files (or
// ends, or a read-aloud replaces the queue) the panel hides and the title is the window's own
// again.
//
// The window tells it where each file's text went in its queue (Appended) and which queue bytes
// are being voiced (Voicing); DroppedTexts alone, without widgets, keeps which file holds which
// bytes of the queue.
//
//   m_dropped.Attach(*this);                         // in OnInitDialog
//   m_dropped.Appended(path, m_strQueue, nBefore);  // after a file's text joined the queue
//   m_dropped.Voicing(m_strQueue, nPos, nWidth);     // before each clip
//   m_dropped.EndReading();                          // the queue was emptied or replaced

#include <QPointer>
#include <QString>
#include <cstddef>
#include <string>
#include <vector>

#include "framework/cstring.h"

class CWnd;
class QPlainTextEdit;
class QWidget;

// The dropped files' parts of a reader's queue.
class DroppedTexts {
public:
    struct File {
        std::string path;       // as the desktop gave it
        std::ptrdiff_t nStart;  // its text's first byte in the queue
        std::ptrdiff_t nEnd;    // one past its last
    };
    // A file whose text took the queue's bytes [nStart, nEnd); an empty one is not kept.
    void Add(std::string path, std::ptrdiff_t nStart, std::ptrdiff_t nEnd);
    // The index of the file whose text holds queue byte nPos, or -1.
    int At(std::ptrdiff_t nPos) const;
    const File& operator[](int i) const { return m_files[static_cast<std::size_t>(i)]; }
    void Clear() { m_files.clear(); }

private:
    std::vector<File> m_files;
};

class DroppedTextView {
public:
    DroppedTextView();
    ~DroppedTextView();
    DroppedTextView(const DroppedTextView&) = delete;
    DroppedTextView& operator=(const DroppedTextView&) = delete;

    // Shows over window (called each time its widget is created); the title it names files in
    // is the window's title as it is now.
    void Attach(CWnd& window);

    // The text of file pszPath has just been appended to strQueue, after its first nBefore bytes.
    void Appended(const char* pszPath, const CString& strQueue, std::ptrdiff_t nBefore);
    // strQueue's bytes [nPos, nPos + nWidth) are being voiced: shows their file, or hides the
    // panel when they are no dropped file's.
    void Voicing(const CString& strQueue, std::ptrdiff_t nPos, int nWidth);
    // The queue was emptied or replaced: the files' texts are gone from it.
    void EndReading();
    // The window's font has changed (its zoom): the panel takes it.
    void Rezoom();

    // The panel, null before Attach (for tests).
    QPlainTextEdit* Panel() const;

private:
    // Loads the part of file's text around nPos into the panel.
    void Load(const std::string& queue, const DroppedTexts::File& file, std::ptrdiff_t nPos);
    void Hide();

    DroppedTexts m_files;
    QPointer<QWidget> m_window;
    QPointer<QPlainTextEdit> m_panel;
    QString m_title;    // the window's own title
    int m_nShown = -1;  // the file shown
    // The queue bytes the panel's text holds: [m_nChunk, m_nChunkEnd).
    std::ptrdiff_t m_nChunk = 0;
    std::ptrdiff_t m_nChunkEnd = 0;
};
