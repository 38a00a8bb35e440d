// Trains the handwriting model of the kana with Zinnia's trainer: for each kana the model knows
// (writing/kana_recognizer.h), its strokes from the stroke table as they stand and distorted
// SAMPLES times by kTrainingDistortion from kTrainingSeed (writing/stroke_distortion.h). Writes
// the model file (Zinnia's binary model behind the program's header).
//
//   make_kana_model OUTPUT [SAMPLES]

#include <fcntl.h>
#include <unistd.h>
#include <zinnia.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "writing/kana_recognizer.h"
#include "writing/stroke_distortion.h"
#include "writing/stroke_geometry.h"

namespace {

bool AddSample(zinnia::Trainer& trainer, zinnia::Character& character, char32_t kana,
               const Strokes& strokes) {
    character.clear();
    const std::string label = KanaModelLabel(kana);
    character.set_value(label.c_str());
    character.set_width(kRecognizerBox);
    character.set_height(kRecognizerBox);
    const Strokes fitted = RecognizerInput(strokes);
    for (std::size_t id = 0; id < fitted.size(); ++id)
        for (const StrokePoint& p : fitted[id])
            character.add(id, static_cast<int>(std::lround(p.x)),
                          static_cast<int>(std::lround(p.y)));
    return trainer.add(character);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make_kana_model OUTPUT [SAMPLES]\n");
        return 2;
    }
    const std::string output = argv[1];
    const int samples = argc == 3 ? std::atoi(argv[2]) : 30;
    std::unique_ptr<zinnia::Trainer> trainer(zinnia::Trainer::create());
    std::unique_ptr<zinnia::Character> character(zinnia::Character::create());
    std::mt19937 random(kTrainingSeed);
    for (char32_t kana : ModelKana()) {
        const Strokes strokes = KanaStrokes(kana);
        if (strokes.empty()) {
            std::fprintf(stderr, "make_kana_model: the stroke table lacks U+%04X\n",
                         static_cast<unsigned>(kana));
            return 1;
        }
        bool ok = AddSample(*trainer, *character, kana, strokes);
        for (int i = 0; ok && i < samples; ++i)
            ok = AddSample(*trainer, *character, kana,
                           Distort(strokes, kTrainingDistortion, random));
        if (!ok) {
            std::fprintf(stderr, "make_kana_model: %s\n", trainer->what());
            return 1;
        }
    }
    // The trainer writes its text model to BINARY.txt and the binary model to BINARY, and
    // reports its progress on standard output, which the build need not show.
    const std::string binary = output + ".zinnia", text = binary + ".txt";
    std::fflush(stdout);
    const int savedOut = ::dup(1);
    const int devNull = ::open("/dev/null", O_WRONLY);
    if (devNull >= 0) ::dup2(devNull, 1);
    const bool trained = trainer->train(binary.c_str());
    std::fflush(stdout);
    if (savedOut >= 0) ::dup2(savedOut, 1);
    if (savedOut >= 0) ::close(savedOut);
    if (devNull >= 0) ::close(devNull);
    if (!trained) {
        std::fprintf(stderr, "make_kana_model: %s\n", trainer->what());
        return 1;
    }
    std::ifstream in(binary, std::ios::binary);
    const std::string model((std::istreambuf_iterator<char>(in)), {});
    std::error_code ignored;
    std::filesystem::remove(text, ignored);
    std::filesystem::remove(binary, ignored);
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << WrapKanaModel(model);
    if (model.empty() || !out) {
        std::fprintf(stderr, "make_kana_model: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
