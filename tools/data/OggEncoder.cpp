/*
 * Encodes interleaved 16-bit samples into a complete Ogg Vorbis stream in memory. The three header
 * packets go out first; then chunks of samples pass through the Vorbis analysis, whose blocks
 * become packets by way of the bitrate manager, and the packets gather into pages that are
 * appended to the output.
 */
#include "tools/data/OggEncoder.h"

#include <vorbis/vorbisenc.h>

namespace {
void AppendPage(const ogg_page& page, std::string* out) {
    out->append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out->append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}
}  // namespace

bool EncodeOggVorbis(const std::vector<int16_t>& samples, int channels, int rate, float quality, uint32_t serial,
                     std::string* out) {
    // Emptied before the checks, so a refused call leaves no old bytes.
    out->clear();
    if (channels < 1 || channels > 2) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The mask keeps the serial non-negative as an int.
    ogg_stream_init(&os, static_cast<int>(serial & 0x7FFFFFFF));

    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    // The headers are flushed rather than left to pageout, because Vorbis in Ogg needs its audio
    // to begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) AppendPage(page, out);

    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const size_t chunk = 4096;
    size_t done = 0;
    bool eos = false;
    while (!eos) {
        size_t n = frames - done < chunk ? frames - done : chunk;
        // An extra round with n at 0 follows the last samples; without it the encoder would hold
        // back its final blocks.
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);  // the end of the data
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            // The library wants one float array per channel, scaled to -1..1.
            for (size_t f = 0; f < n; ++f)
                for (int c = 0; c < channels; ++c)
                    buffer[c][f] = samples[(done + f) * static_cast<size_t>(channels) + static_cast<size_t>(c)] / 32768.0f;
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                while (!eos && ogg_stream_pageout(&os, &page) != 0) {
                    AppendPage(page, out);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        if (n == 0) {
            // Whatever is still queued goes out as the last pages.
            while (ogg_stream_flush(&os, &page) != 0) AppendPage(page, out);
            eos = true;
        }
    }
    // The block and the analysis state refer to vi, so vi is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return true;
}
