/*
 * Takes a text through in pieces: TextLines cuts the stream into lines, AddReadingOfLines converts
 * each line and feeds a sink, and ReadingPrinter is a sink that writes UTF-8. A line end waits for
 * the following call, and bytes that may lie inside a character wait in the printer.
 * AddReadingOfLines flushes after each line that has text but does not call End, which is left to
 * its caller.
 */
#include "cli/streamed_reading.h"

#include <string>

#include "platform/encoding.h"
#include "platform/reverse_conversion.h"
#include "reading/natural_reader.h"

bool TextLines::ReadLine(std::string& line) {
    // A character at a time from the stream's buffer: a read takes what a pipe holds and does
    // not wait for more, so that a line is had as soon as its end comes.
    line.clear();
    // c is an int so that the byte 0xFF stays distinct from EOF. The unlocked read needs this to
    // be the only thread using the stream.
    for (int c; (c = getc_unlocked(m_in)) != EOF;) {
        if (c == '\0') continue;
        line.push_back(static_cast<char>(c));
        if (c == '\n') return true;
    }
    return !line.empty();
}

bool TextLines::Next(std::string& lineEnd, std::string& text) {
    if (m_done) return false;
    // m_end is still empty on the first call, so the first line comes with no end before it.
    lineEnd.swap(m_end);
    m_end.clear();
    if (!ReadLine(text)) {
        m_done = true;
        text.clear();
        if (m_trimEnd) lineEnd.clear();
        return !lineEnd.empty();
    }
    if (m_dropByteOrderMark) {
        text.erase(0, Utf8ByteOrderMarkLength(text));
        m_dropByteOrderMark = false;
    }
    // The line end: LF and a CR before it, or a CR that ends the text.
    std::size_t at = text.size();
    // For "ab\r\n" at goes 4, 3, 2: m_end gets "\r\n" and text keeps "ab". A CR elsewhere in the
    // line stays in the text.
    if (text.ends_with('\n')) --at;
    if (at > 0 && text[at - 1] == '\r') --at;
    m_end.assign(text.begin() + static_cast<std::ptrdiff_t>(at), text.end());
    text.resize(at);
    return true;
}

bool AddReadingOfLines(TextLines& lines, bool raw, bool natural, QueueSink& sink) {
    bool any = false;
    std::string lineEnd, utf8, reading;
    std::vector<ReadingSegment> segments;
    std::vector<std::ptrdiff_t> particles;
    while (lines.Next(lineEnd, utf8)) {
        if (!lineEnd.empty()) {
            any = true;
            sink.Add(lineEnd, {});
        }
        if (utf8.empty()) continue;
        any = true;
        const std::string text = Utf8ToCp932(utf8);
        // The vector is reused, so an earlier line's offsets would otherwise go out with this one.
        particles.clear();
        if (raw || !GetFirstReverseConversion(nullptr, text.c_str(), reading)) {
            sink.Add(text, particles);
        } else {
            if (natural && GetReverseConversionSegments(text.c_str(), segments))
                particles = ParticleOffsets(segments, reading);
            sink.Add(reading, particles);
        }
        sink.Flush();
    }
    return any;
}

void ReadingPrinter::Write(std::string_view cp932) {
    const std::string printed = Cp932ToUtf8(cp932);
    std::fwrite(printed.data(), 1, printed.size(), m_out);
}

void ReadingPrinter::Add(std::string_view text, const std::vector<std::ptrdiff_t>&) {
    // A CP932 trail byte is 0x40 or above, so the cut after a lower byte cannot split a character.
    // For 0x31 0x82 0xA0, end is 1: "1" is written and the other two bytes are held.
    std::size_t end = text.size();
    while (end > 0 && static_cast<unsigned char>(text[end - 1]) >= 0x40) --end;
    if (end == 0) {
        m_held.append(text);
        return;
    }
    if (m_held.empty()) {
        Write(text.substr(0, end));
    } else {
        m_held.append(text.substr(0, end));
        Write(m_held);
        m_held.clear();
    }
    m_held.append(text.substr(end));
}

void ReadingPrinter::Flush() {
    Write(m_held);
    m_held.clear();
    std::fflush(m_out);
}

void ReadingPrinter::End() {
    Write(m_held);
    m_held.clear();
    std::fputc('\n', m_out);
}
