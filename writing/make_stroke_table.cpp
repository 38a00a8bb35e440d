// Reads KanjiVG's kana files (one SVG a character, its strokes as <path d="..."> in writing
// order) and writes the C++ stroke table that writing/stroke_table.cpp compiles in: for each
// character, its strokes as polylines, each cubic curve cut into kCurveSteps straight pieces,
// in KanjiVG's 109 by 109 box stored in half units (0 to 218, one byte a coordinate).
//
//   make_stroke_table OUTPUT FILE.svg...
//
// A file's character is its name (the code point in hexadecimal: 03042.svg is あ).

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kCurveSteps = 8;
constexpr double kUnitsPerPixel = 2.0;  // half units: 109 becomes 218, which fits in a byte

struct Point {
    double x, y;
};
using Polyline = std::vector<Point>;

// The numbers and commands of an SVG path's data: "M31.01,33c0.88,0.88,2.75-1.82" gives M,
// 31.01, 33, c, 0.88, 0.88, 2.75, -1.82. A number ends at a second '.' (".5.5" is two numbers).
class PathLexer {
public:
    // Keeps a reference to d, not a copy, so the string must outlive the lexer, as ParsePath's
    // argument does.
    explicit PathLexer(const std::string& d) : m_d(d) {}

    // The next command letter, skipping separators; 0 at the end or before a number.
    char PeekCommand() {
        // Leaves m_pos on the letter, so asking twice gives the same answer. TakeCommand then
        // steps over one character without looking at it, so it may only follow a letter found
        // here.
        SkipSeparators();
        if (m_pos < m_d.size() && std::isalpha(static_cast<unsigned char>(m_d[m_pos])))
            return m_d[m_pos];
        return 0;
    }
    void TakeCommand() { ++m_pos; }
    bool AtEnd() {
        SkipSeparators();
        return m_pos >= m_d.size();
    }
    // Scans an optional sign, then digits with at most one dot, so 2.75-1.82 stops at the minus
    // and the next call reads -1.82. On false, value is untouched; a sign or dot without a digit
    // is no number.
    bool Number(double& value) {
        SkipSeparators();
        std::size_t end = m_pos;
        if (end < m_d.size() && (m_d[end] == '-' || m_d[end] == '+')) ++end;
        bool dot = false, digits = false;
        while (end < m_d.size()) {
            const char c = m_d[end];
            if (std::isdigit(static_cast<unsigned char>(c))) {
                digits = true;
            } else if (c == '.' && !dot) {
                dot = true;
            } else {
                break;
            }
            ++end;
        }
        if (!digits) return false;
        value = std::strtod(m_d.substr(m_pos, end - m_pos).c_str(), nullptr);
        m_pos = end;
        return true;
    }

private:
    void SkipSeparators() {
        while (m_pos < m_d.size() &&
               (m_d[m_pos] == ',' || std::isspace(static_cast<unsigned char>(m_d[m_pos]))))
            ++m_pos;
    }
    const std::string& m_d;
    std::size_t m_pos = 0;
};

// Evaluates the Bernstein form at t = 1/8, 2/8 and so on up to 1. It starts at i = 1 because p0 is
// already the line's last point, and it ends on p3, since u is then 0. A move and two curves thus
// make 1 + 8 + 8 = 17 points.
void AddCubic(Polyline& line, Point p0, Point p1, Point p2, Point p3) {
    for (int i = 1; i <= kCurveSteps; ++i) {
        const double t = static_cast<double>(i) / kCurveSteps, u = 1 - t;
        line.push_back(
            {u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
             u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
    }
}

// One stroke's path data as a polyline: moves, lines and cubic curves, absolute or relative,
// the smooth curves too. false for anything else.
bool ParsePath(const std::string& d, Polyline& line, std::string& error) {
    PathLexer lex(d);
    // cur is where the last command ended; starting it at the origin makes a leading relative move
    // read as an absolute one. lastControl counts only while haveLastControl is true.
    Point cur{0, 0}, lastControl{0, 0};
    char command = 0;
    bool haveLastControl = false;
    while (!lex.AtEnd()) {
        // Without a new letter the last command repeats, so c with twelve numbers is two curves.
        // Each turn either uses up numbers or returns false, so the loop ends.
        if (const char c = lex.PeekCommand()) {
            command = c;
            lex.TakeCommand();
        }
        const bool relative = std::islower(static_cast<unsigned char>(command)) != 0;
        // Fixed for the whole command: the three points of a relative curve all count from the
        // curve's start, not from each other. After M31.01,33 the numbers c0.88,0.88,2.75-1.82
        // give control points (31.89, 33.88) and (33.76, 31.18).
        const Point base = relative ? cur : Point{0, 0};
        auto read = [&](Point& p) {
            double x = 0, y = 0;
            if (!lex.Number(x) || !lex.Number(y)) return false;
            p = {base.x + x, base.y + y};
            return true;
        };
        switch (std::toupper(static_cast<unsigned char>(command))) {
            case 'M': {
                Point p;
                // One path is one stroke, so a second move, which would lift the pen, is refused;
                // a move without a full pair gets the same message.
                if (!read(p) || !line.empty()) {
                    error = "a move inside a stroke";
                    return false;
                }
                line.push_back(p);
                cur = p;
                command = relative ? 'l' : 'L';  // further pairs are lines
                haveLastControl = false;
                break;
            }
            case 'L': {
                Point p;
                if (!read(p) || line.empty()) return error = "a bad line", false;
                line.push_back(p);
                cur = p;
                haveLastControl = false;
                break;
            }
            case 'C':
            case 'S': {
                Point c1, c2, p;
                const bool smooth = std::toupper(static_cast<unsigned char>(command)) == 'S';
                if (smooth) {
                    // The first control point mirrors the previous curve's second one about the
                    // pen: with cur (10, 10) and lastControl (8, 7) it is (12, 13). Just after a
                    // move or a line there is nothing to mirror, and it falls on cur.
                    c1 = haveLastControl
                             ? Point{2 * cur.x - lastControl.x, 2 * cur.y - lastControl.y}
                             : cur;
                    if (!read(c2) || !read(p)) return error = "a bad curve", false;
                } else if (!read(c1) || !read(c2) || !read(p)) {
                    return error = "a bad curve", false;
                }
                if (line.empty()) return error = "a curve before a move", false;
                AddCubic(line, cur, c1, c2, p);
                lastControl = c2;
                haveLastControl = true;
                cur = p;
                break;
            }
            default:
                error = std::string("an unknown path command '") + command + "'";
                return false;
        }
    }
    // Empty data, which Attribute also gives for a missing d, never enters the loop and is caught
    // here, as is a lone move.
    if (line.size() < 2) return error = "a stroke without length", false;
    return true;
}

// The value of attribute name in the tag text.
std::string Attribute(const std::string& tag, const std::string& name) {
    // The space in front keeps the name d from matching the end of id.
    const std::string key = " " + name + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string::npos) return {};
    const std::size_t start = at + key.size();
    const std::size_t end = tag.find('"', start);
    return end == std::string::npos ? std::string() : tag.substr(start, end - start);
}

// Rounds to the nearest half unit and clamps to a byte: 54.3 becomes 108.6 and then 109, while
// -0.4 becomes -1 and then 0.
int Coordinate(double v) {
    const long r = std::lround(v * kUnitsPerPixel);
    return static_cast<int>(r < 0 ? 0 : r > 255 ? 255 : r);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_stroke_table OUTPUT FILE.svg...\n");
        return 2;
    }
    // Sorted by code point and walked in that order by each loop that writes an array, which keeps
    // their indices in step. A code given twice keeps the later file's strokes.
    std::map<std::uint32_t, std::vector<Polyline>> table;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path file(argv[i]);
        // strtoul stops at the first character that is no hexadecimal digit and gives 0 for a name
        // that starts with none; 0 is refused below, along with a file that did not open.
        const std::uint32_t code =
            static_cast<std::uint32_t>(std::strtoul(file.stem().c_str(), nullptr, 16));
        std::ifstream in(file, std::ios::binary);
        std::stringstream raw;
        raw << in.rdbuf();
        const std::string text = raw.str();
        if (!in || code == 0) {
            std::fprintf(stderr, "make_stroke_table: cannot read %s\n", argv[i]);
            return 1;
        }
        std::vector<Polyline> strokes;
        for (std::size_t at = text.find("<path"); at != std::string::npos;
             at = text.find("<path", at + 1)) {
            const std::string tag = text.substr(at, text.find('>', at) - at);
            Polyline line;
            std::string error;
            if (!ParsePath(Attribute(tag, "d"), line, error)) {
                std::fprintf(stderr, "make_stroke_table: %s, stroke %zu: %s\n", argv[i],
                             strokes.size() + 1, error.c_str());
                return 1;
            }
            strokes.push_back(std::move(line));
        }
        if (strokes.empty()) {
            std::fprintf(stderr, "make_stroke_table: %s has no strokes\n", argv[i]);
            return 1;
        }
        table[code] = std::move(strokes);
    }

    std::size_t strokeCount = 0, pointCount = 0;
    for (const auto& [code, strokes] : table) {
        strokeCount += strokes.size();
        for (const Polyline& line : strokes) pointCount += line.size();
    }
    // Opened only now, after each input has parsed, so a bad one leaves an earlier output as it
    // was.
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << "// Made by writing/make_stroke_table.cpp from KanjiVG (CC BY-SA 3.0, Ulrich Apel).\n"
           "// Character i (kStrokeChars, in order) has strokes kStrokeFirst[i] to kStrokeFirst[i "
           "+ 1];\n"
           "// stroke s has points kPointFirst[s] to kPointFirst[s + 1] of kPoints (x, y pairs in "
           "half\n"
           "// units of the 109 by 109 box).\n";
    out << "constexpr std::size_t kStrokeCharCount = " << table.size() << ";\n";
    out << "constexpr std::size_t kStrokeCount = " << strokeCount << ";\n";
    out << "constexpr char32_t kStrokeChars[kStrokeCharCount] = {";
    std::size_t n = 0;
    // std::hex stays set on the stream, so std::dec must follow or the indices written later would
    // come out in hexadecimal.
    for (const auto& entry : table)
        out << (n++ % 12 ? " " : "\n    ") << "0x" << std::hex << entry.first << std::dec << ",";
    // Running totals, each written before its own count is added, with the grand total as an extra
    // last entry: characters of 3 and 2 strokes give 0, 3, 5, so the last one's end is found like
    // the others.
    out << "\n};\nconstexpr std::uint16_t kStrokeFirst[kStrokeCharCount + 1] = {";
    std::size_t s = 0;
    n = 0;
    for (const auto& entry : table) {
        out << (n++ % 16 ? " " : "\n    ") << s << ",";
        s += entry.second.size();
    }
    out << "\n    " << s << "\n};\nconstexpr std::uint16_t kPointFirst[kStrokeCount + 1] = {";
    std::size_t p = 0;
    n = 0;
    for (const auto& entry : table)
        for (const Polyline& line : entry.second) {
            out << (n++ % 16 ? " " : "\n    ") << p << ",";
            p += line.size();
        }
    out << "\n    " << p << "\n};\nconstexpr std::uint8_t kPoints[2 * " << pointCount << "] = {";
    n = 0;
    for (const auto& entry : table)
        for (const Polyline& line : entry.second)
            for (const Point& pt : line)
                out << (n++ % 10 ? " " : "\n    ") << Coordinate(pt.x) << ", " << Coordinate(pt.y)
                    << ",";
    out << "\n};\n";
    if (!out) {
        std::fprintf(stderr, "make_stroke_table: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
