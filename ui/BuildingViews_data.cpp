// The building views' level data, one row per building id 0..19 (the camp builds 0..18): the
// body by state or by level (an id with a by-state body reads all its pictures at its state,
// any other at its level), the see-through body of the tents with work places inside, the hit
// mask and the part pictures with their offsets from the view point and their render flags.
// A tent's parts are its attached work places, shown at their places in the camp from their
// minimum level; they are read from the layout itself. A puzzle building shows each stage of
// its restoration; a sleeping tent its beds.
#include "ui/BuildingViews.h"

#include "engine/Localization.h"
#include "sim/BuiltInLayout.h"
#include "sim/LayoutRows.h"
#include "ui/MapObjectViews.h"

namespace {

constexpr int32_t K = kNone;

struct TBuildingPart {
    int32_t pictures[kBuildingLookColumns];
    int32_t dx[kBuildingLookColumns];
    int32_t dy[kBuildingLookColumns];
    int32_t flags[kBuildingLookColumns];
};

struct TBuildingLook {
    int32_t stateBody[kBuildingLookColumns];
    int32_t stateColumns;
    int32_t levelBody[kBuildingLookColumns];
    int32_t levelColumns;
    int32_t seeThrough[kBuildingLookColumns];
    int32_t seeThroughColumns;
    int32_t hitMask;
    const TBuildingPart* parts;
    int32_t partCount;
};

// Building 2: the beds, shown from the level that has that many.
const TBuildingPart kParts2[] = {
    {{K, 229, 229, 229}, {120, 120, 120, 120}, {195, 195, 195, 195}, {0, 0, 0, 0}},
    {{K, 229, 229, 229}, {182, 182, 182, 182}, {195, 195, 195, 195}, {0, 0, 0, 0}},
    {{K, 229, 229, 229}, {244, 244, 244, 244}, {195, 195, 195, 195}, {0, 0, 0, 0}},
    {{K, K, 229, 229}, {306, 306, 306, 306}, {195, 195, 195, 195}, {0, 0, 0, 0}},
    {{K, K, 229, 229}, {368, 368, 368, 368}, {195, 195, 195, 195}, {0, 0, 0, 0}},
    {{K, K, K, 229}, {430, 430, 430, 430}, {195, 195, 195, 195}, {0, 0, 0, 0}},
};
// Building 4: the stage of the work.
const TBuildingPart kParts4[] = {
    {{K, 1257, 1258, 1260, 1261, K, K}, {475, 475, 475, 475, 475, 475, 475}, {490, 490, 490, 490, 490, 490, 490}, {0, 0, 0, 0, 0, 0, 0}},
};
// Building 7: the stage of the work.
const TBuildingPart kParts7[] = {
    {{K, 1257, 1258, 1260, 1261, K, K}, {155, 155, 155, 155, 155, 155, 155}, {340, 340, 340, 340, 340, 340, 340}, {0, 0, 0, 0, 0, 0, 0}},
};
// Building 8: the stage of the work.
const TBuildingPart kParts8[] = {
    {{K, 1257, 1258, 1260, 1261, K, K}, {555, 555, 555, 555, 555, 555, 555}, {520, 520, 520, 520, 520, 520, 520}, {0, 0, 0, 0, 0, 0, 0}},
};
// Building 9: the beds, shown from the level that has that many.
const TBuildingPart kParts9[] = {
    {{K, 229, 229, 229}, {120, 120, 120, 120}, {195, 195, 195, 195}, {0, 0, 0, 0}},
    {{K, 229, 229, 229}, {182, 182, 182, 182}, {195, 195, 195, 195}, {0, 0, 0, 0}},
    {{K, 229, 229, 229}, {244, 244, 244, 244}, {195, 195, 195, 195}, {0, 0, 0, 0}},
    {{K, K, 229, 229}, {306, 306, 306, 306}, {195, 195, 195, 195}, {0, 0, 0, 0}},
    {{K, K, 229, 229}, {368, 368, 368, 368}, {195, 195, 195, 195}, {0, 0, 0, 0}},
    {{K, K, K, 229}, {430, 430, 430, 430}, {195, 195, 195, 195}, {0, 0, 0, 0}},
};
// Building 10: the beds, shown from the level that has that many.
const TBuildingPart kParts10[] = {
    {{K, 229, 229, 229}, {120, 120, 120, 120}, {195, 195, 195, 195}, {0, 0, 0, 0}},
    {{K, 229, 229, 229}, {182, 182, 182, 182}, {195, 195, 195, 195}, {0, 0, 0, 0}},
    {{K, 229, 229, 229}, {244, 244, 244, 244}, {195, 195, 195, 195}, {0, 0, 0, 0}},
    {{K, K, 229, 229}, {306, 306, 306, 306}, {195, 195, 195, 195}, {0, 0, 0, 0}},
    {{K, K, 229, 229}, {368, 368, 368, 368}, {195, 195, 195, 195}, {0, 0, 0, 0}},
    {{K, K, K, 229}, {430, 430, 430, 430}, {195, 195, 195, 195}, {0, 0, 0, 0}},
};
// Building 11: the stage of the work.
const TBuildingPart kParts11[] = {
    {{K, 1257, 1258, 1260, 1261, K, K}, {750, 750, 750, 750, 750, 750, 750}, {510, 510, 510, 510, 510, 510, 510}, {0, 0, 0, 0, 0, 0, 0}},
};
// Building 12: the stage of the work.
const TBuildingPart kParts12[] = {
    {{K, 1257, 1258, 1260, 1261, K, K}, {225, 225, 225, 225, 225, 225, 225}, {315, 315, 315, 315, 315, 315, 315}, {0, 0, 0, 0, 0, 0, 0}},
};
// Building 13: the stage of the work.
const TBuildingPart kParts13[] = {
    {{K, 1257, 1258, 1260, 1261, K, K}, {165, 165, 165, 165, 165, 165, 165}, {325, 325, 325, 325, 325, 325, 325}, {0, 0, 0, 0, 0, 0, 0}},
};
// Building 14: the stage of the work.
const TBuildingPart kParts14[] = {
    {{K, 1257, 1258, 1260, 1261, K, K}, {295, 295, 295, 295, 295, 295, 295}, {360, 360, 360, 360, 360, 360, 360}, {0, 0, 0, 0, 0, 0, 0}},
};
// Building 15: the stage of the work.
const TBuildingPart kParts15[] = {
    {{K, 1257, 1258, 1260, 1261, K, K}, {435, 435, 435, 435, 435, 435, 435}, {590, 590, 590, 590, 590, 590, 590}, {0, 0, 0, 0, 0, 0, 0}},
};
// Building 16: the stage of the work.
const TBuildingPart kParts16[] = {
    {{K, 1257, 1258, 1260, 1261, K, K}, {585, 585, 585, 585, 585, 585, 585}, {340, 340, 340, 340, 340, 340, 340}, {0, 0, 0, 0, 0, 0, 0}},
};
// Building 19: the stage of the work.
const TBuildingPart kParts19[] = {
    {{K, 1257, 1258, 1260, 1261, K, K}, {110, 110, 110, 110, 110, 110, 110}, {275, 275, 275, 275, 275, 275, 275}, {0, 0, 0, 0, 0, 0, 0}},
};

const TBuildingLook kLooks[kBuildingViewIds] = {
    /*  0 analyzing tent */ {{}, 0, {221, 222, 223, K, 250, 251}, 6, {224, 225, 226, K, 231, 232}, 6, 217, nullptr, 0},
    /*  1 food store */ {{248, 248, 248, 248, K, K, 1222, 1222}, 8, {}, 0, {}, 0, 246, nullptr, 0},
    /*  2 sleeping tent */ {{}, 0, {218, 219, 220, 228}, 4, {}, 0, 249, kParts2, 6},
    /*  3 fortune teller */ {{230, 235}, 2, {}, 0, {}, 0, 245, nullptr, 0},
    /*  4 puzzle building */ {{1202, 1202, 1202, 1203, 1204, 1204, 1201}, 7, {}, 0, {}, 0, 1205, kParts4, 1},
    /*  5 brushing tent */ {{}, 0, {236, 237, 240, K}, 4, {231, 232, 233, K, 238, 239}, 6, 227, nullptr, 0},
    /*  6 cooking tent */ {{}, 0, {242, 243, 244, K}, 4, {247, 252, 253, K}, 4, 234, nullptr, 0},
    /*  7 puzzle building of the second kind */ {{1215, 1215, 1215, 1216, 1217, 1217, 1219}, 7, {}, 0, {}, 0, 1225, kParts7, 1},
    /*  8 puzzle building */ {{1220, 1220, 1220, 1221, 1223, 1223, 1224}, 7, {}, 0, {}, 0, 1212, kParts8, 1},
    /*  9 sleeping tent */ {{}, 0, {218, 219, 220, 228}, 4, {}, 0, 249, kParts9, 6},
    /* 10 sleeping tent */ {{}, 0, {218, 219, 220, 228}, 4, {}, 0, 249, kParts10, 6},
    /* 11 puzzle building of the second kind */ {{1226, 1226, 1226, 1227, 1228, 1228, 1229}, 7, {}, 0, {}, 0, 1240, kParts11, 1},
    /* 12 puzzle building */ {{1230, 1230, 1230, 1231, 1233, 1233, 1234}, 7, {}, 0, {}, 0, 1264, kParts12, 1},
    /* 13 puzzle building */ {{1235, 1235, 1235, 1236, 1237, 1237, 1238}, 7, {}, 0, {}, 0, 1259, kParts13, 1},
    /* 14 puzzle building of the second kind */ {{1239, 1239, 1239, 1241, 1242, 1242, 1243}, 7, {}, 0, {}, 0, 1249, kParts14, 1},
    /* 15 puzzle building */ {{1244, 1244, 1244, 1245, 1246, 1246, 1247}, 7, {}, 0, {}, 0, 1218, kParts15, 1},
    /* 16 puzzle building */ {{1248, 1248, 1248, 1250, 1251, 1251, 1252}, 7, {}, 0, {}, 0, 1232, kParts16, 1},
    /* 17 excavators' tent */ {{}, 0, {1206, 1207, 1208, K}, 4, {}, 0, 241, nullptr, 0},
    /* 18 surveyors' tent */ {{}, 0, {1209, 1210, 1211, K}, 4, {}, 0, 254, nullptr, 0},
    /* 19 no building of the camp */ {{1253, 1253, 1253, 1254, 1255, 1255, 1256}, 7, {1253, 1254, 1255, 1256}, 4, {}, 0, 1267, kParts19, 1},
};

// Every part of every building type is drawn in pass 1.
constexpr int32_t kPartPass = 1;

const char* const kNameKeys[19] = {
    "BuildingAnalyzingTent", "BuildingKitchen",     "BuildingSleepingTent",  "BuildingFortuneTeller",
    "BuildingGate",          "BuildingBrushingTent", "BuildingCookingTent",  "BuildingSpring",
    "BuildingLibrary",       "BuildingSleepingTent", "BuildingSleepingTent", "BuildingFountain",
    "BuildingRightZiggurat", "BuildingLeftZiggurat", "BuildingWaterfall",    "BuildingPalace",
    "BuildingThrone",        "BuildingExcavatorsTent", "BuildingSurveyorsTent",
};

const TBuildingLook* LookOf(int32_t id) { return id >= 0 && id < kBuildingViewIds ? &kLooks[id] : nullptr; }

int32_t At(const int32_t* row, int32_t columns, int32_t index) { return index >= 0 && index < columns ? row[index] : kNone; }

// The layout's row of a building id with attached work places; null for the others.
const TLayoutBuildingRow* AttachingRow(int32_t id) {
    if (id < 0 || id >= kLayoutBuildingRowCount || kLayoutBuildings[id].attachedCount == 0) return nullptr;
    return &kLayoutBuildings[id];
}

// Attached work place p of a tent: from its minimum level, the place's own picture, offset by
// its position from the tent's; a negative index is no part.
int32_t AttachedPicture(const TLayoutBuildingRow& row, int32_t part, int32_t level) {
    if (part < 0 || part >= row.attachedCount || level < 0 || level >= kBuildingLookColumns) return kNone;
    if (level < row.levels[part]) return kNone;
    return GetMapObjectBodyAnimation(row.attached[part], 0);
}

const TBuildingPart* PartOf(const TBuildingLook* look, int32_t part) {
    return look && part >= 0 && part < look->partCount ? &look->parts[part] : nullptr;
}

}  // namespace

int32_t HasBuildingStateBody(int32_t id) {
    const TBuildingLook* look = LookOf(id);
    return look && look->stateColumns > 0 ? 1 : 0;
}

int32_t HasBuildingLevelBody(int32_t id) {
    const TBuildingLook* look = LookOf(id);
    return look && look->levelColumns > 0 ? 1 : 0;
}

int32_t GetBuildingLookIndex(int32_t id, int32_t state, int32_t level) {
    if (HasBuildingStateBody(id)) return state;
    if (HasBuildingLevelBody(id)) return level;
    return kNone;
}

int32_t GetBuildingBodyAnimation(int32_t id, int32_t state, int32_t level) {
    const TBuildingLook* look = LookOf(id);
    if (!look) return kNone;
    if (look->stateColumns > 0) return At(look->stateBody, look->stateColumns, state);
    return At(look->levelBody, look->levelColumns, level);
}

int32_t GetBuildingSeeThroughAnimation(int32_t id, int32_t level) {
    const TBuildingLook* look = LookOf(id);
    return look ? At(look->seeThrough, look->seeThroughColumns, level) : kNone;
}

int32_t GetBuildingPartAnimation(int32_t id, int32_t part, int32_t state, int32_t level) {
    if (!HasBuildingStateBody(id) && !HasBuildingLevelBody(id)) return kNone;
    if (const TLayoutBuildingRow* row = AttachingRow(id)) return AttachedPicture(*row, part, level);
    const TBuildingPart* p = PartOf(LookOf(id), part);
    const int32_t index = GetBuildingLookIndex(id, state, level);
    return p && index >= 0 && index < kBuildingLookColumns ? p->pictures[index] : kNone;
}

int32_t GetBuildingPartDx(int32_t id, int32_t part, int32_t state, int32_t level) {
    if (const TLayoutBuildingRow* row = AttachingRow(id)) {
        if (part < 0 || part >= row->attachedCount) return 0;
        return GetBuiltInObjectSpec(row->attached[part]).position.x - row->x;
    }
    const TBuildingPart* p = PartOf(LookOf(id), part);
    const int32_t index = GetBuildingLookIndex(id, state, level);
    return p && index >= 0 && index < kBuildingLookColumns ? p->dx[index] : 0;
}

int32_t GetBuildingPartDy(int32_t id, int32_t part, int32_t state, int32_t level) {
    if (const TLayoutBuildingRow* row = AttachingRow(id)) {
        if (part < 0 || part >= row->attachedCount) return 0;
        return GetBuiltInObjectSpec(row->attached[part]).position.y - row->y;
    }
    const TBuildingPart* p = PartOf(LookOf(id), part);
    const int32_t index = GetBuildingLookIndex(id, state, level);
    return p && index >= 0 && index < kBuildingLookColumns ? p->dy[index] : 0;
}

int32_t GetBuildingPartFlags(int32_t id, int32_t part, int32_t state, int32_t level) {
    if (AttachingRow(id)) return 0;
    const TBuildingPart* p = PartOf(LookOf(id), part);
    const int32_t index = GetBuildingLookIndex(id, state, level);
    return p && index >= 0 && index < kBuildingLookColumns ? p->flags[index] : 0;
}

int32_t GetBuildingHitMask(int32_t id) {
    const TBuildingLook* look = LookOf(id);
    return look ? look->hitMask : kNone;
}

int32_t GetBuildingPartPass(int32_t part, int32_t type) {
    if (part < 0 || part >= kBuildingParts || type < 0 || type >= 10) return kNone;
    return kPartPass;
}

int32_t GetBuildingNameTextId(int32_t slot) {
    if (slot < 0 || slot >= 19) return kNone;
    return TLocalization::FindKey(kNameKeys[slot]);
}
