/*
 * Turns a buffer of float samples into a mono sound file, with the format fixed at build time by
 * SFXGEN_HAVE_VORBIS. The public call appends the matching extension to the base path and hands
 * over to one of two private writers. Both clamp samples to -1 ... 1, report a file that cannot be
 * opened on stderr and return false.
 */
#include "AudioFileWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#ifdef SFXGEN_HAVE_VORBIS
#include <vorbis/vorbisenc.h>
#endif

namespace sfx {

const char* AudioFileWriter::extension() {
#ifdef SFXGEN_HAVE_VORBIS
    return ".ogg";
#else
    return ".wav";
#endif
}

bool AudioFileWriter::write(const std::string& base, const Buffer& samples, float quality) {
    const std::string path = base + extension();
#ifdef SFXGEN_HAVE_VORBIS
    return writeOgg(path, samples, quality);
#else
    (void)quality;
    return writeWav(path, samples);
#endif
}

bool AudioFileWriter::writeWav(const std::string& path, const Buffer& samples) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) { std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str()); return false; }
    // The header and samples are written byte by byte, lowest byte first, so the file is
    // little-endian on every host.
    auto u32 = [f](uint32_t v) { uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; std::fwrite(b, 1, 4, f); };
    auto u16 = [f](uint16_t v) { uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)}; std::fwrite(b, 1, 2, f); };
    // Two bytes per sample: 1000 samples give 2000 data bytes and a RIFF size of 2036, which
    // leaves out the first 8 bytes of the file.
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f); u32(36 + bytes); std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16); u16(1); u16(1); u32(kRate); u32(kRate * 2); u16(2); u16(16);
    std::fwrite("data", 1, 4, f); u32(bytes);
    // Full scale maps to -32767 ... 32767. The step through int16_t matters because converting a
    // negative float straight to an unsigned type is undefined.
    for (float s : samples) u16(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return std::fclose(f) == 0;
}

bool AudioFileWriter::writeOgg(const std::string& path, const Buffer& samples, float quality) {
#ifdef SFXGEN_HAVE_VORBIS
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) { std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str()); return false; }
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, kRate, std::clamp(quality, -0.1f, 1.0f)) != 0) {
        std::fprintf(stderr, "sfxgen: the Vorbis encoder refused its settings\n");
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "hexpop sfxgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x48507370);  // fixed serial: the same input gives the same file
    ogg_packet header, headerComm, headerCode;
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComm, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComm);
    ogg_stream_packetin(&os, &headerCode);
    ogg_page og;
    // Flushing forces the three header packets onto pages of their own; Vorbis requires the audio
    // to begin on a fresh page.
    while (ogg_stream_flush(&os, &og) != 0) {
        std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), f);
        std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), f);
    }
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        // 2500 samples go in as 1024, 1024 and 452; the next chunk is 0. An empty buffer starts at
        // 0 directly.
        const size_t chunk = std::min<size_t>(1024, samples.size() - pos);
        if (chunk == 0) {
            // Zero samples tell the encoder that the input has ended, so that it marks its last
            // packet. That mark reaches the page tested below and ends the outer loop.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(chunk));
            for (size_t i = 0; i < chunk; ++i) buf[0][i] = std::clamp(samples[pos + i], -1.0f, 1.0f);
            vorbis_analysis_wrote(&vd, static_cast<int>(chunk));
            pos += chunk;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) {
                    std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), f);
                    std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), f);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    // Torn down in reverse order of set-up, since the block and the encoder state refer to the
    // structures made before them.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(f) == 0;
#else
    (void)path; (void)samples; (void)quality;
    return false;
#endif
}

}  // namespace sfx
