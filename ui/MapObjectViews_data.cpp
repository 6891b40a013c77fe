// The map-object views' level data, one row per map-object id of the built-in camp (0..97):
// the body pictures and the overlay pictures with their offsets, each by state (by dig code for
// a dig site), and the hit mask; then the glints by item group and the draw passes by type.
// The dig sites take the look of site 0 (a mound that shows while it holds finds) or of site 21
// (hidden finds that only their glint shows once discovered), alternating by id. A dining table
// drawn by its building's picture (the food store's) has no body of its own. The tents' tables
// are smaller than the two that stand alone, with pictures and masks of their own; their lamp is
// the free-standing analyzing table's, placed on their tops.
#include "ui/MapObjectViews.h"

#include "sim/DigSite.h"

namespace {

constexpr int32_t K = kNone;

struct TMapObjectLook {
    int32_t body[kMapObjectLookColumns];
    int32_t columns;   // entries in use: the object's states, or the eight dig codes
    int32_t hasOverlay;
    int32_t overlay[kMapObjectLookColumns];
    int32_t dx[kMapObjectLookColumns];
    int32_t dy[kMapObjectLookColumns];
    int32_t hitMask;
};

const TMapObjectLook kLooks[kMapObjectViewIds] = {
    /*  0 dig site */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /*  1 brushing table */ {{892, 892}, 2, 0, {}, {}, {}, 891},
    /*  2 analyzing table */ {{890, 890}, 2, 1, {K, 888}, {30, 71}, {150, 119}, 889},
    /*  3 dining table */ {{898}, 1, 0, {}, {}, {}, 945},
    /*  4 single spot */ {{901}, 1, 0, {}, {}, {}, 902},
    /*  5 single spot */ {{901}, 1, 0, {}, {}, {}, 902},
    /*  6 dining table */ {{898}, 1, 0, {}, {}, {}, 945},
    /*  7 dining table */ {{898}, 1, 0, {}, {}, {}, 945},
    /*  8 brushing table of the brushing tent */ {{912, 912}, 2, 0, {}, {}, {}, 914},
    /*  9 brushing table of the brushing tent */ {{912, 912}, 2, 0, {}, {}, {}, 914},
    /* 10 brushing table of the brushing tent */ {{912, 912}, 2, 0, {}, {}, {}, 914},
    /* 11 analyzing table of the analyzing tent */ {{913, 913}, 2, 1, {K, 888}, {0, -59}, {0, 19}, 915},
    /* 12 analyzing table of the analyzing tent */ {{913, 913}, 2, 1, {K, 888}, {0, -59}, {0, 19}, 915},
    /* 13 analyzing table of the analyzing tent */ {{913, 913}, 2, 1, {K, 888}, {0, -59}, {0, 19}, 915},
    /* 14 cooking station */ {{903, 904}, 2, 0, {}, {}, {}, 905},
    /* 15 cooking station */ {{903, 904}, 2, 0, {}, {}, {}, 905},
    /* 16 cooking station */ {{903, 904}, 2, 0, {}, {}, {}, 905},
    /* 17 single spot */ {{901}, 1, 0, {}, {}, {}, 902},
    /* 18 pickup spot */ {{K, 906, 907, 908}, 4, 0, {}, {}, {}, 961},
    /* 19 pickup spot */ {{K, 906, 907, 908}, 4, 0, {}, {}, {}, 961},
    /* 20 pickup spot */ {{K, 906, 907, 908}, 4, 0, {}, {}, {}, 961},
    /* 21 dig site */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 22 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 23 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 24 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 25 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 26 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 27 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 28 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 29 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 30 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 31 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 32 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 33 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 34 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 35 single spot */ {{901}, 1, 0, {}, {}, {}, 902},
    /* 36 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 37 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 38 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 39 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 40 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 41 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 42 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 43 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 44 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 45 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 46 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 47 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 48 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 49 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 50 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 51 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 52 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 53 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 54 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 55 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 56 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 57 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 58 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 59 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 60 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 61 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 62 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 63 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 64 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 65 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 66 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 67 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 68 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 69 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 70 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 71 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 72 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 73 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 74 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 75 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 76 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 77 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 78 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 79 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 80 dig site, the look of site 0 */ {{896, 894, K, K, K, 894, K, 895}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 893},
    /* 81 dig site, the look of site 21 */ {{900, K, K, K, K, K, K, 899}, 8, 1, {K, K, K, K, K, 933, K, 933}, {-81, -81, -81, -81, -81, -3, -81, -3}, {-78, -78, -78, -78, -78, -24, -78, -24}, 897},
    /* 82 pickup spot */ {{K, 906, 907, 908}, 4, 0, {}, {}, {}, 961},
    /* 83 pickup spot */ {{K, 906, 907, 908}, 4, 0, {}, {}, {}, 961},
    /* 84 pickup spot */ {{K, 906, 907, 908}, 4, 0, {}, {}, {}, 961},
    /* 85 pickup spot */ {{K, 906, 907, 908}, 4, 0, {}, {}, {}, 961},
    /* 86 pickup spot */ {{K, 906, 907, 908}, 4, 0, {}, {}, {}, 961},
    /* 87 pickup spot */ {{K, 906, 907, 908}, 4, 0, {}, {}, {}, 961},
    /* 88 pickup spot */ {{K, 906, 907, 908}, 4, 0, {}, {}, {}, 961},
    /* 89 pickup spot */ {{K, 906, 907, 908}, 4, 0, {}, {}, {}, 961},
    /* 90 dining table of the food store (drawn by its building) */ {{K}, 1, 0, {}, {}, {}, 246},
    /* 91 flower bed */ {{909, 910, 911}, 3, 0, {}, {}, {}, 958},
    /* 92 flower bed */ {{909, 910, 911}, 3, 0, {}, {}, {}, 958},
    /* 93 flower bed */ {{909, 910, 911}, 3, 0, {}, {}, {}, 958},
    /* 94 flower bed */ {{909, 910, 911}, 3, 0, {}, {}, {}, 958},
    /* 95 flower bed */ {{909, 910, 911}, 3, 0, {}, {}, {}, 958},
    /* 96 flower bed */ {{909, 910, 911}, 3, 0, {}, {}, {}, 958},
    /* 97 flower bed */ {{909, 910, 911}, 3, 0, {}, {}, {}, 950},
};

const int32_t kGlints[kGlintGroups] = {932, 931, 930, 929, 940, 939, 938, 937, 936, 935, 934};

// By map-object type 0..9.
const int32_t kBodyPass[10] = {0, 0, 0, 0, 1, 0, 1, 0, 1, 0};
const int32_t kOverlayPass[10] = {1, 1, 1, K, K, K, K, K, K, 0};

const TMapObjectLook* LookOf(int32_t id) { return id >= 0 && id < kMapObjectViewIds ? &kLooks[id] : nullptr; }

bool InColumns(const TMapObjectLook* look, int32_t index) { return look && index >= 0 && index < look->columns; }

}  // namespace

int32_t GetDigCode(const TDigSite& site) {
    return 4 * (site.IsDiscovered() ? 1 : 0) + 2 * (site.IsBusy() ? 1 : 0) + (site.HasPendingItems() ? 1 : 0);
}

int32_t GetMapObjectBodyAnimation(int32_t id, int32_t index) {
    const TMapObjectLook* look = LookOf(id);
    return InColumns(look, index) ? look->body[index] : kNone;
}

int32_t HasMapObjectOverlay(int32_t id) {
    const TMapObjectLook* look = LookOf(id);
    return look ? look->hasOverlay : 0;
}

int32_t GetMapObjectOverlayAnimation(int32_t id, int32_t index) {
    const TMapObjectLook* look = LookOf(id);
    return InColumns(look, index) && look->hasOverlay ? look->overlay[index] : kNone;
}

int32_t GetMapObjectOverlayDx(int32_t id, int32_t index) {
    const TMapObjectLook* look = LookOf(id);
    return InColumns(look, index) && look->hasOverlay ? look->dx[index] : 0;
}

int32_t GetMapObjectOverlayDy(int32_t id, int32_t index) {
    const TMapObjectLook* look = LookOf(id);
    return InColumns(look, index) && look->hasOverlay ? look->dy[index] : 0;
}

int32_t GetMapObjectHitMask(int32_t id) {
    const TMapObjectLook* look = LookOf(id);
    return look ? look->hitMask : kNone;
}

int32_t GetGlintAnimation(int32_t group) { return group >= 0 && group < kGlintGroups ? kGlints[group] : kNone; }

int32_t GetMapObjectBodyPass(int32_t type) { return type >= 0 && type < 10 ? kBodyPass[type] : kNone; }

int32_t GetMapObjectOverlayPass(int32_t type) { return type >= 0 && type < 10 ? kOverlayPass[type] : kNone; }
