// The avatars' level data: the animation tables by character id, the portrait sets, the type
// and skill names, and the direction rule they are read with.
//
// Each character id owns one run of animation ids: the run ends with its eight walking pictures
// and starts right after the run before it (the first at 259). Ids 4 and 20 share a run and a
// look, and so do ids 9 and 21 (the scenes' versions of two camp characters). Rows 1..19 have a
// picture in every state row 9 has one (each skill's work, whatever skills the storyline gives);
// the scene characters' rows 21..24 wherever row 20 has one; a short run shares pictures between
// states. Rows 25..29 (ids no character has) hold nothing.
#include <cmath>

#include "engine/Localization.h"
#include "sim/Buildings.h"
#include "ui/Avatars.h"

namespace {

// A one-letter kNone keeps the table columns narrow; a cell holding it means that there is no
// picture.
constexpr int32_t K = kNone;

// The column is the direction number that GetDirection8 returns, so reordering either one turns
// the figures the wrong way. Id 0 walking in direction 5 shows 657. The pictures within a run are
// not in direction order, so an id cannot be computed from the first one of the run.
const int32_t kWalking[kAvatarTableRows][kDirectionCount] = {
    /*  0 */ {658, 655, 660, 653, 654, 657, 659, 656},
    /*  1 */ {316, 315, 317, 313, 314, 318, 319, 320},
    /*  2 */ {474, 475, 476, 471, 472, 477, 478, 473},
    /*  3 */ {494, 493, 495, 490, 491, 497, 496, 492},
    /*  4 */ {358, 355, 357, 359, 353, 352, 354, 356},
    /*  5 */ {697, 696, 698, 693, 694, 699, 695, 700},
    /*  6 */ {573, 572, 574, 569, 570, 575, 576, 571},
    /*  7 */ {639, 638, 640, 635, 636, 642, 641, 637},
    /*  8 */ {821, 826, 822, 825, 824, 820, 819, 823},
    /*  9 */ {396, 393, 395, 392, 391, 398, 397, 394},
    /* 10 */ {297, 298, 301, 302, 296, 300, 299, 295},
    /* 11 */ {455, 452, 456, 451, 454, 458, 457, 453},
    /* 12 */ {676, 678, 675, 677, 681, 680, 679, 682},
    /* 13 */ {617, 616, 618, 613, 614, 620, 619, 615},
    /* 14 */ {556, 553, 555, 551, 550, 554, 557, 552},
    /* 15 */ {740, 741, 744, 737, 739, 743, 742, 738},
    /* 16 */ {274, 280, 275, 277, 278, 276, 273, 279},
    /* 17 */ {594, 593, 595, 591, 592, 597, 596, 598},
    /* 18 */ {715, 719, 716, 721, 722, 718, 717, 720},
    /* 19 */ {803, 804, 802, 797, 798, 801, 799, 800},
    /* 20 */ {358, 355, 357, 359, 353, 352, 354, 356},
    /* 21 */ {396, 393, 395, 392, 391, 398, 397, 394},
    /* 22 */ {535, 531, 532, 533, 534, 528, 529, 530},
    /* 23 */ {433, 434, 432, 431, 430, 436, 435, 429},
    /* 24 */ {781, 780, 776, 777, 778, 775, 782, 779},
    /* 25 */ {K, K, K, K, K, K, K, K},
    /* 26 */ {K, K, K, K, K, K, K, K},
    /* 27 */ {K, K, K, K, K, K, K, K},
    /* 28 */ {K, K, K, K, K, K, K, K},
    /* 29 */ {K, K, K, K, K, K, K, K},
};

// By state 0..30.
const int32_t kGeneral[kAvatarTableRows][kAvatarStateCount] = {
    /*  0 */ {K, 650, K, 651, K, 648, 643, K, K, 648, 643, K, 650, K, 649, 646, K, K, K, 652, K, K, K, 644, 645, K, K, K, K, K, K},
    /*  1 */ {K, 310, K, 310, 312, 308, 304, 303, 312, 308, 304, 303, 310, 305, 309, 306, K, K, K, 311, K, K, K, 310, 304, K, K, K, K, K, K},
    /*  2 */ {K, 467, K, 468, 470, 464, 460, 459, 470, 464, 460, 459, 467, 462, 466, 463, K, K, K, 469, K, K, K, 461, 460, K, K, K, K, K, K},
    /*  3 */ {K, 486, K, 487, 489, 484, 480, 479, 489, 484, 480, 479, 486, 481, 485, 482, K, K, K, 488, K, K, K, 486, 480, K, K, K, K, K, K},
    /*  4 */ {K, 343, K, 349, 351, 341, 323, 321, 351, 341, 323, 322, 343, 326, 342, 333, K, K, K, 350, K, K, K, 324, 325, K, K, K, K, K, K},
    /*  5 */ {K, 690, K, 690, 692, 688, 684, 683, 692, 688, 684, 683, 690, 685, 689, 686, K, K, K, 691, K, K, K, 690, 684, K, K, K, K, K, K},
    /*  6 */ {K, 565, K, 566, 568, 562, 559, 558, 568, 562, 559, 558, 565, 560, 564, 561, K, K, K, 567, K, K, K, 565, 559, K, K, K, K, K, K},
    /*  7 */ {K, 631, K, 632, 634, 628, 623, 621, 634, 628, 623, 622, 631, 626, 630, 627, K, K, K, 633, K, K, K, 624, 625, K, K, K, K, K, K},
    /*  8 */ {K, 815, K, 816, 818, 813, 807, 805, 818, 813, 807, 806, 815, 810, 814, 811, K, K, K, 817, K, K, K, 808, 809, K, K, K, K, K, K},
    /*  9 */ {K, 382, K, 388, 390, 379, 362, 360, 390, 379, 362, 361, 382, 365, 381, 372, K, K, K, 389, K, K, K, 363, 364, K, K, K, K, K, K},
    /* 10 */ {K, 291, K, 292, 294, 288, 283, 281, 294, 288, 283, 282, 291, 286, 290, 287, K, K, K, 293, K, K, K, 284, 285, K, K, K, K, K, K},
    /* 11 */ {K, 447, K, 448, 450, 445, 439, 437, 450, 445, 439, 438, 447, 442, 446, 443, K, K, K, 449, K, K, K, 440, 441, K, K, K, K, K, K},
    /* 12 */ {K, 671, K, 672, 674, 668, 663, 661, 674, 668, 663, 662, 671, 666, 670, 667, K, K, K, 673, K, K, K, 664, 665, K, K, K, K, K, K},
    /* 13 */ {K, 609, K, 610, 612, 606, 601, 599, 612, 606, 601, 600, 609, 604, 608, 605, K, K, K, 611, K, K, K, 602, 603, K, K, K, K, K, K},
    /* 14 */ {K, 546, K, 547, 549, 544, 538, 536, 549, 544, 538, 537, 546, 541, 545, 542, K, K, K, 548, K, K, K, 539, 540, K, K, K, K, K, K},
    /* 15 */ {K, 733, K, 734, 736, 730, 725, 723, 736, 730, 725, 724, 733, 728, 732, 729, K, K, K, 735, K, K, K, 726, 727, K, K, K, K, K, K},
    /* 16 */ {K, 269, K, 270, 272, 266, 261, 259, 272, 266, 261, 260, 269, 264, 268, 265, K, K, K, 271, K, K, K, 262, 263, K, K, K, K, K, K},
    /* 17 */ {K, 587, K, 588, 590, 584, 579, 577, 590, 584, 579, 578, 587, 582, 586, 583, K, K, K, 589, K, K, K, 580, 581, K, K, K, K, K, K},
    /* 18 */ {K, 711, K, 712, 714, 708, 703, 701, 714, 708, 703, 702, 711, 706, 710, 707, K, K, K, 713, K, K, K, 704, 705, K, K, K, K, K, K},
    /* 19 */ {K, 793, K, 794, 796, 791, 785, 783, 796, 791, 785, 784, 793, 788, 792, 789, K, K, K, 795, K, K, K, 786, 787, K, K, K, K, K, K},
    /* 20 */ {K, 343, K, 349, 351, 341, 323, 321, 351, 341, 323, 322, 343, 326, 342, 333, K, 335, K, 350, K, K, K, 324, K, K, 343, 335, 324, 350, 341},
    /* 21 */ {K, 382, K, 388, 390, 379, 362, 360, 390, 379, 362, 361, 382, 365, 381, 372, K, 366, K, 389, K, K, K, 363, K, K, 382, 366, 363, 389, 379},
    /* 22 */ {K, 506, K, 507, 509, 504, 500, 498, 509, 504, 500, 499, 506, 502, 505, 503, K, 510, K, 508, K, K, K, 501, K, K, 506, 510, 501, 508, 504},
    /* 23 */ {K, 407, K, 408, 410, 405, 401, 399, 410, 405, 401, 400, 407, 403, 406, 404, K, 411, K, 409, K, K, K, 402, K, K, 407, 411, 402, 409, 405},
    /* 24 */ {K, 753, K, 754, 756, 751, 747, 745, 756, 751, 747, 746, 753, 749, 752, 750, K, 757, K, 755, K, K, K, 748, K, K, 753, 757, 748, 755, 751},
    /* 25 */ {K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K},
    /* 26 */ {K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K},
    /* 27 */ {K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K},
    /* 28 */ {K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K},
    /* 29 */ {K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K},
};

// State 5 while the target building is a puzzle building.
const int32_t kPuzzleDig[kAvatarTableRows] = {
    647, 307, 465, 483, 340, 687, 563, 629, 812, 380, 289, 444, 669, 607, 543,
    731, 267, 585, 709, 790, 340, 380, 516, 417, 763, K, K, K, K, K,
};

// The posed states 26, 27 and 28 by facing; only the scenes' characters have them.
const int32_t kPosed[3][kAvatarTableRows][kDirectionCount] = {
    /* state 26 */ {
        /*  0 */ {K, K, K, K, K, K, K, K},
        /*  1 */ {K, K, K, K, K, K, K, K},
        /*  2 */ {K, K, K, K, K, K, K, K},
        /*  3 */ {K, K, K, K, K, K, K, K},
        /*  4 */ {K, K, K, K, K, K, K, K},
        /*  5 */ {K, K, K, K, K, K, K, K},
        /*  6 */ {K, K, K, K, K, K, K, K},
        /*  7 */ {K, K, K, K, K, K, K, K},
        /*  8 */ {K, K, K, K, K, K, K, K},
        /*  9 */ {K, K, K, K, K, K, K, K},
        /* 10 */ {K, K, K, K, K, K, K, K},
        /* 11 */ {K, K, K, K, K, K, K, K},
        /* 12 */ {K, K, K, K, K, K, K, K},
        /* 13 */ {K, K, K, K, K, K, K, K},
        /* 14 */ {K, K, K, K, K, K, K, K},
        /* 15 */ {K, K, K, K, K, K, K, K},
        /* 16 */ {K, K, K, K, K, K, K, K},
        /* 17 */ {K, K, K, K, K, K, K, K},
        /* 18 */ {K, K, K, K, K, K, K, K},
        /* 19 */ {K, K, K, K, K, K, K, K},
        /* 20 */ {345, 346, 344, 359, 348, 343, 347, 356},
        /* 21 */ {367, 368, 369, 392, 370, 382, 371, 394},
        /* 22 */ {511, 512, 513, 533, 514, 506, 515, 530},
        /* 23 */ {412, 413, 414, 431, 415, 407, 416, 429},
        /* 24 */ {758, 759, 760, 777, 761, 753, 762, 779},
        /* 25 */ {K, K, K, K, K, K, K, K},
        /* 26 */ {K, K, K, K, K, K, K, K},
        /* 27 */ {K, K, K, K, K, K, K, K},
        /* 28 */ {K, K, K, K, K, K, K, K},
        /* 29 */ {K, K, K, K, K, K, K, K},
    },
    /* state 27 */ {
        /*  0 */ {K, K, K, K, K, K, K, K},
        /*  1 */ {K, K, K, K, K, K, K, K},
        /*  2 */ {K, K, K, K, K, K, K, K},
        /*  3 */ {K, K, K, K, K, K, K, K},
        /*  4 */ {K, K, K, K, K, K, K, K},
        /*  5 */ {K, K, K, K, K, K, K, K},
        /*  6 */ {K, K, K, K, K, K, K, K},
        /*  7 */ {K, K, K, K, K, K, K, K},
        /*  8 */ {K, K, K, K, K, K, K, K},
        /*  9 */ {K, K, K, K, K, K, K, K},
        /* 10 */ {K, K, K, K, K, K, K, K},
        /* 11 */ {K, K, K, K, K, K, K, K},
        /* 12 */ {K, K, K, K, K, K, K, K},
        /* 13 */ {K, K, K, K, K, K, K, K},
        /* 14 */ {K, K, K, K, K, K, K, K},
        /* 15 */ {K, K, K, K, K, K, K, K},
        /* 16 */ {K, K, K, K, K, K, K, K},
        /* 17 */ {K, K, K, K, K, K, K, K},
        /* 18 */ {K, K, K, K, K, K, K, K},
        /* 19 */ {K, K, K, K, K, K, K, K},
        /* 20 */ {339, 336, 338, 359, 334, 337, 335, 356},
        /* 21 */ {373, 374, 375, 392, 376, 377, 366, 394},
        /* 22 */ {517, 518, 519, 533, 520, 521, 510, 530},
        /* 23 */ {418, 419, 420, 431, 421, 422, 411, 429},
        /* 24 */ {764, 765, 766, 777, 767, 768, 757, 779},
        /* 25 */ {K, K, K, K, K, K, K, K},
        /* 26 */ {K, K, K, K, K, K, K, K},
        /* 27 */ {K, K, K, K, K, K, K, K},
        /* 28 */ {K, K, K, K, K, K, K, K},
        /* 29 */ {K, K, K, K, K, K, K, K},
    },
    /* state 28 */ {
        /*  0 */ {K, K, K, K, K, K, K, K},
        /*  1 */ {K, K, K, K, K, K, K, K},
        /*  2 */ {K, K, K, K, K, K, K, K},
        /*  3 */ {K, K, K, K, K, K, K, K},
        /*  4 */ {K, K, K, K, K, K, K, K},
        /*  5 */ {K, K, K, K, K, K, K, K},
        /*  6 */ {K, K, K, K, K, K, K, K},
        /*  7 */ {K, K, K, K, K, K, K, K},
        /*  8 */ {K, K, K, K, K, K, K, K},
        /*  9 */ {K, K, K, K, K, K, K, K},
        /* 10 */ {K, K, K, K, K, K, K, K},
        /* 11 */ {K, K, K, K, K, K, K, K},
        /* 12 */ {K, K, K, K, K, K, K, K},
        /* 13 */ {K, K, K, K, K, K, K, K},
        /* 14 */ {K, K, K, K, K, K, K, K},
        /* 15 */ {K, K, K, K, K, K, K, K},
        /* 16 */ {K, K, K, K, K, K, K, K},
        /* 17 */ {K, K, K, K, K, K, K, K},
        /* 18 */ {K, K, K, K, K, K, K, K},
        /* 19 */ {K, K, K, K, K, K, K, K},
        /* 20 */ {330, 328, 331, 359, 332, 327, 329, 356},
        /* 21 */ {378, 383, 384, 392, 385, 386, 387, 394},
        /* 22 */ {522, 523, 524, 533, 525, 526, 527, 530},
        /* 23 */ {423, 424, 425, 431, 426, 427, 428, 429},
        /* 24 */ {769, 770, 771, 777, 772, 773, 774, 779},
        /* 25 */ {K, K, K, K, K, K, K, K},
        /* 26 */ {K, K, K, K, K, K, K, K},
        /* 27 */ {K, K, K, K, K, K, K, K},
        /* 28 */ {K, K, K, K, K, K, K, K},
        /* 29 */ {K, K, K, K, K, K, K, K},
    },
};

// State minus this number is the first index of kPosed: 26 gives 0 and 28 gives 2. The number of
// blocks in that table and kPosedStates have to change together.
constexpr int32_t kFirstPosedState = 26;
constexpr int32_t kPosedStates = 3;

// By character type 0..19; the scene characters have none.
const int32_t kPortraits[kPortraitSetCount][kPortraitCount] = {
    {1853, 1863, 1860, 1855, 1859, 1869, 1856, 1871, 1864, 1858, 1857, 1862, 1872, 1861, 1867, 1854, 1865, 1866,
     1870, 1868, K, K, K, K, K},
    {1852, 1844, 1847, 1850, 1834, 1838, 1849, 1836, 1843, 1833, 1848, 1845, 1835, 1846, 1840, 1851, 1842, 1841,
     1837, 1839, K, K, K, K, K},
    {1820, 1832, 1828, 1823, 1814, 1818, 1825, 1816, 1831, 1813, 1826, 1830, 1815, 1829, 1821, 1822, 1827, 1824,
     1817, 1819, K, K, K, K, K},
};

// Fewer than the 25 portrait columns: types 20 to 24 have neither a portrait nor a name, and the
// name lookup answers kNone for them.
constexpr int32_t kNamedTypes = 20;
// The position in the array is the character type, so an entry may not be moved or left out.
const char* const kTypeNameKeys[kNamedTypes] = {
    "CharacterType00Name", "CharacterType01Name", "CharacterType02Name", "CharacterType03Name",
    "CharacterType04Name", "CharacterType05Name", "CharacterType06Name", "CharacterType07Name",
    "CharacterType08Name", "CharacterType09Name", "CharacterType10Name", "CharacterType11Name",
    "CharacterType12Name", "CharacterType13Name", "CharacterType14Name", "CharacterType15Name",
    "CharacterType16Name", "CharacterType17Name", "CharacterType18Name", "CharacterType19Name",
};
// Indexed by skill number. The strings go to the localization lookup exactly as written, so
// changing the spelling of one changes which key is searched for.
const char* const kSkillNameKeys[5] = {
    "SurveingSkillName", "ExcavationSkillName", "BrushingSkillName", "AnalyzeSkillName", "CookingSkillName",
};

// Every lookup by character id goes through this test before it indexes a table. Ids 25 to 29 pass
// it and then find only empty cells.
bool InRow(int32_t id) { return id >= 0 && id < kAvatarTableRows; }
// Has to name the same states as the function of this name in ui/Avatars.cpp. That one decides
// whether a direction is tracked and the step kept, this one whether the walking table is read; if
// they differed, a figure could walk with a direction that nothing updates.
bool IsWalkingState(int32_t state) { return state == 2 || state == 25; }

}  // namespace

// Screen y grows downward, so a positive dy means moving down. The sign of dy picks the lower or
// upper half, and the ratio dx / dy then picks one of four sectors in it. From (10,10) to (40,20)
// dx is 30 and dy is 10, so the ratio is 3 and the answer is 7.
int32_t GetDirection8(TPackedPosition from, TPackedPosition to, TPackedPosition fallback) {
    int32_t dx, dy;
    // Standing on the target gives no heading by itself, so the move is measured from fallback
    // instead. Only when that is the same point too is there no direction.
    if (from == to) {
        if (to == fallback) return kNone;
        dx = to.x - fallback.x;
        dy = to.y - fallback.y;
    } else {
        dx = to.x - from.x;
        dy = to.y - from.y;
    }
    // Handled apart because the ratio would divide by zero. A level move counts as the sector just
    // below the horizontal: 7 to the right, 4 to the left.
    if (dy == 0) return dx > 0 ? 7 : dx < 0 ? 4 : kNone;
    // The division is done in floats because whole numbers would lose the border: dx 5 and dy 2
    // give 2.5 and direction 7, where a truncated 2 would give 6.
    const float r = static_cast<float>(dx) / static_cast<float>(dy);
    // A ratio of exactly 2 falls to 6 and exactly -2 to 4, since the comparisons are strict.
    // Straight down has ratio 0 and gives 5.
    if (dy > 0) return r > 2.0f ? 7 : r > 0.0f ? 6 : r > -2.0f ? 5 : 4;
    // Here dy is negative, so a positive ratio means moving left: dx -30 and dy -10 give 3 and
    // direction 3. Straight up gives 1, and dx 20 with dy -10, a ratio of -2, gives 0.
    return r > 2.0f ? 3 : r > 0.0f ? 2 : r > -2.0f ? 1 : 0;
}

// Both outputs are written whatever the input, so nothing from an earlier attachment survives. A
// figure that stands still, or looks at its own place, ends with no direction and its position as
// the reference.
void StartLooking(TPackedPosition position, TPackedPosition lookAt, int32_t walking, TPackedPosition* reference,
                  int32_t* direction) {
    *reference = position;
    *direction = kNone;
    // The reference becomes the look-at point just used, so FollowLook leaves the direction alone
    // until a different point arrives.
    if (walking && lookAt != position) {
        *direction = GetDirection8(position, lookAt, position);
        *reference = lookAt;
    }
}

// Needs the reference that StartLooking or the previous call left behind, so the caller has to
// keep it between frames along with the direction.
void FollowLook(TPackedPosition position, TPackedPosition lookAt, int32_t walking, TPackedPosition* reference,
                int32_t* direction) {
    // The direction is not touched, so a figure that stops keeps its last heading. The reference
    // moves along with it, so on setting off again any look-at point other than the place where it
    // last stood sets a new direction.
    if (!walking) {
        *reference = position;
        return;
    }
    // The direction is worked out only when the look-at point changes, not at each step toward it.
    // It runs from the position to the new point; the old reference serves only when the figure
    // already stands on that point. At (50,50), looking at (50,50) with the reference at (40,50),
    // dx is 10 and dy is 0, which gives 7.
    if (lookAt != *reference) {
        *direction = GetDirection8(position, lookAt, *reference);
        *reference = lookAt;
    }
}

void ShowFigureAnimation(TSprite* sprite, int32_t next, int32_t keepStep) {
    // Callers ask for the picture every frame; without this return the animation would be bound
    // again each time and never get past its start.
    if (next == sprite->GetAnimationId()) return;
    int32_t frame = kNone;
    if (sprite->GetAnimationId() != kNone) {
        // The frame has to be read before Release, while the old picture is still bound.
        frame = sprite->GetCurrentFrame();
        sprite->Release();
    }
    // By now the old picture has been released, so a figure with no picture for its state shows
    // nothing instead of the previous one.
    if (next == kNone) return;
    sprite->Bind(next, 0, nullptr, 0);
    // When id 0 turns from direction 7 to 6 at frame 4, picture 656 gives way to 659, which goes
    // on at frame 4. A sprite that had no picture before leaves frame at kNone and the new one is
    // not moved.
    if (keepStep && frame != kNone) sprite->Seek(frame);
}

int32_t GetAvatarWalkingAnimation(int32_t id, int32_t direction) {
    if (!InRow(id)) return kNone;
    // No direction yet: the picture facing the viewer.
    if (direction == kNone) direction = 5;
    // Comes after the replacement of kNone, which would otherwise be turned away here. Id 1
    // without a direction therefore reads column 5 and shows 318.
    if (direction < 0 || direction >= kDirectionCount) return kNone;
    return kWalking[id][direction];
}

// An id or state outside the table and an empty cell give the same kNone, so a caller cannot tell
// them apart. The columns for the walking states 2 and 25 are empty in every row; those pictures
// come from kWalking.
int32_t GetAvatarGeneralAnimation(int32_t id, int32_t state) {
    if (!InRow(id) || state < 0 || state >= kAvatarStateCount) return kNone;
    return kGeneral[id][state];
}

int32_t GetAvatarPuzzleDigAnimation(int32_t id) { return InRow(id) ? kPuzzleDig[id] : kNone; }

// State 27, id 22 and facing 3 read kPosed[1][22][3], which is 533. That is also the id's walking
// picture for direction 3: in each filled row, facings 3 and 7 reuse the walking pictures of those
// directions. A facing that was never set answers kNone.
int32_t GetAvatarPosedAnimation(int32_t state, int32_t id, int32_t facing) {
    const int32_t p = state - kFirstPosedState;
    if (p < 0 || p >= kPosedStates || !InRow(id) || facing < 0 || facing >= kDirectionCount) return kNone;
    return kPosed[p][id][facing];
}

int32_t ChooseAvatarAnimation(int32_t id, int32_t state, int32_t direction, int32_t facing, int32_t targetBuildingType) {
    // Tested first because kGeneral also has entries for states 26 to 28 in rows 20 to 24. For id
    // 20 in state 26 with facing 0 this gives 345, not the 343 found there. There is no falling
    // back: a posed character without a valid facing gets no picture.
    if (state >= kFirstPosedState && state < kFirstPosedState + kPosedStates) return GetAvatarPosedAnimation(state, id, facing);
    if (IsWalkingState(state)) return GetAvatarWalkingAnimation(id, direction);
    // Only state 5 looks at the target building, and only kBuildingPuzzle counts, not
    // kBuildingPuzzle2. Id 4 shows 340 at such a building and 341 from the general table anywhere
    // else.
    if (state == 5 && targetBuildingType == kBuildingPuzzle) return GetAvatarPuzzleDigAnimation(id);
    return GetAvatarGeneralAnimation(id, state);
}

// Set 1 is row 0, so set 3 with type 19 gives 1819. Types 20 to 24 are in range but their cells
// are empty, and TAvatars::Init takes that kNone as the sign to release the sprite.
int32_t GetPortraitAnimation(int32_t set, int32_t type) {
    if (set < 1 || set > kPortraitSetCount || type < 0 || type >= kPortraitCount) return kNone;
    return kPortraits[set - 1][type];
}

int32_t GetCharacterTypeNameTextId(int32_t type) {
    if (type < 0 || type >= kNamedTypes) return kNone;
    // The key is looked up on each call and the id is not stored, so the answer follows whatever
    // the localization holds at that moment.
    return TLocalization::FindKey(kTypeNameKeys[type]);
}

int32_t GetSkillNameTextId(int32_t skill) {
    // The 5 is the length of kSkillNameKeys; a new skill name needs both changed, or its number is
    // still refused here.
    if (skill < 0 || skill >= 5) return kNone;
    return TLocalization::FindKey(kSkillNameKeys[skill]);
}
