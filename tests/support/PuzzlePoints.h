#pragma once
// Where a player points on the puzzle screens: the controls and the box's answers, a pixel of a riddle tile that no tile above it
// covers, the middle of a slot, of a shuffle block's first cell or item, of a mirrors cell or
// piece, all read from where the screens draw them now. For the tests that play the puzzles
// with the pointer.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/AnimationCache.h"
#include "engine/Sprite.h"
#include "puzzles/MirrorsPuzzle.h"
#include "puzzles/PuzzleLevels.h"
#include "puzzles/PuzzleShapes.h"
#include "puzzles/PuzzleSlots.h"
#include "screens/MirrorsPuzzleScreen.h"
#include "screens/ShuffleScreen.h"
#include "screens/WordRiddlesScreen.h"

namespace puzzle_points {

using TPoint = std::pair<int, int>;

// A point inside each puzzle control and inside the message box's answers.
constexpr int kSkipX = 252, kSkipY = 24;
constexpr int kHintX = 137, kHintY = 22;
constexpr int kResetX = 369, kResetY = 19;
constexpr int kExitX = 16, kExitY = 16;
constexpr int kYesX = 407, kYesY = 508;
constexpr int kNoX = 615, kNoY = 508;
constexpr int kOkX = 511, kOkY = 508;  // the box's one button

inline int32_t AnimWidth(int32_t id) { return GetAnimInfo(id) ? GetAnimInfo(id)->width : 0; }
inline int32_t AnimHeight(int32_t id) { return GetAnimInfo(id) ? GetAnimInfo(id)->height : 0; }

// The hit mask a riddle tile has now (tray or placed), bound on a sprite of the caller's.
inline std::unique_ptr<TSprite> RiddleHitMask(int32_t riddle, int32_t tile) {
    const TRiddleTile& t = kWordRiddles[riddle].tiles[tile];
    const int32_t id = TPuzzleSlots::GetTileHitMask(tile) == kHitTray ? t.trayHitMask : t.placedHitMask;
    std::unique_ptr<TSprite> sprite(new TSprite());
    sprite->Bind(id, 1, nullptr, 0);
    return sprite;
}

// A point of the tile's hit mask where the screen has it now that no tile picked before it
// covers (the tray's tiles overlap), as near its middle as there is one; found 0 when none.
inline TPoint RiddleTilePoint(int32_t riddle, int32_t tile, bool* found = nullptr) {
    const TWordRiddle& r = kWordRiddles[riddle];
    std::unique_ptr<TSprite> masks[kMaxRiddleTiles];
    for (int32_t u = tile; u < r.tileCount; ++u) masks[u] = RiddleHitMask(riddle, u);
    const int32_t x = TWordRiddlesScreen::GetTileX(tile), y = TWordRiddlesScreen::GetTileY(tile);
    const int32_t w = AnimWidth(masks[tile]->GetAnimationId()), h = AnimHeight(masks[tile]->GetAnimationId());
    if (found) *found = true;
    for (int32_t d = 0; d < w + h; ++d)
        for (int32_t dy = -d; dy <= d; ++dy)
            for (int32_t dx = -d; dx <= d; ++dx) {
                if (std::abs(dx) != d && std::abs(dy) != d) continue;
                const int32_t px = x + w / 2 + dx, py = y + h / 2 + dy;
                if (!TWordRiddlesScreen::IsOpaqueAt(px, py, x, y, masks[tile].get())) continue;
                bool covered = false;
                for (int32_t u = tile + 1; u < r.tileCount && !covered; ++u)
                    covered = TWordRiddlesScreen::IsOpaqueAt(px, py, TWordRiddlesScreen::GetTileX(u),
                                                             TWordRiddlesScreen::GetTileY(u), masks[u].get()) == 1;
                if (!covered) return {px, py};
            }
    if (found) *found = false;
    return {x, y};
}

inline TPoint RiddleSlotPoint(int32_t riddle, int32_t slot) {
    const TRiddleSlot& s = kWordRiddles[riddle].slots[slot];
    return {s.x + AnimWidth(s.hitMask) / 2, s.y + AnimHeight(s.hitMask) / 2};
}

// The middle of the block's first filled cell, where its picture is drawn now.
inline TPoint ShuffleBlockPoint(int32_t level, int32_t block) {
    const TShuffleShape& shape = kShuffleShapes[TPuzzleShapes::GetBlock(block).shape];
    const int32_t cell = kShuffleLevels[level].cellSize;
    for (int32_t i = 0; i < shape.width * shape.height; ++i)
        if (shape.mask[i])
            return {TShuffleScreen::GetBlockX(block) + (i % shape.width) * cell + cell / 2,
                    TShuffleScreen::GetBlockY(block) + (i / shape.width) * cell + cell / 2};
    return {0, 0};
}

inline TPoint ShuffleItemPoint(int32_t level, int32_t item) {
    const int32_t look = kShuffleLevels[level].items[item].look;
    return {TShuffleScreen::GetItemX(item) + AnimWidth(look) / 2, TShuffleScreen::GetItemY(item) + AnimHeight(look) / 2};
}

// The pictures of the mirrors pieces, by kind.
constexpr int32_t kMirrorsPieceLook[] = {1336, 1319, 1337, 1299, 1345, 1303};

inline TPoint MirrorsCellPoint(int32_t col, int32_t row) {
    return {kMirrorsBoardX + kMirrorsCellPixels * col + kMirrorsCellPixels / 2,
            kMirrorsBoardY + kMirrorsCellPixels * row + kMirrorsCellPixels / 2};
}

// The middle of the piece's picture in the tray, or of its cell on the board.
inline TPoint MirrorsPiecePoint(int32_t piece) {
    if (TMirrorsPuzzleScreen::GetPieceState(piece) == kPieceOnBoard)
        return MirrorsCellPoint(TMirrorsPuzzleScreen::GetPieceCol(piece), TMirrorsPuzzleScreen::GetPieceRow(piece));
    const TAnimInfo* info = GetAnimInfo(kMirrorsPieceLook[TMirrorsPuzzleScreen::GetPieceKind(piece)]);
    return {TMirrorsPuzzleScreen::GetPieceX(piece) - info->hotX + info->width / 2,
            TMirrorsPuzzleScreen::GetPieceY(piece) - info->hotY + info->height / 2};
}

// The first piece of the kind waiting in the tray; none when there is none.
inline int32_t MirrorsTrayPiece(int32_t kind) {
    for (int32_t p = 0; p < TMirrorsPuzzleScreen::GetPieceCount(); ++p)
        if (TMirrorsPuzzleScreen::GetPieceKind(p) == kind && TMirrorsPuzzleScreen::GetPieceState(p) == kPieceInTray)
            return p;
    return -1;
}

// Clicks that turn a piece of the first value into the second; -1 when no number of turns does.
inline int32_t MirrorsTurnsTo(int32_t from, int32_t to) {
    for (int32_t turns = 0, v = from; turns < 4; ++turns, v = TMirrorsPuzzle::GetTurned(v))
        if (v == to) return turns;
    return -1;
}

}  // namespace puzzle_points
