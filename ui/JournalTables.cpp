/*
 * Holds the journal's fixed data and the one search over it. The story pages are taken by page
 * number, while the hire and building tables are walked from top to bottom, so their order is the
 * order of the offers on the book. FindUpgradeRow links a building's type and present level to its
 * next upgrade. The header has to be included before the tables: its extern declarations give
 * these const arrays external linkage, which a const at namespace scope would otherwise not have.
 */
#include "ui/JournalTables.h"

#include <cstddef>

// The index is the page number and also the index of the saved unlocked flag, so moving a row
// would make an existing save unlock a different page. Page 8, for example, is the left page of
// spread 4 (2 * 4) and replays script 308, and page 11 is the right page of spread 5 and replays
// script 309.
const TStoryPageRow kStoryPages[] = {
    /*  0 */ {847, "StoryHeader00", "StoryText00", kNone},
    /*  1 */ {848, "StoryHeader01", "StoryText01", 307},
    /*  2 */ {849, "StoryHeader02", "StoryText02", kNone},
    /*  3 */ {850, "StoryHeader03", "StoryText03", kNone},
    /*  4 */ {851, "StoryHeader04", "StoryText04", kNone},
    /*  5 */ {852, "StoryHeader05", "StoryText05", kNone},
    /*  6 */ {853, "StoryHeader06", "StoryText06", kNone},
    /*  7 */ {854, "StoryHeader07", "StoryText07", kNone},
    /*  8 */ {855, "StoryHeader08", "StoryText08", 308},
    /*  9 */ {856, "StoryHeader09", "StoryText09", kNone},
    /* 10 */ {857, "StoryHeader10", "StoryText10", kNone},
    /* 11 */ {858, "StoryHeader11", "StoryText11", 309},
    /* 12 */ {859, "StoryHeader12", "StoryText12", kNone},
    /* 13 */ {860, "StoryHeader13", "StoryText13", kNone},
    /* 14 */ {861, "StoryHeader14", "StoryText14", kNone},
    /* 15 */ {862, "StoryHeader15", "StoryText15", kNone},
    /* 16 */ {863, "StoryHeader16", "StoryText16", kNone},
    /* 17 */ {864, "StoryHeader17", "StoryText17", kNone},
    /* 18 */ {865, "StoryHeader18", "StoryText18", kNone},
    // The last page closes the story with the first header and the opening scene's last line.
    /* 19 */ {866, "StoryHeader00", "PanScene1_3", kNone},
};
static_assert(sizeof kStoryPages / sizeof kStoryPages[0] == kStoryPageCount, "one row per storyline page");

// The order here is the order on the Hire tab, by rising price and not by id. BuildHireTab skips
// those already hired, so a row's number is not its entry's number: with character 8 hired, row 1
// becomes entry 0.
const THireRow kHireRows[] = {
    /*  0 */ {8, "Hire.Character08", "Hire.Character08.Descr", 200},
    /*  1 */ {1, "Hire.Character01", "Hire.Character01.Descr", 200},
    /*  2 */ {2, "Hire.Character02", "Hire.Character02.Descr", 300},
    /*  3 */ {3, "Hire.Character03", "Hire.Character03.Descr", 300},
    /*  4 */ {5, "Hire.Character05", "Hire.Character05.Descr", 300},
    /*  5 */ {6, "Hire.Character06", "Hire.Character06.Descr", 400},
    /*  6 */ {7, "Hire.Character07", "Hire.Character07.Descr", 400},
    /*  7 */ {10, "Hire.Character10", "Hire.Character10.Descr", 500},
    /*  8 */ {11, "Hire.Character11", "Hire.Character11.Descr", 500},
    /*  9 */ {12, "Hire.Character12", "Hire.Character12.Descr", 500},
    /* 10 */ {13, "Hire.Character13", "Hire.Character13.Descr", 600},
    /* 11 */ {14, "Hire.Character14", "Hire.Character14.Descr", 600},
    /* 12 */ {15, "Hire.Character15", "Hire.Character15.Descr", 600},
    /* 13 */ {16, "Hire.Character16", "Hire.Character16.Descr", 700},
    /* 14 */ {17, "Hire.Character17", "Hire.Character17.Descr", 700},
};
static_assert(sizeof kHireRows / sizeof kHireRows[0] == kHireRowCount, "one row per character for hire");

// Each row is one step up of a building type, from levelFrom to the level above. The levels of a
// type must join without a gap, because after an upgrade the next offer is looked up by the level
// just reached: 0 to 1 for 2000, then 1 to 2 for 3000, for type 2.
const TUpgradeRow kUpgradeRows[] = {
    /*  0 */ {2, 1712, "BuildingSleepingTent", 0, 1, "Upgrade.SleepingTent1", "Upgrade.SleepingTent1.Descr", 2000},
    /*  1 */ {2, 1712, "BuildingSleepingTent", 1, 2, "Upgrade.SleepingTent2", "Upgrade.SleepingTent2.Descr", 3000},
    /*  2 */ {2, 1712, "BuildingSleepingTent", 2, 3, "Upgrade.SleepingTent3", "Upgrade.SleepingTent3.Descr", 4000},
    /*  3 */ {7, 1708, "BuildingAnalyzingTent", 0, 1, "Upgrade.AnalyzingTent1", "Upgrade.AnalyzingTent1.Descr", 2000},
    /*  4 */ {7, 1708, "BuildingAnalyzingTent", 1, 2, "Upgrade.AnalyzingTent2", "Upgrade.AnalyzingTent2.Descr", 4000},
    /*  5 */ {6, 1709, "BuildingBrushingTent", 0, 1, "Upgrade.BrushingTent1", "Upgrade.BrushingTent1.Descr", 2000},
    /*  6 */ {6, 1709, "BuildingBrushingTent", 1, 2, "Upgrade.BrushingTent2", "Upgrade.BrushingTent2.Descr", 4000},
    /*  7 */ {8, 1710, "BuildingExcavatorsTent", 0, 1, "Upgrade.ExcavatorsTent1", "Upgrade.ExcavatorsTent1.Descr", 2000},
    /*  8 */ {8, 1710, "BuildingExcavatorsTent", 1, 2, "Upgrade.ExcavatorsTent2", "Upgrade.ExcavatorsTent2.Descr", 4000},
    /*  9 */ {9, 1713, "BuildingSurveyorsTent", 0, 1, "Upgrade.SurveyorsTent1", "Upgrade.SurveyorsTent1.Descr", 2000},
    /* 10 */ {9, 1713, "BuildingSurveyorsTent", 1, 2, "Upgrade.SurveyorsTent2", "Upgrade.SurveyorsTent2.Descr", 4000},
    /* 11 */ {5, 1711, "BuildingCookingTent", 0, 1, "Upgrade.CookingTent1", "Upgrade.CookingTent1.Descr", 2500},
    /* 12 */ {5, 1711, "BuildingCookingTent", 1, 2, "Upgrade.CookingTent2", "Upgrade.CookingTent2.Descr", 3500},
};
static_assert(sizeof kUpgradeRows / sizeof kUpgradeRows[0] == kUpgradeRowCount, "one row per tent upgrade");

// These are building ids, not the types that kUpgradeRows is keyed by; the type is asked of the
// building itself. Each id gives at most one entry, so kUpgradeBuildingCount entries are enough
// for the tab.
const int32_t kUpgradeBuildingIds[] = {2, 9, 10, 0, 5, 17, 18, 6};
static_assert(sizeof kUpgradeBuildingIds / sizeof kUpgradeBuildingIds[0] == kUpgradeBuildingCount,
              "eight buildings on the Upgrade tab");

// Scans from the top and answers the first match; no type and level pair occurs twice in the
// table. Type 7 at level 1 gives row 4, for 4000, and at level 2 nothing matches. The pointer goes
// into the constant table, so it stays valid for the whole run.
const TUpgradeRow* FindUpgradeRow(int32_t buildingType, int32_t level) {
    for (const TUpgradeRow& row : kUpgradeRows)
        if (row.buildingType == buildingType && row.levelFrom == level) return &row;
    return nullptr;
}
