// OpenSystemWaveOutput for a program that loads the sound output only when it first plays: the
// module sorone-sound-output.so (platform/sound_output_module.cpp), from the build tree for a
// program run from there (conversion/build_tree.h), else from where it is installed. Linked into
// such a program in place of system_wave_output.cpp; the module is never unloaded, as the
// output's code lives in it.

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "conversion/build_tree.h"
#include "platform/system_wave_output.h"

std::unique_ptr<WaveOutput> OpenSystemWaveOutput() {
    const std::optional<std::string> tree = RunningBuildTree();
    const std::string path =
        tree ? *tree + "/" SORONE_SOUND_OUTPUT_IN_BUILD_TREE : SORONE_SOUND_OUTPUT_INSTALLED;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    using Open = WaveOutput* (*)();
    Open open =
        module ? reinterpret_cast<Open>(dlsym(module, "sorone_open_system_wave_output")) : nullptr;
    if (!open) {
        const char* why = dlerror();
        std::fprintf(stderr, "%s: no sound: %s\n", program_invocation_short_name,
                     why ? why : "the sound output module cannot be loaded");
        return nullptr;
    }
    return std::unique_ptr<WaveOutput>(open());
}
