#include <cstdio>
#include <cstring>

#include "framework/resources.h"
#include "framework/win_app.h"
#include "res/sorone_rc.h"
#include "ui/sorone_app.h"
#include "version.h"

// The one application object, built before the framework's entry runs.
CSoroneApp theApp;

int main(int argc, char** argv) {
    // The window takes no arguments of its own; --help and --version answer from a terminal.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf(
                "Usage: sorone\n"
                "A talking kana chart: click a kana to hear it, type Japanese text and press\n"
                "Enter to hear it read kana by kana, or drop text files on the window.\n"
                "To read text without a window, see sorone-say(1).\n");
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("sorone %s\n", SORONE_FILE_VERSION);
            return 0;
        }
    }
    RegisterResourceScript(SoroneResources());
    return AfxWinMain(argc, argv);
}
