#pragma once
// Writes a mono sample buffer to disk: Ogg Vorbis when the tool was built with
// the Vorbis encoder, 16-bit WAV otherwise.
#include <string>

#include "Dsp.h"

namespace sfx {

class AudioFileWriter {
public:
    // The file extension the writer produces (".ogg" or ".wav").
    static const char* extension();
    // Writes `samples` to `pathWithoutExtension` + extension(); quality 0 ... 1 (Vorbis
    // only). Returns false with a message on stderr when the file cannot be written.
    static bool write(const std::string& pathWithoutExtension, const Buffer& samples, float quality);

private:
    static bool writeWav(const std::string& path, const Buffer& samples);
    static bool writeOgg(const std::string& path, const Buffer& samples, float quality);
};

}  // namespace sfx
