// ogg_writer.cpp -- a minimal vorbisenc front end for tests: PCM in, one
// Ogg Vorbis file out, with a fixed stream serial so the bytes repeat.
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>

// In flush mode every buffered packet is written out as pages, including a partial last page.
// Otherwise only full pages are written. Any short write ends the call with false.
static bool writePages(ogg_stream_state* os, FILE* f, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(os, &page) : ogg_stream_pageout(os, &page)) {
        if (fwrite(page.header, 1, page.header_len, f) != (size_t)page.header_len) return false;
        if (fwrite(page.body, 1, page.body_len, f) != (size_t)page.body_len) return false;
    }
    return true;
}

bool writeOggVorbis(const char* path, const int16_t* pcm, int frames, int channels, int rate) {
    FILE* f = fopen(path, "wb");
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Sets up variable bitrate at quality 0.5 on libvorbis's scale. If this fails, no audio is
    // encoded, the opened file is left empty and false is returned.
    bool ok = vorbis_encode_init_vbr(&vi, channels, rate, 0.5f) == 0;
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    ogg_stream_state os;
    if (ok) {
        vorbis_analysis_init(&vd, &vi);
        vorbis_block_init(&vd, &vb);
        // A fixed serial keeps the output byte-identical from run to run.
        ogg_stream_init(&os, 20240601);
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
        ogg_stream_packetin(&os, &header);
        ogg_stream_packetin(&os, &comments);
        ogg_stream_packetin(&os, &codebooks);
        // The three header packets are flushed on their own, so the audio begins on a fresh page.
        ok = writePages(&os, f, true);
        // Drains the encoder after each chunk and once more after the end mark.
        auto drain = [&]() {
            while (ok && vorbis_analysis_blockout(&vd, &vb) == 1) {
                vorbis_analysis(&vb, nullptr);
                vorbis_bitrate_addblock(&vb);
                ogg_packet packet;
                while (ok && vorbis_bitrate_flushpacket(&vd, &packet)) {
                    ogg_stream_packetin(&os, &packet);
                    ok = writePages(&os, f, false);
                }
            }
        };
        const int kChunk = 1024;
        // Audio is fed 1024 frames at a time. For example, 2500 frames go in as 1024, 1024 and
        // 452.
        for (int done = 0; ok && done < frames; done += kChunk) {
            int n = frames - done < kChunk ? frames - done : kChunk;
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; i++)
                for (int c = 0; c < channels; c++)
                    buffer[c][i] = pcm[(size_t)(done + i) * channels + c] / 32768.0f;
            vorbis_analysis_wrote(&vd, n);
            drain();
        }
        // Writing zero frames tells the encoder the input has ended, so the drain that follows
        // emits the last blocks.
        vorbis_analysis_wrote(&vd, 0);  // the end of the stream
        drain();
        ok = ok && writePages(&os, f, true);
        ogg_stream_clear(&os);
        vorbis_block_clear(&vb);
        vorbis_dsp_clear(&vd);
    }
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // fclose is called before `ok` is tested, so the file is closed on every path.
    return fclose(f) == 0 && ok;
}
