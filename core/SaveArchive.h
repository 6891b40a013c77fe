#pragma once
// The save stream: one fixed 10 MiB buffer with a write position and a read position. Every
// module's save appends its section; its load reads the same bytes back in the same order.
// The save-file layer makes one archive per save or load (with new, it is too large for the
// stack) and frees it afterwards. Integers are stored as their four little-endian bytes, floats
// as the four little-endian bytes of their IEEE-754 bits, UTF-16 text as little-endian units.
//
// Bounds: a write that would pass the capacity, or a read past the written size, copies nothing
// of the part outside (a read yields zeros there) and marks the archive overrun, so a bad
// section can never touch memory outside the buffer.
//
// Damage: a loader that reads a count, index or value it cannot use marks the archive damaged
// (with the section's name and the value, logged once) and stops using it; the whole-game load
// then refuses the file as a whole.
#include <cstddef>
#include <cstdint>

constexpr int32_t kSaveArchiveCapacity = 10485760;

class TSaveArchive {
public:
    TSaveArchive();

    void Reset();
    void Write(const void* source, int32_t count);
    void Read(void* destination, int32_t count);
    void WriteInt(int32_t value);
    void ReadInt(int32_t* value);
    void SkipInt(int32_t expectedVersion);
    void WriteFloat(float value);
    void ReadFloat(float* value);
    // count UTF-16 units, two little-endian bytes each.
    void WriteUnits(const char16_t* units, int32_t count);
    void ReadUnits(char16_t* units, int32_t count);
    const uint8_t* GetData() const { return m_buffer; }
    uint8_t* GetData() { return m_buffer; }
    int32_t GetSize() const { return m_writePos; }
    void Assign(const void* data, int32_t count);

    int32_t GetReadPos() const { return m_readPos; }
    bool IsOverrun() const { return m_overrun; }
    // Marks the archive damaged; the first mark of an archive writes one log line naming the
    // section and the value.
    void MarkDamaged(const char* section, int32_t value);
    bool IsDamaged() const { return m_damaged; }

private:
    uint8_t m_buffer[kSaveArchiveCapacity];
    int32_t m_writePos;
    int32_t m_readPos;
    bool m_overrun;
    bool m_damaged;
};
