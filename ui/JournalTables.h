#pragma once
// The journal's fixed data: the twenty storyline pages, the fifteen characters offered for hire
// with their prices, the thirteen tent upgrades with theirs, and the eight buildings the Upgrade
// tab looks at. Read-only tables for the whole run (ui/JournalTables.cpp).
#include <cstdint>

#include "core/None.h"

constexpr int32_t kStoryPageCount = 20;
constexpr int32_t kStorySpreadCount = 10;   // spread s shows pages 2s (left) and 2s + 1 (right)
constexpr int32_t kHireRowCount = 15;
constexpr int32_t kUpgradeRowCount = 13;
constexpr int32_t kUpgradeBuildingCount = 8;

struct TStoryPageRow {
    int32_t picture;      // animation id
    const char* header;   // text keys
    const char* body;
    int32_t scriptKey;    // the story script a replay arms again; kNone for a page without one
};

struct THireRow {
    int32_t character;        // character id
    const char* rowText;      // text keys
    const char* confirmText;
    int32_t price;            // money
};

struct TUpgradeRow {
    int32_t buildingType;
    int32_t picture;          // animation id
    const char* name;         // text keys
    int32_t levelFrom;
    int32_t levelTo;
    const char* title;
    const char* description;
    int32_t price;            // money
};

extern const TStoryPageRow kStoryPages[kStoryPageCount];
extern const THireRow kHireRows[kHireRowCount];
extern const TUpgradeRow kUpgradeRows[kUpgradeRowCount];
// Building ids in the order the Upgrade tab lists them.
extern const int32_t kUpgradeBuildingIds[kUpgradeBuildingCount];

// The upgrade row for a building of that type at that level; null when there is none (the
// building is at its highest level, or its type has no upgrades).
const TUpgradeRow* FindUpgradeRow(int32_t buildingType, int32_t level);
