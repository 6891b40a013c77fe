/*
 * Serialises values into one fixed buffer with separate write and read positions, low byte first
 * on any machine. Integers and floats go through Write and Read, which check the bounds. A
 * transfer that does not fit sets the overrun flag and the call returns normally, so a caller can
 * run through a whole section and look at the flag afterwards.
 */
#include "core/SaveArchive.h"

#include <cstring>

#include "core/Log.h"

TSaveArchive::TSaveArchive() : m_writePos(0), m_readPos(0), m_overrun(false), m_damaged(false) {}

void TSaveArchive::Reset() {
    m_writePos = 0;
    m_readPos = 0;
    m_overrun = false;
    m_damaged = false;
}

void TSaveArchive::Write(const void* source, int32_t count) {
    if (count <= 0) return;
    // Compared with the room left rather than by adding to the position, so a huge count cannot
    // overflow.
    if (count > kSaveArchiveCapacity - m_writePos) {
        // Nothing of an oversized write is stored: a partial section would be worse than none.
        m_overrun = true;
        return;
    }
    memcpy(m_buffer + m_writePos, source, static_cast<size_t>(count));
    m_writePos += count;
}

void TSaveArchive::Read(void* destination, int32_t count) {
    if (count <= 0) return;
    uint8_t* out = static_cast<uint8_t*>(destination);
    int32_t available = m_writePos - m_readPos;
    // An earlier short read can leave the read position past the data. With 10 bytes held, reading
    // 4 at position 8 copies 2, zeroes 2 and moves to 12, which makes this -2 next time.
    if (available < 0) available = 0;
    int32_t copied = count < available ? count : available;
    if (copied > 0) memcpy(out, m_buffer + m_readPos, static_cast<size_t>(copied));
    if (copied < count) {
        memset(out + copied, 0, static_cast<size_t>(count - copied));
        m_overrun = true;
    }
    // The position still advances by the full count, so later reads stay past the end too.
    int64_t next = static_cast<int64_t>(m_readPos) + count;
    m_readPos = next > kSaveArchiveCapacity ? kSaveArchiveCapacity : static_cast<int32_t>(next);
}

void TSaveArchive::WriteInt(int32_t value) {
    // 0x01020304 is stored as 04 03 02 01.
    uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                        static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    Write(bytes, 4);
}

void TSaveArchive::ReadInt(int32_t* value) {
    uint8_t b[4];
    Read(b, 4);
    *value = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                  static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}

void TSaveArchive::WriteFloat(float value) {
    uint32_t bits;
    // The bit pattern is copied, not converted, so a float comes back exactly.
    memcpy(&bits, &value, 4);
    WriteInt(static_cast<int32_t>(bits));
}

void TSaveArchive::ReadFloat(float* value) {
    int32_t bits;
    ReadInt(&bits);
    memcpy(value, &bits, 4);
}

void TSaveArchive::WriteUnits(const char16_t* units, int32_t count) {
    if (count <= 0) return;
    // The whole text is checked before the first unit, so it is stored entirely or not at all;
    // doubling in 64 bits keeps a large count from wrapping.
    if (static_cast<int64_t>(count) * 2 > kSaveArchiveCapacity - m_writePos) {
        m_overrun = true;
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        m_buffer[m_writePos++] = static_cast<uint8_t>(units[i]);
        m_buffer[m_writePos++] = static_cast<uint8_t>(units[i] >> 8);
    }
}

void TSaveArchive::ReadUnits(char16_t* units, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        uint8_t b[2];
        // Past the end Read gives zeros, so a cut text is filled up with zero units.
        Read(b, 2);
        units[i] = static_cast<char16_t>(b[0] | b[1] << 8);
    }
}

void TSaveArchive::MarkDamaged(const char* section, int32_t value) {
    // Only the first damage since the last Reset is logged.
    if (!m_damaged) WriteLog("Saved game damaged: %s holds %d", section, value);
    m_damaged = true;
}

void TSaveArchive::SkipInt(int32_t) {
    int32_t ignored;
    // Consumes four bytes whatever they hold, keeping the reads after it in step.
    Read(&ignored, 4);
}

void TSaveArchive::Assign(const void* data, int32_t count) {
    if (count < 0) count = 0;
    if (count > kSaveArchiveCapacity) {
        m_overrun = true;
        count = kSaveArchiveCapacity;
    }
    if (count > 0) memcpy(m_buffer, data, static_cast<size_t>(count));
    m_writePos = count;
}
