// The puzzles' placeholder pictures. Everything is drawn from the level tables the game plays
// (puzzles/PuzzleLevels.h), so a picture shows its slot, wall or piece where the game puts it:
//   word riddles: backgrounds with the slots engraved where the riddle has them and the tray
//     below, lettered tiles (small square, round or diamond by class; sand in the tray, green in
//     the right slot, red in a wrong one, orange and violet for the two flag looks), solid hit
//     masks of the same shapes;
//   shuffle: boards with their walls and free cells on the level's grid and the target framed,
//     blocks that fill only their own cells (locked ones carry the number of their key),
//     boulders, keys with their number, pickaxe tools, the target marker;
//   mirrors: the board with walls, allowed cells, plates and gate posts, the tray's sockets,
//     one picture per cell value (beams in three colours, crossings, mirrors at their angle with
//     the reflecting side bright, splitters, converters, the source, the closed gate), lamps
//     and tray pieces;
//   the two screen frames (clear inside) and the skip countdown bar, which fills a column a
//     frame.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "puzzles/MirrorsPuzzle.h"
#include "puzzles/PuzzleLevels.h"
#include "tools/data/ArchiveFont.h"
#include "tools/data/ArchivePuzzles.h"

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;

uint32_t Rgb(int r, int g, int b) {
    auto clamp = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return 0xFF000000u | clamp(r) << 16 | clamp(g) << 8 | clamp(b);
}
uint32_t Shade(uint32_t c, int k) {
    return Rgb(static_cast<int>((c >> 16) & 255) + k, static_cast<int>((c >> 8) & 255) + k, static_cast<int>(c & 255) + k);
}

// The three beam colours.
const uint32_t kBeam[3] = {Rgb(255, 236, 150), Rgb(235, 70, 60), Rgb(70, 150, 255)};

struct TCanvas {
    int w, h;
    std::vector<uint32_t> p;
    TCanvas(int width, int height, uint32_t fill = 0) : w(width), h(height), p(static_cast<size_t>(width) * height, fill) {}

    void Put(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < w && y < h) p[static_cast<size_t>(y) * w + x] = c;
    }
    void Rect(int x, int y, int rw, int rh, uint32_t c) {
        for (int j = y; j < y + rh; ++j)
            for (int i = x; i < x + rw; ++i) Put(i, j, c);
    }
    void Frame(int x, int y, int rw, int rh, int t, uint32_t c) {
        Rect(x, y, rw, t, c);
        Rect(x, y + rh - t, rw, t, c);
        Rect(x, y, t, rh, c);
        Rect(x + rw - t, y, t, rh, c);
    }
    void Disc(int cx, int cy, int r, uint32_t c) {
        for (int j = -r; j <= r; ++j)
            for (int i = -r; i <= r; ++i)
                if (i * i + j * j <= r * r) Put(cx + i, cy + j, c);
    }
    void Ring(int cx, int cy, int r, int t, uint32_t c) {
        for (int j = -r; j <= r; ++j)
            for (int i = -r; i <= r; ++i) {
                const int d = i * i + j * j;
                if (d <= r * r && d > (r - t) * (r - t)) Put(cx + i, cy + j, c);
            }
    }
    // A line drawn with a square brush of the given size.
    void Line(int x0, int y0, int x1, int y1, int size, uint32_t c) {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int s = 0; s <= steps; ++s) {
            const int x = x0 + (steps ? (x1 - x0) * s / steps : 0), y = y0 + (steps ? (y1 - y0) * s / steps : 0);
            Rect(x - size / 2, y - size / 2, size, size, c);
        }
    }
    void Text(int cx, int y, const std::string& text, int scale, uint32_t c) {
        archive_font::DrawTextCentred(p, w, h, cx, y, text.c_str(), scale, c);
    }
    TArchiveAnimation Picture() const {
        TArchiveAnimation a;
        a.width = w;
        a.height = h;
        a.durations = {1};
        a.frames.push_back(p);
        return a;
    }
};

using TPainter = std::function<TArchiveAnimation()>;

// Every puzzle picture by animation id; the first painter given an id keeps it (the riddles
// share a few ids between looks).
class TPainters {
public:
    void Add(int id, TPainter painter) {
        if (id != kNoAnimation && id > 0 && !painters_.count(id)) painters_[id] = std::move(painter);
    }
    const TPainter* Find(int id) const {
        auto it = painters_.find(id);
        return it == painters_.end() ? nullptr : &it->second;
    }

private:
    std::map<int, TPainter> painters_;
};

// A clear picture with a frame around the screen's edge.
TArchiveAnimation ScreenFrame(uint32_t colour) {
    TCanvas c(kScreenW, kScreenH);
    c.Frame(0, 0, kScreenW, kScreenH, 14, colour);
    c.Frame(14, 14, kScreenW - 28, kScreenH - 28, 2, Shade(colour, 60));
    return c.Picture();
}

// The skip countdown bar: frame k fills k of its 96 columns.
TArchiveAnimation CountdownBar() {
    const int w = 96, h = 30;
    TArchiveAnimation a;
    a.width = w;
    a.height = h;
    for (int k = 0; k < w; ++k) {
        TCanvas c(w, h);
        for (int x = 0; x < k; ++x)
            for (int y = 3; y < h - 3; ++y) c.Put(x, y, Rgb(250, 170 - y, 40));
        a.frames.push_back(c.p);
        a.durations.push_back(1);
    }
    return a;
}

// ---- Word riddles ----------------------------------------------------------------------------

struct TSize {
    int w, h;
};

// Tiles and slot boxes by riddle and class. Riddle 0 has small upper tiles, set well inside
// their slots, and large lower ones that fill theirs.
TSize TileSize(int riddle, int tileClass) {
    if (riddle == 0) return tileClass == 0 ? TSize{60, 44} : TSize{110, 70};
    return TSize{72, 72};
}
TSize SlotSize(int riddle, int slotClass) {
    if (riddle == 0) return slotClass == 0 ? TSize{180, 164} : TSize{110, 70};
    if (riddle == 2 && slotClass == 2) return TSize{100, 88};
    return TSize{100, 100};
}

// Class 0 a rounded square, class 1 round, class 2 a diamond.
bool InTile(int tileClass, int x, int y, int w, int h, int inset) {
    const double a = w / 2.0 - inset, b = h / 2.0 - inset;
    const double dx = x + 0.5 - w / 2.0, dy = y + 0.5 - h / 2.0;
    if (a <= 0 || b <= 0) return false;
    if (tileClass == 1) return (dx * dx) / (a * a) + (dy * dy) / (b * b) <= 1.0;
    if (tileClass == 2) return std::fabs(dx) / a + std::fabs(dy) / b <= 1.0;
    const double r = 8;
    const double qx = std::fabs(dx) - (a - r), qy = std::fabs(dy) - (b - r);
    if (qx <= 0 || qy <= 0) return std::fabs(dx) <= a && std::fabs(dy) <= b;
    return qx * qx + qy * qy <= r * r;
}

enum TTileArt { kArtTray, kArtHeld, kArtRight, kArtWrong, kArtFlagA, kArtFlagB, kArtHit };

void DrawSun(TCanvas& c, int cx, int cy, int r, uint32_t colour) {
    for (int k = 0; k < 8; ++k) {
        const double angle = k * 3.14159265 / 4;
        c.Line(cx + static_cast<int>(std::cos(angle) * r * 1.3), cy + static_cast<int>(std::sin(angle) * r * 1.3),
               cx + static_cast<int>(std::cos(angle) * r * 1.9), cy + static_cast<int>(std::sin(angle) * r * 1.9), 3, colour);
    }
    c.Disc(cx, cy, r, colour);
}

TArchiveAnimation TilePicture(int riddle, const TRiddleTile& tile, TTileArt art) {
    const TSize s = TileSize(riddle, tile.tileClass);
    TCanvas c(s.w, s.h);
    uint32_t face = Rgb(214, 184, 130);
    if (art == kArtHeld) face = Rgb(242, 218, 165);
    if (art == kArtRight) face = Rgb(110, 185, 100);
    if (art == kArtWrong) face = Rgb(205, 95, 80);
    if (art == kArtFlagA) face = Rgb(230, 150, 55);
    if (art == kArtFlagB) face = Rgb(150, 100, 205);
    if (art == kArtHit) face = Rgb(64, 64, 64);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            if (!InTile(tile.tileClass, x, y, s.w, s.h, 0)) continue;
            const bool edge = !InTile(tile.tileClass, x, y, s.w, s.h, 3);
            c.Put(x, y, art == kArtHit ? face : edge ? (art == kArtHeld ? Rgb(255, 255, 255) : Shade(face, -70)) : face);
        }
    if (art == kArtHit) return c.Picture();
    const int scale = s.h >= 90 ? 8 : s.h >= 70 ? 6 : 4;
    const uint32_t ink = Rgb(50, 30, 12);
    if (tile.letter == '*') {
        DrawSun(c, s.w / 2, s.h / 2, s.h / 7, Rgb(200, 120, 20));
    } else {
        const std::string letter(1, static_cast<char>(tile.letter));
        c.Text(s.w / 2, (s.h - archive_font::kGlyphHeight * scale) / 2, letter, scale, ink);
    }
    if (art == kArtFlagA || art == kArtFlagB) c.Text(s.w - 10, 4, art == kArtFlagA ? "A" : "B", 1, Rgb(255, 255, 255));
    return c.Picture();
}

TArchiveAnimation SlotMask(int riddle, const TRiddleSlot& slot) {
    const TSize s = SlotSize(riddle, slot.slotClass);
    TCanvas c(s.w, s.h);
    c.Rect(2, 2, s.w - 4, s.h - 4, Rgb(64, 64, 64));
    return c.Picture();
}

TArchiveAnimation RiddleBackground(int riddle) {
    const TWordRiddle& r = kWordRiddles[riddle];
    TCanvas c(kScreenW, kScreenH);
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x) c.Put(x, y, Rgb(222 - y / 12, 200 - y / 12, 150 - y / 14));
    c.Text(kScreenW / 2, 40, "WORD RIDDLE " + std::to_string(riddle + 1), 4, Rgb(90, 55, 25));
    // The tray the tiles wait in.
    c.Rect(0, 602, kScreenW, kScreenH - 602, Rgb(120, 80, 45));
    c.Rect(0, 602, kScreenW, 4, Rgb(80, 50, 25));
    const char* const kCompass = "NEWS";  // riddle 1's four lowest slots, left to right
    for (int i = 0; i < r.slotCount; ++i) {
        const TRiddleSlot& slot = r.slots[i];
        const TSize s = SlotSize(riddle, slot.slotClass);
        c.Rect(slot.x, slot.y, s.w, s.h, Rgb(150, 120, 80));
        c.Frame(slot.x, slot.y, s.w, s.h, 3, Rgb(95, 65, 35));
        // Where a tile of the slot lies, the slot's own class shape, sunk.
        const TSize t = TileSize(riddle, slot.slotClass);
        for (int y = 0; y < t.h; ++y)
            for (int x = 0; x < t.w; ++x)
                if (InTile(slot.slotClass, x, y, t.w, t.h, 0)) c.Put(slot.x + slot.tileX + x, slot.y + slot.tileY + y, Rgb(128, 100, 64));
        if (slot.hangsUnder != kNoHangSlot) {
            const TRiddleSlot& above = r.slots[slot.hangsUnder];
            const TSize a = SlotSize(riddle, above.slotClass);
            c.Line(slot.x + s.w / 2, above.y + a.h, slot.x + s.w / 2, slot.y, 3, Rgb(70, 60, 50));
        }
        if (riddle == 1 && slot.slotClass == 2 && i >= 8 && i < 12)
            c.Text(slot.x + s.w / 2, slot.y + s.h + 8, std::string(1, kCompass[i - 8]), 4, Rgb(90, 55, 25));
    }
    return c.Picture();
}

void AddRiddles(TPainters& out) {
    out.Add(1279, [] { return ScreenFrame(Rgb(95, 62, 30)); });
    for (int riddle = 0; riddle < kWordRiddleCount; ++riddle) {
        const TWordRiddle& r = kWordRiddles[riddle];
        out.Add(r.background, [riddle] { return RiddleBackground(riddle); });
        // Looks first, so that an id two looks share shows the more telling one.
        for (int t = 0; t < r.tileCount; ++t) {
            const TRiddleTile& tile = r.tiles[t];
            out.Add(tile.rightLook, [riddle, tile] { return TilePicture(riddle, tile, kArtRight); });
            out.Add(tile.wrongLook, [riddle, tile] { return TilePicture(riddle, tile, kArtWrong); });
            out.Add(tile.flagALook, [riddle, tile] { return TilePicture(riddle, tile, kArtFlagA); });
            out.Add(tile.flagBLook, [riddle, tile] { return TilePicture(riddle, tile, kArtFlagB); });
            out.Add(tile.trayLook, [riddle, tile] { return TilePicture(riddle, tile, kArtTray); });
            out.Add(tile.heldLook, [riddle, tile] { return TilePicture(riddle, tile, kArtHeld); });
            out.Add(tile.trayHitMask, [riddle, tile] { return TilePicture(riddle, tile, kArtHit); });
            out.Add(tile.placedHitMask, [riddle, tile] { return TilePicture(riddle, tile, kArtHit); });
        }
        for (int s = 0; s < r.slotCount; ++s) {
            const TRiddleSlot& slot = r.slots[s];
            out.Add(slot.hitMask, [riddle, slot] { return SlotMask(riddle, slot); });
        }
    }
}

// ---- Shuffle ---------------------------------------------------------------------------------

enum TBlockArt { kBlockArtNormal, kBlockArtHighlighted, kBlockArtLocked };

// The number a key carries and its locked block shows: its place among the level's keys, from 1.
int KeyNumber(const TShuffleLevel& l, int block) {
    int n = 0;
    for (int i = 0; i < l.itemCount; ++i) {
        if (l.items[i].type != kItemKey) continue;
        ++n;
        if (l.items[i].targetBlock == block) return n;
    }
    return 0;
}

void DrawPadlock(TCanvas& c, int cx, int cy, int number) {
    c.Ring(cx, cy - 6, 7, 3, Rgb(60, 60, 70));
    c.Rect(cx - 10, cy - 4, 20, 16, Rgb(200, 170, 60));
    c.Frame(cx - 10, cy - 4, 20, 16, 2, Rgb(110, 90, 30));
    c.Text(cx, cy, std::to_string(number), 1, Rgb(40, 30, 10));
}

TArchiveAnimation BlockPicture(int level, int block, TBlockArt art) {
    const TShuffleLevel& l = kShuffleLevels[level];
    const TShuffleBlockDef& b = l.blocks[block];
    const TShuffleShape& shape = kShuffleShapes[b.shape];
    const int cell = l.cellSize;
    TCanvas c(shape.width * cell, shape.height * cell);
    if (b.type == kBlockBoulder) {
        c.Disc(cell / 2, cell / 2, cell / 2 - 2, Rgb(120, 115, 110));
        c.Disc(cell / 2 - cell / 8, cell / 2 - cell / 8, cell / 6, Rgb(150, 145, 140));
        if (art == kBlockArtHighlighted) c.Ring(cell / 2, cell / 2, cell / 2 - 1, 3, Rgb(255, 230, 80));
        return c.Picture();
    }
    uint32_t face = Rgb(150, 100, 60);
    if (block == l.keyBlock) face = Rgb(230, 190, 60);
    else if (b.type == kBlockLocked) face = art == kBlockArtLocked ? Rgb(85, 100, 125) : Rgb(115, 135, 165);
    // Neighbours of one kind told apart by a shade of their own.
    if (block != l.keyBlock) face = Shade(face, (block % 3) * 16 - 16);
    if (art == kBlockArtHighlighted) face = Rgb(250, 232, 130);
    for (int y = 0; y < shape.height; ++y)
        for (int x = 0; x < shape.width; ++x) {
            if (!shape.mask[y * shape.width + x]) continue;
            c.Rect(x * cell + 1, y * cell + 1, cell - 2, cell - 2, face);
            c.Frame(x * cell + 1, y * cell + 1, cell - 2, cell - 2, 2, Shade(face, -60));
        }
    // The label sits in the first filled cell.
    int fx = 0, fy = 0;
    for (int i = 0; i < shape.width * shape.height; ++i)
        if (shape.mask[i]) {
            fx = i % shape.width;
            fy = i / shape.width;
            break;
        }
    const int cx = fx * cell + cell / 2, cy = fy * cell + cell / 2;
    if (block == l.keyBlock) c.Text(shape.width * cell / 2, shape.height * cell / 2 - 7, "KEY", 2, Rgb(90, 60, 10));
    else if (b.type == kBlockLocked && art != kBlockArtNormal) DrawPadlock(c, cx, cy, KeyNumber(l, block));
    return c.Picture();
}

TArchiveAnimation ItemPicture(int level, int item, bool hover) {
    const TShuffleLevel& l = kShuffleLevels[level];
    const TShuffleItemDef& it = l.items[item];
    TCanvas c(56, 56);
    if (hover) c.Ring(28, 28, 27, 3, Rgb(255, 240, 150));
    if (it.type == kItemKey) {
        const uint32_t brass = hover ? Rgb(245, 210, 90) : Rgb(210, 170, 60);
        // A solid bow, so that its number reads on any background.
        c.Disc(15, 28, 11, brass);
        c.Rect(24, 25, 26, 6, brass);
        c.Rect(40, 31, 4, 8, brass);
        c.Rect(46, 31, 4, 6, brass);
        c.Text(15, 28 - archive_font::kGlyphHeight / 2, std::to_string(KeyNumber(l, it.targetBlock)), 1, Rgb(60, 40, 10));
    } else {
        const uint32_t wood = hover ? Rgb(170, 120, 70) : Rgb(140, 95, 55), iron = hover ? Rgb(200, 200, 210) : Rgb(160, 160, 170);
        c.Line(14, 46, 40, 14, 5, wood);
        c.Line(22, 8, 50, 22, 5, iron);
    }
    return c.Picture();
}

TArchiveAnimation TargetMarker(int level) {
    const TShuffleLevel& l = kShuffleLevels[level];
    const TShuffleShape& shape = kShuffleShapes[l.blocks[l.keyBlock].shape];
    TCanvas c(shape.width * l.cellSize, shape.height * l.cellSize);
    c.Frame(0, 0, c.w, c.h, 4, Rgb(90, 230, 110));
    return c.Picture();
}

TArchiveAnimation ShuffleBackground(int level) {
    const TShuffleLevel& l = kShuffleLevels[level];
    const TShuffleBoard& b = kShuffleBoards[level];
    TCanvas c(kScreenW, kScreenH, Rgb(60, 52, 44));
    c.Text(kScreenW / 2, 40, "SHUFFLE " + std::to_string(level + 1), 4, Rgb(220, 200, 160));
    for (int row = 0; row < b.height; ++row)
        for (int col = 0; col < b.width; ++col) {
            const int x = l.originX + col * l.cellSize, y = l.originY + row * l.cellSize;
            if (b.cells[row * b.width + col] == kShuffleWall) {
                c.Rect(x, y, l.cellSize, l.cellSize, Rgb(82, 74, 66));
                c.Rect(x + l.cellSize / 3, y + l.cellSize / 3, 3, 3, Rgb(100, 92, 84));
            } else {
                c.Rect(x, y, l.cellSize, l.cellSize, Rgb(190, 168, 125));
                c.Frame(x, y, l.cellSize, l.cellSize, 1, Rgb(160, 138, 100));
            }
        }
    const TShuffleShape& key = kShuffleShapes[l.blocks[l.keyBlock].shape];
    c.Frame(l.originX + l.targetCol * l.cellSize, l.originY + l.targetRow * l.cellSize, key.width * l.cellSize,
            key.height * l.cellSize, 3, Rgb(60, 150, 70));
    return c.Picture();
}

void AddShuffle(TPainters& out) {
    out.Add(1280, [] { return ScreenFrame(Rgb(78, 78, 90)); });
    for (int level = 0; level < kShuffleLevelCount; ++level) {
        const TShuffleLevel& l = kShuffleLevels[level];
        out.Add(l.background, [level] { return ShuffleBackground(level); });
        out.Add(l.marker, [level] { return TargetMarker(level); });
        for (int b = 0; b < l.blockCount; ++b) {
            out.Add(l.blocks[b].normalLook, [level, b] { return BlockPicture(level, b, kBlockArtNormal); });
            out.Add(l.blocks[b].highlightLook, [level, b] { return BlockPicture(level, b, kBlockArtHighlighted); });
            out.Add(l.blocks[b].lockedLook, [level, b] { return BlockPicture(level, b, kBlockArtLocked); });
        }
        for (int i = 0; i < l.itemCount; ++i) {
            out.Add(l.items[i].look, [level, i] { return ItemPicture(level, i, false); });
            out.Add(l.items[i].hoverLook, [level, i] { return ItemPicture(level, i, true); });
        }
    }
}

// ---- Mirrors ---------------------------------------------------------------------------------

constexpr int kCell = kMirrorsCellPixels;

void VerticalBeam(TCanvas& c, uint32_t colour, int from = 0, int to = kCell) { c.Rect(12, from, 4, to - from, colour); }
void HorizontalBeam(TCanvas& c, uint32_t colour, int from = 0, int to = kCell) { c.Rect(from, 12, to - from, 4, colour); }

// A mirror of orientation 0-3 ('/' for 0 and 2, '\' for 1 and 3), its reflecting side bright
// and its back dark; lit, the beam that it turns is drawn on the reflecting side.
TArchiveAnimation MirrorCell(int orientation, int light) {
    TCanvas c(kCell, kCell);
    const bool slash = orientation == 0 || orientation == 2;
    // The reflecting side by orientation: 0 upper left, 1 upper right, 2 lower right, 3 lower left.
    const bool faceUp = orientation == 0 || orientation == 1;
    if (light >= 0) {
        const uint32_t b = kBeam[light];
        if (faceUp) VerticalBeam(c, b, 0, 14);
        else VerticalBeam(c, b, 14, kCell);
        const bool faceLeft = orientation == 0 || orientation == 3;
        if (faceLeft) HorizontalBeam(c, b, 0, 14);
        else HorizontalBeam(c, b, 14, kCell);
    }
    for (int i = 2; i < kCell - 2; ++i) {
        const int x = i, y = slash ? kCell - 1 - i : i;
        // Along the diagonal: three pixels of silver toward the face, two of dark toward the back.
        const int faceDy = faceUp ? -1 : 1;
        for (int k = 0; k < 3; ++k) c.Put(x, y + faceDy * k, Rgb(225, 235, 245));
        for (int k = 1; k <= 2; ++k) c.Put(x, y - faceDy * k, Rgb(60, 48, 36));
    }
    return c.Picture();
}

// Splitters 51-54, parting a beam that moves down, right, up, left: a glass prism with its
// input stub; lit, both outputs shown.
TArchiveAnimation SplitterCell(int orientation, bool lit) {
    TCanvas c(kCell, kCell);
    const uint32_t glass = lit ? Rgb(190, 240, 250) : Rgb(120, 170, 185);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            if (std::abs(x - 13) + std::abs(y - 13) <= 9) c.Put(x, y, glass);
    const uint32_t stub = lit ? Rgb(255, 255, 255) : Rgb(70, 90, 100);
    // The input side: where the beam comes from (51: from above, 52: from the left, ...).
    if (orientation == 0) VerticalBeam(c, stub, 0, 5);
    if (orientation == 1) HorizontalBeam(c, stub, 0, 5);
    if (orientation == 2) VerticalBeam(c, stub, kCell - 5, kCell);
    if (orientation == 3) HorizontalBeam(c, stub, kCell - 5, kCell);
    if (lit) {
        if (orientation == 0 || orientation == 2) HorizontalBeam(c, stub);
        else VerticalBeam(c, stub);
    }
    return c.Picture();
}

// Converter 67 gives colour 1 to a beam crossing it up or down and colour 2 sideways; 68 the
// other way round. Its top and bottom edges show the first colour, its sides the second.
TArchiveAnimation ConverterCell(int orientation, bool lit) {
    TCanvas c(kCell, kCell);
    const uint32_t vertical = orientation == 0 ? kBeam[1] : kBeam[2], sideways = orientation == 0 ? kBeam[2] : kBeam[1];
    c.Rect(4, 4, 20, 20, lit ? Rgb(240, 240, 240) : Rgb(150, 150, 160));
    c.Rect(4, 2, 20, 4, vertical);
    c.Rect(4, 22, 20, 4, vertical);
    c.Rect(2, 4, 4, 20, sideways);
    c.Rect(22, 4, 4, 20, sideways);
    return c.Picture();
}

TArchiveAnimation CellPicture(int value) {
    TCanvas c(kCell, kCell);
    if (value >= 1 && value <= 6) {
        if (value % 2) VerticalBeam(c, kBeam[(value - 1) / 2]);
        else HorizontalBeam(c, kBeam[(value - 2) / 2]);
        return c.Picture();
    }
    if (value >= 7 && value <= 15) {
        static const int kVertical[9] = {0, 1, 2, 0, 0, 1, 1, 2, 2}, kHorizontal[9] = {0, 1, 2, 1, 2, 0, 2, 0, 1};
        HorizontalBeam(c, kBeam[kHorizontal[value - 7]]);
        VerticalBeam(c, kBeam[kVertical[value - 7]]);
        return c.Picture();
    }
    if (value == kCellClosedGate) {
        for (int x = 3; x < kCell; x += 6) c.Rect(x, 0, 3, kCell, Rgb(50, 50, 60));
        c.Rect(0, 12, kCell, 4, Rgb(70, 70, 80));
        return c.Picture();
    }
    if (value >= 19 && value <= 50) {
        const int k = (value < 35 ? value - 19 : value - 35);
        return MirrorCell(k % 4, k / 4 - 1);
    }
    if (value >= 51 && value <= 66) return SplitterCell((value - 51) % 4, value >= 55);
    if (value >= 67 && value <= 70) return ConverterCell((value - 67) % 2, value >= 69);
    if (value == kCellSource) {
        c.Disc(14, 16, 8, Rgb(255, 230, 120));
        c.Rect(8, 22, 12, 6, Rgb(90, 90, 100));
        VerticalBeam(c, kBeam[0], 0, 8);
    }
    return c.Picture();
}

// A lamp's glow within its 64 x 64 picture: low in it, so that the third layout's lamp, which
// stands close under the Skip button, stays clear of it.
constexpr int kLampX = 32, kLampY = 40, kLampRadius = 23;

TArchiveAnimation LampPicture(uint32_t colour) {
    TCanvas c(64, 64);
    for (int r = kLampRadius; r > 0; --r) {
        const int k = (kLampRadius - r) * 124 / kLampRadius;
        c.Disc(kLampX, kLampY, r, Rgb(static_cast<int>((colour >> 16) & 255) * k / 124, static_cast<int>((colour >> 8) & 255) * k / 124,
                                      static_cast<int>(colour & 255) * k / 124) | 0xFF000000u);
    }
    c.Disc(kLampX, kLampY, 8, Rgb(255, 255, 255));
    return c.Picture();
}

TArchiveAnimation PiecePicture(int kind) {
    TCanvas c(40, 40);
    c.Rect(2, 2, 36, 36, Rgb(70, 75, 85));
    c.Frame(2, 2, 36, 36, 2, Rgb(130, 135, 150));
    if (kind == kPieceMirror) {
        c.Line(8, 32, 32, 8, 4, Rgb(225, 235, 245));
        c.Line(11, 34, 34, 11, 2, Rgb(60, 48, 36));
    } else if (kind == kPieceSource) {
        c.Disc(20, 20, 10, Rgb(255, 230, 120));
    } else {  // the halves of a source
        for (int y = 10; y <= 30; ++y)
            for (int x = 10; x <= 30; ++x) {
                const int dx = x - 20, dy = y - 20;
                if (dx * dx + dy * dy <= 100 && ((kind == kPieceHalfA) == (dx < 0))) c.Put(x, y, Rgb(255, 230, 120));
            }
    }
    return c.Picture();
}

TArchiveAnimation MirrorsBackground(int layout) {
    const TMirrorsLayout& l = kMirrorsLayouts[layout];
    TCanvas c(kScreenW, kScreenH, Rgb(38, 43, 54));
    c.Text(816, 120, "MIRRORS " + std::to_string(layout + 1), 4, Rgb(200, 210, 230));
    auto at = [](int col, int row, int* x, int* y) {
        *x = kMirrorsBoardX + kCell * col;
        *y = kMirrorsBoardY + kCell * row;
    };
    for (int row = 0; row < kMirrorsRows; ++row)
        for (int col = 0; col < kMirrorsColumns; ++col) {
            int x, y;
            at(col, row, &x, &y);
            c.Rect(x, y, kCell, kCell, Rgb(88, 94, 106));
            c.Frame(x, y, kCell, kCell, 1, Rgb(70, 75, 86));
        }
    for (int i = 0; i < l.allowedCount; ++i) {
        int x, y;
        at(l.allowed[i].col, l.allowed[i].row, &x, &y);
        c.Rect(x + 12, y + 12, 4, 4, Rgb(140, 150, 165));
    }
    for (int i = 0; i < l.baseCount; ++i) {
        if (l.base[i].value != kCellWall) continue;
        int x, y;
        at(l.base[i].col, l.base[i].row, &x, &y);
        c.Rect(x, y, kCell, kCell, Rgb(125, 72, 52));
        c.Rect(x, y + 13, kCell, 2, Rgb(90, 60, 45));
        c.Rect(x + 13, y, 2, 13, Rgb(90, 60, 45));
    }
    for (int i = 0; i < l.gateCount; ++i) {
        int x, y;
        at(l.gates[i].plateCol, l.gates[i].plateRow, &x, &y);
        c.Rect(x + 4, y + 4, kCell - 8, kCell - 8, Rgb(160, 150, 95));
        c.Text(x + kCell / 2, y + 10, std::to_string(i + 1), 1, Rgb(60, 50, 20));
        at(l.gates[i].gateCol, l.gates[i].gateRow, &x, &y);
        c.Rect(x, y, 4, kCell, Rgb(50, 50, 60));
        c.Rect(x + kCell - 4, y, 4, kCell, Rgb(50, 50, 60));
        c.Text(x + kCell / 2, y + 10, std::to_string(i + 1), 1, Rgb(200, 200, 210));
    }
    // The targets on the top row, framed in the colour the beam must bring.
    struct TTarget {
        int col, colour;
    };
    static const TTarget kTwoTargets[] = {{2, 2}, {14, 1}};
    static const TTarget kOneTarget[] = {{8, 0}};
    const TTarget* targets = layout == 2 ? kTwoTargets : kOneTarget;
    const int targetCount = layout == 2 ? 2 : 1;
    for (int k = 0; k < targetCount; ++k) {
        const TTarget& t = targets[k];
        int x, y;
        at(t.col, 0, &x, &y);
        c.Frame(x, y, kCell, kCell, 3, kBeam[t.colour]);
        c.Line(x + kCell / 2, y, x + kCell / 2, y - 12, 3, kBeam[t.colour]);
    }
    for (const TMirrorsLamp& lamp : l.lamps)
        if (lamp.look != kNoAnimation) c.Ring(lamp.x + kLampX, lamp.y + kLampY, kLampRadius - 1, 4, Rgb(100, 105, 120));
    // The tray and its sockets.
    c.Rect(736, 211, 160, 292, Rgb(52, 58, 70));
    for (int i = 0; i < 15; ++i) c.Frame(750 + 48 * (i / 5), 223 + 56 * (i % 5), 40, 40, 2, Rgb(90, 96, 110));
    return c.Picture();
}

void AddMirrors(TPainters& out) {
    for (int v = 0; v < kMirrorsValueCount; ++v) out.Add(kMirrorsCellLooks[v], [v] { return CellPicture(v); });
    for (int layout = 0; layout < kMirrorsLayoutCount; ++layout) {
        const TMirrorsLayout& l = kMirrorsLayouts[layout];
        out.Add(l.background, [layout] { return MirrorsBackground(layout); });
        for (int k = 0; k < 2; ++k) {
            const uint32_t colour = layout == 2 ? kBeam[k == 0 ? 2 : 1] : kBeam[0];
            out.Add(l.lamps[k].look, [colour] { return LampPicture(colour); });
        }
    }
    out.Add(1336, [] { return PiecePicture(kPieceSource); });
    out.Add(1319, [] { return PiecePicture(kPieceMirror); });
    out.Add(1345, [] { return PiecePicture(kPieceHalfA); });
    out.Add(1303, [] { return PiecePicture(kPieceHalfB); });
}

const TPainters& Painters() {
    static const TPainters painters = [] {
        TPainters p;
        p.Add(1281, [] { return CountdownBar(); });
        AddRiddles(p);
        AddShuffle(p);
        AddMirrors(p);
        return p;
    }();
    return painters;
}

}  // namespace

bool PuzzlePicture(int id, TArchiveAnimation* picture) {
    const TPainter* painter = Painters().Find(id);
    if (!painter) return false;
    *picture = (*painter)();
    return true;
}
