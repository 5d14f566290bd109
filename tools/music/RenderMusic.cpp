// Renders the game's music once into the Ogg Vorbis file the game ships, so
// no run spends its start making it. Usage: googly-render-music OUT.ogg
#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <fstream>
#include <iostream>

#include "engine/backends/sdl/ClipSynth.h"
#include "tools/music/MusicSynth.h"

namespace {

// A fixed stream serial and quality, so the same music gives the same file.
constexpr int kSerial = 0x600917;
constexpr float kQuality = 0.1f;

void WritePages(ogg_stream_state& os, std::ofstream& out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: googly-render-music OUT.ogg\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    if (!out) {
        std::cerr << "googly-render-music: cannot write " << argv[1] << "\n";
        return 1;
    }
    const std::vector<int16_t> music = googly::SynthMusic();

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, googly::kClipRate, kQuality) != 0) {
        std::cerr << "googly-render-music: the Vorbis encoder refused mono at " << googly::kClipRate << " Hz\n";
        return 1;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", "Googly");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, kSerial);
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    WritePages(os, out, true);  // the audio starts on a page of its own

    // Blocks are taken out after every write, and after the last one the end is marked.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                WritePages(os, out, false);
            }
        }
    };
    constexpr size_t kChunk = 4096;
    for (size_t at = 0; at < music.size(); at += kChunk) {
        const size_t n = std::min(kChunk, music.size() - at);
        float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i) buf[0][i] = music[at + i] / 32768.0f;
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&vd, 0);
    drain();
    WritePages(os, out, true);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    out.close();
    if (!out) {
        std::cerr << "googly-render-music: writing " << argv[1] << " failed\n";
        return 1;
    }
    return 0;
}
