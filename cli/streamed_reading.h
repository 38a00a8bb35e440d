#pragma once
// sorone-say's queue as it comes, a piece at a time, so that memory stays flat in the text's
// length: the text is read a line at a time, each line is converted to its reading and handed on
// before the next is read, and a file's text is handed on as it is read. What is handed on,
// joined, is the queue that the whole text would make: the reading of a text is the readings of
// its lines joined, as the conversion reads line by line.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Takes the queue (CP932) piece by piece, then its end.
class QueueSink {
public:
    // particles: the natural reader's particle offsets in text, ascending.
    virtual void Add(std::string_view text, const std::vector<std::ptrdiff_t>& particles) = 0;
    // What came so far ends on a whole character and may be given out now, before more comes.
    virtual void Flush() {}
    virtual void End() = 0;

protected:
    ~QueueSink() = default;
};

// The lines of a text on a stream, one at a time, as the text box would hold the whole text:
// NUL bytes left out, and with trimEnd the line end of the last line (LF, then CR) not part of
// it. A line's text is had as soon as its line end comes; the line end (LF or CR LF) is handed
// out with the next line, before its text, for only then is it known not to be the last.
class TextLines {
public:
    // With dropByteOrderMark, a UTF-8 byte-order mark that starts the stream is left out, as it
    // is of a file.
    TextLines(std::FILE* in, bool trimEnd, bool dropByteOrderMark = false)
        : m_in(in), m_trimEnd(trimEnd), m_dropByteOrderMark(dropByteOrderMark) {}

    // The next line: lineEnd, the end of the line before it (empty for the first), and text, the
    // line without its own end. After the last line, without trimEnd, its end comes with an empty
    // text. False when nothing is left.
    bool Next(std::string& lineEnd, std::string& text);

private:
    bool ReadLine(std::string& line);

    std::FILE* m_in;
    bool m_trimEnd;
    bool m_dropByteOrderMark;  // until the first line is read
    bool m_done = false;
    std::string m_end;  // the end of the line handed out last
};

// Hands on the reading of each line as the window's read-aloud reads a text (raw: as typed, with
// the characters CP932 lacks as "?"), with its particles when natural. Returns whether any line
// came: a text with none is an empty text.
bool AddReadingOfLines(TextLines& lines, bool raw, bool natural, QueueSink& sink);

// Writes the queue in UTF-8 as it comes, and a line feed after its end. A piece is written up to
// its last byte that no CP932 character goes on past (one below 0x40: a line feed, a space, a
// digit), so that each character is converted as the whole queue's conversion converts it.
class ReadingPrinter final : public QueueSink {
public:
    explicit ReadingPrinter(std::FILE* out) : m_out(out) {}
    void Add(std::string_view text, const std::vector<std::ptrdiff_t>& particles) override;
    void Flush() override;  // writes what is held and flushes the stream
    void End() override;    // a failed write is told by the caller

private:
    void Write(std::string_view cp932);

    std::FILE* m_out;
    std::string m_held;  // CP932 not yet written
};
