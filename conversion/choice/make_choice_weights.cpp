// Reads the weights of the choice among MeCab's paths (conversion/choice/*.tsv: a feature and its
// weight a line, parted by a tab; "#" opens a comment line) and writes them as C++ tables sorted
// by feature, one per dictionary, for conversion/reading_choice.cpp. Each dictionary's weights
// are in two files, the tied readings' and the paths', which their tools make apart. With them go
// the spellings of each dictionary's user dictionary (conversion/mecab/*.csv: the first field of
// each line), whose readings the choice never overrides.
//
//   make_choice_weights UNIDIC.tsv UNIDIC_PATHS.tsv IPA.tsv IPA_PATHS.tsv UNIDIC_USER.csv
//                       IPA_USER.csv OUTPUT

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A C++ string literal of any bytes: quotes, backslashes and control bytes in octal.
std::string Literal(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\' || b < 0x20 || b == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03o", b);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Adds the weights of the file at path to weights.
bool Read(const char* path, std::vector<std::pair<std::string, double>>& weights) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.rfind('\t');
        char* end = nullptr;
        const double weight =
            tab == std::string::npos ? 0 : std::strtod(line.c_str() + tab + 1, &end);
        if (tab == std::string::npos || tab == 0 || !end || *end != '\0') {
            std::fprintf(stderr, "%s:%d: not a feature, a tab and a weight\n", path, number);
            return false;
        }
        weights.emplace_back(line.substr(0, tab), weight);
    }
    return true;
}

// The weights of the files at paths as a C++ table called name.
bool Table(std::initializer_list<const char*> paths, const char* name, std::ostringstream& out) {
    std::vector<std::pair<std::string, double>> weights;
    for (const char* path : paths)
        if (!Read(path, weights)) return false;
    std::sort(weights.begin(), weights.end());
    for (std::size_t i = 1; i < weights.size(); ++i) {
        if (weights[i].first == weights[i - 1].first) {
            std::fprintf(stderr, "%s twice among %s's weights\n", weights[i].first.c_str(), name);
            return false;
        }
    }
    out << "constexpr ReadingChoiceModel::Weight " << name << "[] = {\n";
    for (const auto& [feature, weight] : weights)
        out << "    {" << Literal(feature) << ", static_cast<float>(" << weight << ")},\n";
    out << "    {\"\", 0.0f},  // the end (a table may be empty)\n};\n";
    return true;
}

// The spellings of the user dictionary at path as a C++ table called name, each once.
bool Spellings(const char* path, const char* name, std::ostringstream& out) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return false;
    }
    std::vector<std::string> spellings;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') spellings.push_back(line.substr(0, line.find(',')));
    std::sort(spellings.begin(), spellings.end());
    spellings.erase(std::unique(spellings.begin(), spellings.end()), spellings.end());
    out << "constexpr std::string_view " << name << "[] = {\n";
    for (const std::string& spelling : spellings) out << "    " << Literal(spelling) << ",\n";
    out << "    \"\",  // the end (a table may be empty)\n};\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fprintf(stderr,
                     "usage: make_choice_weights UNIDIC.tsv UNIDIC_PATHS.tsv IPA.tsv "
                     "IPA_PATHS.tsv UNIDIC_USER.csv IPA_USER.csv OUTPUT\n");
        return 2;
    }
    std::ostringstream out;
    out << "// Made by make_choice_weights from conversion/choice/ and conversion/mecab/: edit "
           "those files.\n";
    if (!Table({argv[1], argv[2]}, "kUnidicWeights", out) ||
        !Table({argv[3], argv[4]}, "kIpaWeights", out) ||
        !Spellings(argv[5], "kUnidicUserSpellings", out) ||
        !Spellings(argv[6], "kIpaUserSpellings", out))
        return 1;
    std::ofstream file(argv[7]);
    file << out.str();
    return file ? 0 : 1;
}
