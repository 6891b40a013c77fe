#pragma once
// The row of five staff groups at the top left of the HUD, one per skill (surveying, excavation,
// brushing, analyzing, cooking). Each group shows its best worker (portrait and name) as a header
// under the skill's icon; hovering over the header unfolds a list of the group's other workers
// from under the HUD's top panel, and a click on a worker selects that character and pans to it.
// Membership is recomputed every input frame from the hired characters' skills; nothing is
// saved. The HUD initialises the panel and drives its input, drawing and tooltips. At most
// kMaxStaffMembers members in a group. Main thread only.
#include <cstdint>

#include "ui/Button.h"
#include "ui/MouseState.h"

struct TCharacter;
class TRenderList;

constexpr int32_t kStaffGroupCount = 5;
constexpr int32_t kMaxStaffMembers = 20;
constexpr int32_t kStaffRowHeight = 62;
constexpr int32_t kStaffOpenY = 89;

struct TStaffGroup {
    int32_t count = 0;
    const TCharacter* members[kMaxStaffMembers] = {};  // member 0 is the header
    TButton buttons[kMaxStaffMembers];                  // button 0 the header's, then the rows'
    int32_t skillType = 0;
    int32_t foldedY = 0;         // 9 - list height
    int32_t openY = kStaffOpenY;
    int32_t targetY = 0;
    int32_t x = 0;               // 63 + 56 i
    int32_t currentY = 0;
    int32_t width = 56;
    int32_t listHeight = 0;      // (count - 1) * 62, at least 0

    void Init(int32_t index);
    // The hired characters whose first skill is `type`, best first; when there is one, those
    // whose visible second skill is `type` after them, best first. The list follows its folded
    // place when it was folded.
    void Rebuild(int32_t type);
    // The members' buttons (a released one selects its character), the slide toward open or
    // folded, the rows placed; 1 when the pointer is over the header or the list.
    int32_t HandleMouse(const TMouseState& mouse);
    int32_t HitTest(int32_t px, int32_t py);
    void DrawList(TRenderList* list);
};

class TStaffPanel {
public:
    static void Init();
    // Each group rebuilt and offered the mouse; the tooltip zones. 1 when a group took it.
    static int32_t HandleMouse(const TMouseState& mouse);
    // 1 over a group with members: its header's picture, or its list's column down to the list's
    // bottom.
    static int32_t HitTest(int32_t px, int32_t py);
    // The unfolded lists, drawn before the HUD's panels so that they pass under the top one.
    static void DrawLists(TRenderList* list);
    // Each group's icon and header row, drawn after the panels.
    static void DrawHeaders(TRenderList* list);
    static void DrawTooltips(TRenderList* list);
    // Group 0..4; null outside.
    static TStaffGroup* GetGroup(int32_t i);
};
