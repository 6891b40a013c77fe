#pragma once
// Writes the animation archive's two files from composed pictures: the index "animinfo.inf"
// and the frame archive "trd.pak". Frame 0 is stored as one run over the whole picture, every
// later frame as the runs of pixels that differ from the frame before it (one run per changed
// stretch of a row). Art whose pixels are all either the word 0 or opaque gets row tables that
// describe each composed frame; art with partial alpha gets none and is blended pixel by pixel.
// Pieces are stored in id and frame order, so caching reads the archive front to back.
// Header-only: the data builder and the tests share it.
#include <cstdint>
#include <string>
#include <vector>

struct TArchiveAnimation {
    int32_t width = 0, height = 0, hotX = 0, hotY = 0;
    int32_t loop = 0, loopFrom = 0;
    std::vector<int32_t> durations;                // one per frame, in ticks of 40 ms
    std::vector<std::vector<uint32_t>> frames;     // composed pictures, width x height each
    int32_t rowTables = -1;                        // -1 decide from the pixels, 0 never, 1 always
};

class TArchiveEncoder {
public:
    std::string index;
    std::string pak;

    void Add(const TArchiveAnimation& a) {
        const int32_t n = static_cast<int32_t>(a.frames.size());
        bool tables = a.rowTables == 1;
        if (a.rowTables == -1) {
            tables = n > 0;
            for (const std::vector<uint32_t>& f : a.frames)
                for (uint32_t p : f)
                    if (p != 0 && (p >> 24) != 255) tables = false;
        }
        std::string places;
        for (int32_t f = 0; f < n; ++f) {
            const int32_t offset = static_cast<int32_t>(pak.size());
            AddPiece(a, f, tables);
            Put(places, offset);
            Put(places, static_cast<int32_t>(pak.size()) - offset);
        }
        Put(index, n);
        Put(index, a.width);
        Put(index, a.height);
        Put(index, a.hotX);
        Put(index, a.hotY);
        Put(index, a.loop);
        Put(index, a.loopFrom);
        for (int32_t f = 0; f < n; ++f) Put(index, f < static_cast<int32_t>(a.durations.size()) ? a.durations[f] : 1);
        index += places;
    }

    static void Put(std::string& out, int32_t v) {
        const uint32_t u = static_cast<uint32_t>(v);
        const char bytes[4] = {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
                               static_cast<char>(u >> 24)};
        out.append(bytes, 4);
    }

private:
    // The archive is little-endian; so is every machine the game runs on, but keep it exact.
    void PutPixels(const uint32_t* p, size_t count) {
        const size_t at = pak.size();
        pak.resize(at + 4 * count);
        char* out = &pak[at];
        for (size_t i = 0; i < count; ++i, out += 4) {
            out[0] = static_cast<char>(p[i]);
            out[1] = static_cast<char>(p[i] >> 8);
            out[2] = static_cast<char>(p[i] >> 16);
            out[3] = static_cast<char>(p[i] >> 24);
        }
    }

    void AddPiece(const TArchiveAnimation& a, int32_t f, bool tables) {
        const std::vector<uint32_t>& pic = a.frames[f];
        std::vector<int32_t> offsets, lengths;
        std::vector<uint32_t> data;
        const int32_t w = a.width, h = a.height;
        if (f == 0) {
            if (w * h > 0) {
                offsets.push_back(0);
                lengths.push_back(4 * w * h);
                data.assign(pic.begin(), pic.end());
            }
        } else {
            const std::vector<uint32_t>& before = a.frames[f - 1];
            for (int32_t y = 0; y < h; ++y) {
                int32_t x = 0;
                while (x < w) {
                    const int32_t i = y * w + x;
                    if (pic[i] == before[i]) {
                        ++x;
                        continue;
                    }
                    int32_t end = x;
                    while (end < w && pic[y * w + end] != before[y * w + end]) ++end;
                    offsets.push_back(i);
                    lengths.push_back(4 * (end - x));
                    data.insert(data.end(), pic.begin() + i, pic.begin() + y * w + end);
                    x = end;
                }
            }
        }
        Put(pak, static_cast<int32_t>(offsets.size()));
        Put(pak, static_cast<int32_t>(data.size()));
        Put(pak, tables ? 1 : 0);
        for (int32_t v : offsets) Put(pak, v);
        for (int32_t v : lengths) Put(pak, v);
        PutPixels(data.data(), data.size());
        if (!tables) return;
        std::vector<int32_t> types(h), starts(h), spans(h);
        for (int32_t y = 0; y < h; ++y) {
            const uint32_t* row = pic.data() + static_cast<size_t>(y) * w;
            int32_t first = -1, last = -1, set = 0;
            for (int32_t x = 0; x < w; ++x)
                if (row[x] != 0) {
                    if (first < 0) first = x;
                    last = x;
                    ++set;
                }
            if (set == 0) {
                types[y] = 1;
            } else if (set == last - first + 1) {
                types[y] = 0;
                starts[y] = first;
                spans[y] = 4 * set;
            } else {
                types[y] = 2;
            }
        }
        for (int32_t v : types) Put(pak, v);
        for (int32_t v : starts) Put(pak, v);
        for (int32_t v : spans) Put(pak, v);
    }
};
