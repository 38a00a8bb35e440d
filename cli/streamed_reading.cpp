#include "cli/streamed_reading.h"

#include <string>

#include "platform/encoding.h"
#include "platform/reverse_conversion.h"
#include "reading/natural_reader.h"

bool TextLines::ReadLine(std::string& line) {
    // A character at a time from the stream's buffer: a read takes what a pipe holds and does
    // not wait for more, so that a line is had as soon as its end comes.
    line.clear();
    for (int c; (c = getc_unlocked(m_in)) != EOF;) {
        if (c == '\0') continue;
        line.push_back(static_cast<char>(c));
        if (c == '\n') return true;
    }
    return !line.empty();
}

bool TextLines::Next(std::string& line) {
    if (!m_started) {
        m_havePending = ReadLine(m_pending);
        m_started = true;
    }
    while (m_havePending) {
        line.swap(m_pending);
        m_havePending = ReadLine(m_pending);
        if (!m_havePending && m_trimEnd) {
            if (line.ends_with('\n')) line.pop_back();
            if (line.ends_with('\r')) line.pop_back();
        }
        if (!line.empty()) return true;
    }
    return false;
}

bool AddReadingOfLines(TextLines& lines, bool raw, bool natural, QueueSink& sink) {
    bool any = false;
    std::string utf8, reading;
    std::vector<ReadingSegment> segments;
    std::vector<std::ptrdiff_t> particles;
    while (lines.Next(utf8)) {
        any = true;
        const std::string text = Utf8ToCp932(utf8);
        particles.clear();
        if (raw || !GetFirstReverseConversion(nullptr, text.c_str(), reading)) {
            sink.Add(text, particles);
            continue;
        }
        if (natural && GetReverseConversionSegments(text.c_str(), segments))
            particles = ParticleOffsets(segments, reading);
        sink.Add(reading, particles);
    }
    return any;
}

void ReadingPrinter::Write(std::string_view cp932) {
    const std::string printed = Cp932ToUtf8(cp932);
    std::fwrite(printed.data(), 1, printed.size(), m_out);
}

void ReadingPrinter::Add(std::string_view text, const std::vector<std::ptrdiff_t>&) {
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

void ReadingPrinter::End() {
    Write(m_held);
    m_held.clear();
    std::fputc('\n', m_out);
}
