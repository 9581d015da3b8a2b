// audio_vorbis.cpp -- libvorbisenc writer and vorbisfile reader (see header).
#include "tools/lib/audio/audio_vorbis.h"

#include <cstdio>
#include <cstring>

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

// encodeOggMono and encodeOggPcm16 both pass this serial to encodeOgg, so re-encoding the same
// frames produces identical files.
static const int kStreamSerial = 0x42425021;  // fixed: same samples, same bytes

// An Ogg page is its header bytes followed by its body bytes, so appending pages in order builds
// the file.
static void appendPage(std::vector<unsigned char>* out, const ogg_page& page) {
    out->insert(out->end(), page.header, page.header + page.header_len);
    out->insert(out->end(), page.body, page.body + page.body_len);
}

// Emits the three header packets on their own pages, then feeds the audio through `fill` in chunks
// of up to 1024 frames. Each chunk is encoded and its full pages are appended as they come.
// Returns an empty vector when the VBR setup rejects the channel count, rate or quality.
std::vector<unsigned char> encodeOgg(int channels, long frames, int rate, float quality, int serial,
                                     const OggFill& fill, long loopStart) {
    std::vector<unsigned char> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Only `vi` has been set up at this point, so only it is cleared.
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", "BURROWBOP");
    // The loop start is written as a decimal frame count.
    if (loopStart >= 0) vorbis_comment_add_tag(&vc, "LOOPSTART", std::to_string(loopStart).c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComment);
    ogg_stream_packetin(&os, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) appendPage(&out, page);

    const long chunk = 1024;
    long pos = 0;
    bool eos = false;
    while (!eos) {
        // This takes the smaller of the frames left and 1024. For example, 2500 frames go in as
        // 1024, 1024, 452, and then a 0 on the next pass.
        long n = frames - pos < chunk ? frames - pos : chunk;
        // Writing 0 frames tells the encoder the input has ended, so it emits its last packets
        // with end-of-stream set. With `frames` 0, this happens on the first pass.
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, (int)n);
            fill(buffer, pos, n);
            vorbis_analysis_wrote(&vd, (int)n);
            pos += n;
        }
        // Drains every block the encoder has ready. `ogg_stream_pageout` only returns full pages,
        // so a tail can stay buffered until the final flush.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) {
                    appendPage(&out, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        // After the end-of-input pass, the remaining partial pages are flushed. `eos` is forced
        // true so the loop ends even if no end-of-stream page turned up.
        if (n == 0) {
            while (ogg_stream_flush(&os, &page)) {
                appendPage(&out, page);
                if (ogg_page_eos(&page)) eos = true;
            }
            eos = true;
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

std::vector<unsigned char> encodeOggMono(const Wave& samples, int rate, float quality) {
    // The mono samples are already floats in -1..1, so each chunk is a straight copy of `n` values
    // starting at `from`.
    return encodeOgg(1, (long)samples.size(), rate, quality, kStreamSerial, [&](float** buffer, long from, long n) {
        std::memcpy(buffer[0], samples.data() + from, n * sizeof(float));
    });
}

std::vector<unsigned char> encodeOggPcm16(const int16_t* pcm, long frames, int channels, int rate) {
    // Quality is fixed at 0.5 here.
    return encodeOgg(channels, frames, rate, 0.5f, kStreamSerial, [&](float** buffer, long from, long n) {
        for (long i = 0; i < n; i++)
            for (int c = 0; c < channels; c++) buffer[c][i] = pcm[(size_t)(from + i) * channels + c] / 32768.0f;
    });
}

// Reads the whole stream as interleaved signed 16-bit little-endian samples (ov_read with
// bigendian 0, word size 2, signed 1). `ok` is set only after a clean end of stream. On a read
// error, the result keeps its rate, channels and partial pcm, but `ok` stays false.
static DecodedSound decodeOpened(OggVorbis_File* vf) {
    DecodedSound d;
    vorbis_info* info = ov_info(vf, -1);
    if (!info) return d;
    d.rate = (int)info->rate;
    d.channels = info->channels;
    char buf[8192];
    int section = 0;
    for (;;) {
        long got = ov_read(vf, buf, sizeof buf, 0, 2, 1, &section);
        if (got < 0) return d;  // a hole in the data: treat as undecodable
        if (got == 0) break;
        size_t old = d.pcm.size();
        // `got` is a byte count, so it holds got / 2 samples.
        d.pcm.resize(old + got / 2);
        std::memcpy(d.pcm.data() + old, buf, (size_t)got);
    }
    d.ok = true;
    return d;
}

DecodedSound decodeOgg(const std::string& path) {
    OggVorbis_File vf;
    // `ov_clear` runs only after a successful open; a failed open returns a default result with
    // `ok` false.
    if (ov_fopen(path.c_str(), &vf) != 0) return DecodedSound();
    DecodedSound d = decodeOpened(&vf);
    ov_clear(&vf);
    return d;
}

// Memory reader for vorbisfile.
struct MemReader {
    const std::vector<unsigned char>* bytes;
    size_t pos;
};

// Works like fread over the vector: it copies at most the bytes left and returns the number of
// whole elements copied.
static size_t memRead(void* ptr, size_t size, size_t nmemb, void* src) {
    MemReader* r = (MemReader*)src;
    size_t want = size * nmemb;
    size_t left = r->bytes->size() - r->pos;
    if (want > left) want = left;
    std::memcpy(ptr, r->bytes->data() + r->pos, want);
    r->pos += want;
    return size ? want / size : 0;
}

// SEEK_END counts from the vector's size. A target before 0 or past the end returns -1 and leaves
// the position unchanged.
static int memSeek(void* src, ogg_int64_t offset, int whence) {
    MemReader* r = (MemReader*)src;
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? (ogg_int64_t)r->pos
                                                                    : (ogg_int64_t)r->bytes->size();
    ogg_int64_t to = base + offset;
    if (to < 0 || to > (ogg_int64_t)r->bytes->size()) return -1;
    r->pos = (size_t)to;
    return 0;
}

static long memTell(void* src) { return (long)((MemReader*)src)->pos; }

DecodedSound decodeOggBytes(const std::vector<unsigned char>& bytes) {
    MemReader reader = {&bytes, 0};
    // There is no close callback because the reader does not own the bytes. `bytes` only has to
    // outlive `vf`, which ends at `ov_clear`.
    ov_callbacks cb = {memRead, memSeek, nullptr, memTell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0) return DecodedSound();
    DecodedSound d = decodeOpened(&vf);
    ov_clear(&vf);
    return d;
}

bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // A failing `fclose` also counts as failure, since buffered data is only written out then.
    return std::fclose(f) == 0 && ok;
}
