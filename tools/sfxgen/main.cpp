// sfxgen: synthesises every sound of the game and writes it to a folder
// (content/Sounds/ of the source tree by default). The output is deterministic.
#include <cstdio>
#include <string>

#include "AudioFileWriter.h"
#include "Effects.h"
#include "Music.h"

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : ".";
    if (argc > 2 || dir == "--help" || dir == "-h") {
        std::fprintf(stderr, "usage: sfxgen [output folder]\n");
        return 2;
    }
    int failures = 0, count = 0;
    for (const auto& s : sfx::makeEffects()) {
        failures += !sfx::AudioFileWriter::write(dir + "/" + s.name, s.samples, 0.3f);
        ++count;
    }
    for (const auto& s : sfx::makeMusic()) {
        failures += !sfx::AudioFileWriter::write(dir + "/" + s.name, s.samples, 0.05f);
        std::printf("%s: %.1f s\n", s.name.c_str(), static_cast<double>(s.samples.size()) / sfx::kRate);
        ++count;
    }
    std::printf("sfxgen: %d sounds written to %s (%s)%s\n", count - failures, dir.c_str(),
                sfx::AudioFileWriter::extension(), failures ? ", some failed" : "");
    return failures ? 1 : 0;
}
