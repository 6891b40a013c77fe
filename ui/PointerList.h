#pragma once
// The fixed list of widget pointers behind TButtonList and THotZoneGroup: up to N members in the
// order they were added, not owned. A member past the capacity is refused with a log line.
#include <cstdint>

#include "core/Log.h"

template <class T, int N>
class TPointerList {
public:
    TPointerList() { Clear(); }
    // `what` names the members in the log line ("buttons").
    bool Add(T* member, const char* owner, const char* what) {
        if (m_count >= N) {
            WriteLog("A %s holds %d %s; one more is refused", owner, N, what);
            return false;
        }
        m_members[m_count++] = member;
        return true;
    }
    int32_t Count() const { return m_count; }
    T* Get(int32_t i) const { return i >= 0 && i < m_count ? m_members[i] : nullptr; }
    void Clear() {
        for (T*& m : m_members) m = nullptr;
        m_count = 0;
    }

private:
    T* m_members[N];
    int32_t m_count;
};
