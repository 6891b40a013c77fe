#include "map/ZoneMask.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/Folders.h"
#include "core/Log.h"
#include "platform/MessageBox.h"

namespace {

TZoneMask g_zoneMasks[kZoneMaskCount];

constexpr size_t kMaskPathCapacity = kFolderPathBytes;

}  // namespace

TZoneMask::~TZoneMask() { Free(); }

void TZoneMask::Free() {
    delete[] m_block;
    m_block = nullptr;
    m_runs = nullptr;
    m_points = nullptr;
}

std::string TZoneMask::Parse(int32_t* block, int32_t wordCount) {
    Free();
    std::unique_ptr<int32_t[]> owned(block);
    if (block == nullptr || wordCount < 6) return "shorter than its header";
    const int32_t n = block[2];
    // Counts are checked in 64 bits so that no sum of file values can wrap.
    if (n < 0 || static_cast<int64_t>(n) + 6 > wordCount) return "shorter than its run count says";
    const int32_t m = block[5 + n];
    if (m < 0 || static_cast<int64_t>(6) + n + 2 * static_cast<int64_t>(m) > wordCount) {
        return "shorter than its point count says";
    }
    // The run list, low limit to high limit, may not decrease, and the boundaries between
    // them ascend strictly, so that every position falls into exactly one span.
    for (int32_t i = 0; i <= n; ++i) {
        const int32_t a = block[3 + i];
        const int32_t b = block[4 + i];
        const bool boundaryPair = i > 0 && i < n;
        if (b < a || (boundaryPair && b == a)) return "run boundaries that do not ascend";
    }
    m_block = owned.release();
    m_width = block[0];
    m_height = block[1];
    m_runCount = n;
    m_lowLimit = block[3];
    m_runs = block + 4;
    m_pointCount = m;
    m_points = block + 6 + n;
    return std::string();
}

int32_t TZoneMask::Contains(const TPackedPosition& position) const {
    if (m_block == nullptr) return 0;
    // In 64 bits: a linear position beyond int32 is outside every run list anyway.
    const int64_t a = static_cast<int64_t>(position.y) * m_width + position.x;
    const int32_t highLimit = m_runs[m_runCount];
    if (a < m_lowLimit || a >= highLimit) return 0;
    // Count the boundaries at or below a; the span that holds a has index count - 1, and the
    // spans with odd index (the first, index -1, included) are inside.
    int32_t lo = 0;
    int32_t hi = m_runCount;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (m_runs[mid] <= a) lo = mid + 1;
        else hi = mid;
    }
    const int32_t span = lo - 1;
    return (span & 1) != 0 ? 1 : 0;
}

TPackedPosition TZoneMask::GetPoint(int32_t i) const {
    if (m_block == nullptr || static_cast<uint32_t>(i) >= static_cast<uint32_t>(m_pointCount)) return TPackedPosition::None();
    return TPackedPosition(static_cast<int16_t>(m_points[2 * i] & 0xFFFF), static_cast<int16_t>(m_points[2 * i + 1] & 0xFFFF));
}

TPackedPosition TZoneMask::NearestPoint(const TPackedPosition& position) const {
    if (m_block == nullptr || m_pointCount <= 0) return TPackedPosition::None();
    TPackedPosition best = GetPoint(0);
    auto distance = [&position](const TPackedPosition& p) {
        const int32_t dx = static_cast<int32_t>(p.x) - position.x;
        const int32_t dy = static_cast<int32_t>(p.y) - position.y;
        return static_cast<int64_t>(dx) * dx + static_cast<int64_t>(dy) * dy;
    };
    int64_t bestDistance = distance(best);
    for (int32_t i = 1; i < m_pointCount; ++i) {
        const TPackedPosition p = GetPoint(i);
        const int64_t d = distance(p);
        if (d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

int32_t TZoneMask::ExpandRuns(TPackedPosition* out, int32_t capacity) const {
    if (m_block == nullptr || out == nullptr || m_width <= 0) return 0;
    int32_t written = 0;
    const int64_t scanEnd = static_cast<int64_t>(m_width) * m_height;
    for (int32_t j = 1; j < m_runCount; j += 2) {
        const int64_t end = j + 1 == m_runCount ? scanEnd : m_runs[j + 1];
        for (int64_t k = m_runs[j]; k < end; ++k) {
            if (written >= capacity) return written;
            out[written++] = TPackedPosition(static_cast<int16_t>(k % m_width), static_cast<int16_t>(k / m_width));
        }
    }
    return written;
}

TZoneMask* GetZoneMask(int32_t zone) {
    if (static_cast<uint32_t>(zone) >= static_cast<uint32_t>(kZoneMaskCount)) return nullptr;
    return &g_zoneMasks[zone];
}

std::string TryLoadMaskFile(TZoneMask* mask, const char* name) {
    if (mask == nullptr || name == nullptr) return "no mask";
    mask->Free();
    char path[kMaskPathCapacity];
    // A working folder not found (getcwd failed, or start-up has not looked yet) leaves the name
    // relative to the current folder: joined to an empty folder it would name a file at the root.
    const char* folder = GetWorkingFolder();
    const int length =
        folder[0] ? snprintf(path, sizeof path, "%s/%s", folder, name) : snprintf(path, sizeof path, "%s", name);
    if (length < 0 || static_cast<size_t>(length) >= sizeof path) return "the path is too long";
    FILE* file = fopen(path, "rb");
    if (file == nullptr) return "cannot be opened";
    long size = -1;
    if (fseek(file, 0, SEEK_END) == 0) size = ftell(file);
    if (size < 0 || fseek(file, 0, SEEK_SET) != 0) {
        fclose(file);
        return "cannot be read";
    }
    // The mask format cannot hold more than the camp map's positions and points; a larger file
    // is not a mask.
    if (size / 4 > 0x7FFFFFFF / 4) {
        fclose(file);
        return "too large";
    }
    const int32_t wordCount = static_cast<int32_t>(size / 4);
    int32_t* block = new int32_t[wordCount > 0 ? wordCount : 1];
    const size_t read = wordCount > 0 ? fread(block, 4, static_cast<size_t>(wordCount), file) : 0;
    fclose(file);
    if (read != static_cast<size_t>(wordCount)) {
        delete[] block;
        return "cannot be read";
    }
    return mask->Parse(block, wordCount);
}

void LoadMaskFile(TZoneMask* mask, const char* name) {
    const std::string problem = TryLoadMaskFile(mask, name);
    if (!problem.empty()) FailMaskFile(name, problem);
}

void FailMaskFile(const char* name, const std::string& problem) {
    char text[768];
    snprintf(text, sizeof text, "The zone mask \"%s\" is not usable: %s. The game data is damaged.",
             name == nullptr ? "" : name, problem.c_str());
    WriteLog("%s", text);
    ShowMessageBox(text, "LoadMaskFile", kMessageBoxError);
    // At once, without the static destructors: the masks load while the loading screen's worker
    // thread may run.
    _Exit(3);
}
