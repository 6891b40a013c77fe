#pragma once
// The save stream: one fixed 10 MiB buffer with a write position and a read position. Every
// module's save appends its section; its load reads the same bytes back in the same order.
// The save-file layer makes one archive per save or load (with new, it is too large for the
// stack) and frees it afterwards. Integers are stored as their four little-endian bytes.
//
// Bounds: a write that would pass the capacity, or a read past the written size, copies nothing
// of the part outside (a read yields zeros there) and marks the archive overrun, so a bad
// section can never touch memory outside the buffer.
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
    void SkipInt(int32_t expectedVersion);
    const uint8_t* GetData() const { return m_buffer; }
    uint8_t* GetData() { return m_buffer; }
    int32_t GetSize() const { return m_writePos; }
    void Assign(const void* data, int32_t count);

    int32_t GetReadPos() const { return m_readPos; }
    bool IsOverrun() const { return m_overrun; }

private:
    uint8_t m_buffer[kSaveArchiveCapacity];
    int32_t m_writePos;
    int32_t m_readPos;
    bool m_overrun;
};

class TApplication;
// The first part of every saved game: the int32 marker 1, the application section, then the
// camp simulation's whole-game section. The load passes over the marker without testing it.
void SaveWholeGame(TSaveArchive* archive, TApplication* application);
void LoadWholeGame(TSaveArchive* archive, TApplication* application);
