#pragma once
// Probe tables for the script engine: a handful of opcodes whose handlers write every call into a
// log, so that a test can compare the order of conditions, STARTs and UPDATEs frame by frame.
// Every probe opcode's first value is a tag that names the call in the log.
//   actions:    kProbeAtOnce {tag}          done at once
//               kProbeWait {tag, frames}    done in the UPDATE that counts its frames-th frame
//               kProbeCancel {tag, key}     START cancels the scripts with the key
//               kProbeRearm {tag, key}      START re-arms the scripts with the key
//               kProbeHold {tag}            never done
//               kProbeRearmLate {tag, key}  its UPDATE re-arms the scripts with the key, done
//   conditions: kProbeAnswer {tag, input}   answers g_inputs[input]
//               kProbeOnce {tag, input}     a one-shot latch of its own on g_inputs[input]
//               kProbeFinished {key}        the real "script finished" condition
// Log entries: "<frame> C<tag>" for a condition, "<frame> S<tag>" and "<frame> U<tag>".
#include <string>
#include <vector>

#include "app/Application.h"
#include "script/ScriptStore.h"

namespace probe {

enum : int32_t { kProbeAtOnce = 1, kProbeWait = 2, kProbeCancel = 3, kProbeRearm = 4, kProbeHold = 5, kProbeRearmLate = 6 };
enum : int32_t { kProbeAnswer = 1, kProbeOnce = 2, kProbeFinished = 3 };

inline std::vector<std::string> g_log;
inline int g_frame = 0;
inline int32_t g_inputs[8];
inline bool g_latched[64];

inline void Note(char what, const void* record) {
    g_log.push_back(std::to_string(g_frame) + " " + what + std::to_string(RecordValue(record, 0)));
}

inline void LogStart(int32_t, TApplication*, const void* record, int32_t*) { Note('S', record); }
inline int32_t AtOnce(int32_t, TApplication*, const void* record, int32_t*) {
    Note('U', record);
    return 1;
}
inline int32_t Wait(int32_t, TApplication*, const void* record, int32_t* frames) {
    Note('U', record);
    return ++*frames >= RecordValue(record, 1);
}
inline int32_t Hold(int32_t, TApplication*, const void* record, int32_t*) {
    Note('U', record);
    return 0;
}
inline void CancelStart(int32_t, TApplication*, const void* record, int32_t*) {
    Note('S', record);
    TScriptStore::Cancel(RecordValue(record, 1));
}
inline void RearmStart(int32_t, TApplication*, const void* record, int32_t*) {
    Note('S', record);
    TScriptStore::Rearm(RecordValue(record, 1));
}

inline int32_t RearmUpdate(int32_t, TApplication*, const void* record, int32_t*) {
    Note('U', record);
    TScriptStore::Rearm(RecordValue(record, 1));
    return 1;
}

inline int32_t Answer(int32_t, TApplication*, const void* record) {
    Note('C', record);
    return g_inputs[RecordValue(record, 1)];
}
inline int32_t Once(int32_t, TApplication*, const void* record) {
    Note('C', record);
    const int32_t tag = RecordValue(record, 0);
    if (g_latched[tag] || !g_inputs[RecordValue(record, 1)]) return 0;
    g_latched[tag] = true;
    return 1;
}
inline int32_t Finished(int32_t, TApplication*, const void* record) {
    return TScriptStore::IsFinished(RecordValue(record, 0));
}

struct TTables {
    TActionRow actions[kActionOpcodeCount];
    TConditionRow conditions[kConditionOpcodeCount];
    TTables() {
        for (TActionRow& r : actions) r = {"ProbeUnbuilt", nullptr, nullptr, 1, false};
        for (TConditionRow& r : conditions) r = {"ProbeUnbuilt", nullptr, 1, false};
        actions[kProbeAtOnce] = {"ProbeAtOnce", LogStart, AtOnce, 1, true};
        actions[kProbeWait] = {"ProbeWait", LogStart, Wait, 2, true};
        actions[kProbeCancel] = {"ProbeCancel", CancelStart, AtOnce, 2, true};
        actions[kProbeRearm] = {"ProbeRearm", RearmStart, AtOnce, 2, true};
        actions[kProbeHold] = {"ProbeHold", LogStart, Hold, 1, true};
        actions[kProbeRearmLate] = {"ProbeRearmLate", LogStart, RearmUpdate, 2, true};
        conditions[kProbeAnswer] = {"ProbeAnswer", Answer, 2, true};
        conditions[kProbeOnce] = {"ProbeOnce", Once, 2, true};
        conditions[kProbeFinished] = {"ProbeFinished", Finished, 1, true};
    }
};

inline const TTables& Tables() {
    static const TTables tables;
    return tables;
}

// Installs the probe tables and starts a fresh log; the destructor gives the game's tables back
// and empties the store.
struct TProbeScope {
    TProbeScope() {
        TScriptStore::UseTables(Tables().actions, Tables().conditions);
        g_log.clear();
        g_frame = 0;
        for (int32_t& i : g_inputs) i = 0;
        for (bool& l : g_latched) l = false;
    }
    ~TProbeScope() {
        TScriptStore::Clear();
        TScriptStore::UseTables(nullptr, nullptr);
    }
};

// Runs the store for one frame (numbered from 1).
inline void Frame(TApplication* app) {
    ++g_frame;
    TScriptStore::RunAll(0, app);
}

}  // namespace probe
