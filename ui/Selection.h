#pragma once
// The camp view's selection: the selected character, whether the player carries it with the
// pointer (picking), whether the camera keeps it centred (follow) and the map object and
// building of the last order given. Module statics; reset when the game screen builds its scene
// (through TAvatars::Init) and saved in the avatars' section (ui/Avatars.h). The camp view's
// input, the avatars, the panels, the notices and the scripts select and order through it; an
// order reaches the character only through TCharacter::GiveOrder. Main thread only.
#include <cstdint>

#include "core/None.h"

class TSelection {
public:
    // Nobody selected, carried or followed; no last order.
    static void Reset();

    // A character slot, kNone for nobody.
    static void SetSelected(int32_t slot);
    static int32_t GetSelected();
    static void StartPicking();
    static int32_t IsPicking();
    // Any value but kNone makes the camera keep the selected character centred.
    static void SetFollowed(int32_t value);
    static void ClearFollowed();
    static int32_t GetFollowed();
    static int32_t GetLastOrderMapObject();
    static int32_t GetLastOrderBuilding();
    // The avatars' load puts the saved last order back.
    static void SetLastOrders(int32_t mapObject, int32_t building);

    // Only while picking: the selected character gets the order with the three targets (any of
    // them kNone), the last order becomes (mapObject, building) and the carry ends. With kNone
    // for all three it ends a carry without a target. Nothing while not picking.
    static void OrderSelected(int32_t mapObject, int32_t building, int32_t item);
};
