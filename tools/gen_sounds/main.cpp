// gen_sounds: writes the game's music and sound effects as WAV files into the folder named on the
// command line (the build passes build/res_gen/Sound). The clips and their resource names are
// listed in SoundRecipes.h. Exit code 0 on success, 1 when a file cannot be written.

#include <cstdio>
#include <filesystem>
#include <string>

#include "SoundRecipes.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_sounds <output folder>\n");
        return 1;
    }
    std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const SoundRecipe& r : AllSounds()) {
        std::string path = (folder / (std::string(r.name) + ".wav")).string();
        if (!WriteWav(path, r.make(), kSampleRate)) {
            std::fprintf(stderr, "gen_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
