// The item views' level data and the lookups from item and collection numbers: each item's
// name key, its pictures by location kind (lying at a map object, queued at a brushing or an
// analyzing table; none while hidden, carried, stored or handed in) and its journal picture.
// Finds whose names name one kind of find share their pictures, and so do the pieces of one
// puzzle building; only the camp's generic finds have journal pictures.
#include "ui/ItemViews.h"

#include "engine/Localization.h"

namespace {

constexpr int32_t K = kNone;

struct TItemLook {
    const char* nameKey;
    int32_t pictures[kItemViewKinds];
    int32_t journal;
};

const TItemLook kItemLooks[kMaxItemViews] = {
    /*  0 piece of building 4 */ {"PuzzleItem06", {K, 1143, K, 1056, 1056, K, K}, K},
    /*  1 the pickup spots' find */ {"ItemDummyText", {K, 960, K, K, K, K, K}, K},
    /*  2 find kind 8 */ {"GenericItem20", {K, 1115, K, 1032, 1032, K, K}, 984},
    /*  3 find kind 2 */ {"GenericItem002", {K, 1085, K, 1031, 1031, K, K}, 983},
    /*  4 find kind 1 */ {"GenericItem01", {K, 1084, K, 1030, 1030, K, K}, 990},
    /*  5 find kind 4 */ {"GenericItem04", {K, 1087, K, 1034, 1034, K, K}, 989},
    /*  6 find kind 5 */ {"GenericItem05", {K, 1088, K, 1035, 1035, K, K}, 987},
    /*  7 find kind 7 */ {"GenericItem07", {K, 1090, K, 1037, 1037, K, K}, 1014},
    /*  8 piece of building 7 */ {"PuzzleItem02", {K, 1116, K, 1057, 1057, K, K}, K},
    /*  9 piece of building 7 */ {"PuzzleItem03", {K, 1116, K, 1057, 1057, K, K}, K},
    /* 10 piece of building 7 */ {"PuzzleItem08", {K, 1116, K, 1057, 1057, K, K}, K},
    /* 11 piece of building 7 */ {"PuzzleItem09", {K, 1116, K, 1057, 1057, K, K}, K},
    /* 12 piece of building 4 */ {"PuzzleItem11", {K, 1143, K, 1056, 1056, K, K}, K},
    /* 13 piece of building 4 */ {"PuzzleItem12", {K, 1143, K, 1056, 1056, K, K}, K},
    /* 14 piece of building 4 */ {"PuzzleItem13", {K, 1143, K, 1056, 1056, K, K}, K},
    /* 15 find kind 8 */ {"GenericItem08", {K, 1115, K, 1032, 1032, K, K}, 984},
    /* 16 find kind 9 */ {"GenericItem09", {K, 1091, K, 1038, 1038, K, K}, 991},
    /* 17 find kind 2 */ {"GenericItem14", {K, 1085, K, 1031, 1031, K, K}, 983},
    /* 18 find kind 3 */ {"GenericItem15", {K, 1086, K, 1033, 1033, K, K}, 986},
    /* 19 find kind 4 */ {"GenericItem16", {K, 1087, K, 1034, 1034, K, K}, 989},
    /* 20 find kind 5 */ {"GenericItem17", {K, 1088, K, 1035, 1035, K, K}, 987},
    /* 21 find kind 7 */ {"GenericItem19", {K, 1090, K, 1037, 1037, K, K}, 1014},
    /* 22 find kind 9 */ {"GenericItem21", {K, 1091, K, 1038, 1038, K, K}, 991},
    /* 23 find kind 10 */ {"GenericItem22", {K, 1092, K, 1039, 1039, K, K}, 992},
    /* 24 find kind 11 */ {"GenericItem23", {K, 1093, K, 1040, 1040, K, K}, 993},
    /* 25 find kind 0 */ {"GenericItem24", {K, 1083, K, 1029, 1029, K, K}, 985},
    /* 26 find kind 1 */ {"GenericItem25", {K, 1084, K, 1030, 1030, K, K}, 990},
    /* 27 find kind 2 */ {"GenericItem26", {K, 1085, K, 1031, 1031, K, K}, 983},
    /* 28 find kind 3 */ {"GenericItem27", {K, 1086, K, 1033, 1033, K, K}, 986},
    /* 29 find kind 4 */ {"GenericItem28", {K, 1087, K, 1034, 1034, K, K}, 989},
    /* 30 find kind 5 */ {"GenericItem29", {K, 1088, K, 1035, 1035, K, K}, 987},
    /* 31 find kind 6 */ {"GenericItem30", {K, 1089, K, 1036, 1036, K, K}, 988},
    /* 32 find kind 7 */ {"GenericItem31", {K, 1090, K, 1037, 1037, K, K}, 1014},
    /* 33 find kind 8 */ {"GenericItem32", {K, 1115, K, 1032, 1032, K, K}, 984},
    /* 34 find kind 9 */ {"GenericItem33", {K, 1091, K, 1038, 1038, K, K}, 991},
    /* 35 find kind 10 */ {"GenericItem34", {K, 1092, K, 1039, 1039, K, K}, 992},
    /* 36 find kind 11 */ {"GenericItem35", {K, 1093, K, 1040, 1040, K, K}, 993},
    /* 37 find kind 0 */ {"GenericItem36", {K, 1083, K, 1029, 1029, K, K}, 985},
    /* 38 find kind 1 */ {"GenericItem37", {K, 1084, K, 1030, 1030, K, K}, 990},
    /* 39 find kind 2 */ {"GenericItem38", {K, 1085, K, 1031, 1031, K, K}, 983},
    /* 40 find kind 3 */ {"GenericItem39", {K, 1086, K, 1033, 1033, K, K}, 986},
    /* 41 find kind 4 */ {"GenericItem40", {K, 1087, K, 1034, 1034, K, K}, 989},
    /* 42 find kind 5 */ {"GenericItem41", {K, 1088, K, 1035, 1035, K, K}, 987},
    /* 43 find kind 6 */ {"GenericItem42", {K, 1089, K, 1036, 1036, K, K}, 988},
    /* 44 find kind 7 */ {"GenericItem43", {K, 1090, K, 1037, 1037, K, K}, 1014},
    /* 45 find kind 8 */ {"GenericItem44", {K, 1115, K, 1032, 1032, K, K}, 984},
    /* 46 find kind 9 */ {"GenericItem45", {K, 1091, K, 1038, 1038, K, K}, 991},
    /* 47 find kind 10 */ {"GenericItem46", {K, 1092, K, 1039, 1039, K, K}, 992},
    /* 48 find kind 11 */ {"GenericItem47", {K, 1093, K, 1040, 1040, K, K}, 993},
    /* 49 find kind 0 */ {"GenericItem48", {K, 1083, K, 1029, 1029, K, K}, 985},
    /* 50 find kind 1 */ {"GenericItem49", {K, 1084, K, 1030, 1030, K, K}, 990},
    /* 51 find kind 2 */ {"GenericItem50", {K, 1085, K, 1031, 1031, K, K}, 983},
    /* 52 find kind 3 */ {"GenericItem51", {K, 1086, K, 1033, 1033, K, K}, 986},
    /* 53 find kind 4 */ {"GenericItem52", {K, 1087, K, 1034, 1034, K, K}, 989},
    /* 54 find kind 5 */ {"GenericItem53", {K, 1088, K, 1035, 1035, K, K}, 987},
    /* 55 find kind 6 */ {"GenericItem54", {K, 1089, K, 1036, 1036, K, K}, 988},
    /* 56 find kind 7 */ {"GenericItem55", {K, 1090, K, 1037, 1037, K, K}, 1014},
    /* 57 find kind 4 */ {"GenericItem16", {K, 1087, K, 1034, 1034, K, K}, 989},
    /* 58 find kind 3 */ {"GenericItem15", {K, 1086, K, 1033, 1033, K, K}, 986},
    /* 59 piece of building 8 */ {"PuzzleItem18", {K, 1150, K, 1064, 1064, K, K}, K},
    /* 60 piece of building 8 */ {"PuzzleItem20", {K, 1150, K, 1064, 1064, K, K}, K},
    /* 61 piece of building 8 */ {"PuzzleItem21", {K, 1150, K, 1064, 1064, K, K}, K},
    /* 62 piece of building 8 */ {"PuzzleItem23", {K, 1150, K, 1064, 1064, K, K}, K},
    /* 63 piece of building 11 */ {"PuzzleItem24", {K, 1117, K, 1058, 1058, K, K}, K},
    /* 64 piece of building 11 */ {"PuzzleItem25", {K, 1117, K, 1058, 1058, K, K}, K},
    /* 65 piece of building 11 */ {"PuzzleItem26", {K, 1117, K, 1058, 1058, K, K}, K},
    /* 66 piece of building 11 */ {"PuzzleItem27", {K, 1117, K, 1058, 1058, K, K}, K},
    /* 67 piece of building 11 */ {"PuzzleItem28", {K, 1117, K, 1058, 1058, K, K}, K},
    /* 68 piece of building 12 */ {"PuzzleItem29", {K, 1118, K, 1059, 1059, K, K}, K},
    /* 69 piece of building 12 */ {"PuzzleItem30", {K, 1118, K, 1059, 1059, K, K}, K},
    /* 70 piece of building 12 */ {"PuzzleItem31", {K, 1118, K, 1059, 1059, K, K}, K},
    /* 71 piece of building 12 */ {"PuzzleItem32", {K, 1118, K, 1059, 1059, K, K}, K},
    /* 72 piece of building 12 */ {"PuzzleItem33", {K, 1118, K, 1059, 1059, K, K}, K},
    /* 73 piece of building 14 */ {"PuzzleItem34", {K, 1120, K, 1061, 1061, K, K}, K},
    /* 74 piece of building 13 */ {"PuzzleItem36", {K, 1119, K, 1060, 1060, K, K}, K},
    /* 75 piece of building 13 */ {"PuzzleItem37", {K, 1119, K, 1060, 1060, K, K}, K},
    /* 76 piece of building 13 */ {"PuzzleItem38", {K, 1119, K, 1060, 1060, K, K}, K},
    /* 77 piece of building 13 */ {"PuzzleItem39", {K, 1119, K, 1060, 1060, K, K}, K},
    /* 78 piece of building 13 */ {"PuzzleItem40", {K, 1119, K, 1060, 1060, K, K}, K},
    /* 79 piece of building 14 */ {"PuzzleItem41", {K, 1120, K, 1061, 1061, K, K}, K},
    /* 80 piece of building 14 */ {"PuzzleItem42", {K, 1120, K, 1061, 1061, K, K}, K},
    /* 81 piece of building 14 */ {"PuzzleItem43", {K, 1120, K, 1061, 1061, K, K}, K},
    /* 82 piece of building 14 */ {"PuzzleItem44", {K, 1120, K, 1061, 1061, K, K}, K},
    /* 83 piece of building 15 */ {"PuzzleItem45", {K, 1121, K, 1062, 1062, K, K}, K},
    /* 84 piece of building 15 */ {"PuzzleItem46", {K, 1121, K, 1062, 1062, K, K}, K},
    /* 85 piece of building 15 */ {"PuzzleItem46", {K, 1121, K, 1062, 1062, K, K}, K},
    /* 86 piece of building 15 */ {"PuzzleItem47", {K, 1121, K, 1062, 1062, K, K}, K},
    /* 87 piece of building 15 */ {"PuzzleItem47", {K, 1121, K, 1062, 1062, K, K}, K},
    /* 88 piece of building 16 */ {"PuzzleItem48", {K, 1122, K, 1063, 1063, K, K}, K},
    /* 89 piece of building 16 */ {"PuzzleItem48", {K, 1122, K, 1063, 1063, K, K}, K},
    /* 90 piece of building 16 */ {"PuzzleItem49", {K, 1122, K, 1063, 1063, K, K}, K},
    /* 91 piece of building 16 */ {"PuzzleItem49", {K, 1122, K, 1063, 1063, K, K}, K},
    /* 92 piece of building 16 */ {"PuzzleItem50", {K, 1122, K, 1063, 1063, K, K}, K},
    /* 93 piece of building 16 */ {"PuzzleItem50", {K, 1122, K, 1063, 1063, K, K}, K},
    /* 94 the flower of a flower bed */ {"ItemDummyText", {K, K, K, K, K, K, K}, K},
    /* 95 piece of building 8 */ {"PuzzleItem19", {K, 1150, K, 1064, 1064, K, K}, K},
    /* 96 piece of building 8 */ {"PuzzleItem19", {K, 1150, K, 1064, 1064, K, K}, K},
};

// No location kind is drawn in the late item pass.
const int32_t kLateDrawnKinds[kItemViewKinds] = {0, 0, 0, 0, 0, 0, 0};

const char* const kCollectionNameKeys[kCollectionLookups] = {
    "GrantType00", "GrantType01", "GrantType02", "GrantType03", "GrantType04", "GrantType02", "GrantType12",
    "GrantType05", "GrantType06", "GrantType07", "GrantType08", "GrantType09", "GrantType10",
};
const char* const kCollectionMessageKeys[kCollectionLookups] = {
    "GrantMessage00", "GrantMessage01", "GrantMessage02", "GrantMessage03", "GrantMessage04",
    "GrantMessage05", "GrantMessage06", "GrantMessage07", "GrantMessage08", "GrantMessage09",
    "GrantMessage10", "GrantMessage11", "GrantMessage12",
};
const int32_t kCollectionImages[kCollectionLookups] = {1806, 1800, 1803, 1809, 1807, 1808, 1801,
                                                       1799, 1811, 1805, 1810, 1804, 1802};

constexpr int32_t kCarriedIcon = 1755;
constexpr int32_t kCarriedPickupIcon = 1757;
constexpr int32_t kCarriedFlowerIcon = 1756;
constexpr int32_t kPickupItem = 1;
constexpr int32_t kFlowerItem = 94;

bool IsItem(int32_t item) { return item >= 0 && item < kMaxItemViews; }
bool IsCollection(int32_t c) { return c >= 0 && c < kCollectionLookups; }

}  // namespace

int32_t GetItemPicture(int32_t item, int32_t kind) {
    if (!IsItem(item) || kind < 0 || kind >= kItemViewKinds) return kNone;
    return kItemLooks[item].pictures[kind];
}

int32_t IsLateDrawnItemKind(int32_t kind) { return kind >= 0 && kind < kItemViewKinds ? kLateDrawnKinds[kind] : 0; }

int32_t GetItemNameTextId(int32_t item) { return IsItem(item) ? TLocalization::FindKey(kItemLooks[item].nameKey) : kNone; }

int32_t GetItemCarriedIcon(int32_t item) {
    if (item == kPickupItem) return kCarriedPickupIcon;
    if (item == kFlowerItem) return kCarriedFlowerIcon;
    return kCarriedIcon;
}

int32_t GetItemJournalPicture(int32_t item) { return IsItem(item) ? kItemLooks[item].journal : kNone; }

int32_t GetCollectionNameTextId(int32_t collection) {
    return IsCollection(collection) ? TLocalization::FindKey(kCollectionNameKeys[collection]) : kNone;
}

int32_t GetCollectionMessageTextId(int32_t collection) {
    return IsCollection(collection) ? TLocalization::FindKey(kCollectionMessageKeys[collection]) : kNone;
}

int32_t GetCollectionImage(int32_t collection) { return IsCollection(collection) ? kCollectionImages[collection] : kNone; }
