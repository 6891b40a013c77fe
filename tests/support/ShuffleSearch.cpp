/*
 * Finds a shortest solution of a shuffle level by breadth-first search over the positions of its
 * movable blocks. ModelBoard asks the game where each shape may stand and turns the answers into
 * bit masks, so the search tests collisions with single AND operations. Each state is packed into
 * a 64-bit key, which TStateTable uses to drop positions already met. When the goal is found, the
 * chain of parent states is replayed from the start layout to recover which block moved and
 * through which cells.
 */
#include "tests/support/ShuffleSearch.h"

#include <algorithm>
#include <array>

#include "puzzles/PuzzleShapes.h"

namespace {

using Mask = unsigned __int128;

// A zero mask doubles as the answer "may not stand here", so one lookup serves both the fit test
// and the collision test.
struct TBoardModel {
    int32_t width = 0, height = 0;
    std::vector<std::vector<Mask>> cells;  // [shape][cell]: the cells it covers, 0 where it may not stand
};

// Where each shape may stand, asked of the game on the empty board.
TBoardModel ModelBoard(int32_t level) {
    TBoardModel m;
    // These calls change the static puzzle state that the game itself uses, and nothing here puts
    // the earlier state back.
    TPuzzleShapes::SetLayout(level);
    TPuzzleShapes::Clear();
    const TShuffleBoard& board = kShuffleBoards[level];
    m.width = board.width;
    m.height = board.height;
    m.cells.assign(kShuffleShapeCount, std::vector<Mask>(static_cast<size_t>(m.width * m.height), 0));
    for (int32_t s = 0; s < kShuffleShapeCount; ++s) {
        const TShuffleShape& shape = kShuffleShapes[s];
        for (int32_t row = 0; row < m.height; ++row)
            for (int32_t col = 0; col < m.width; ++col) {
                if (!TPuzzleShapes::CanPlace(col, row, s)) continue;
                Mask mask = 0;
                // Bit numbers are cell indices. On a board 10 wide, a shape at row 2, column 3
                // that fills its own cell (1, 1) sets bit 3 * 10 + 4 = 34. The 120 cells of a 10 x
                // 12 board fit in the 128 bits.
                for (int32_t y = 0; y < shape.height; ++y)
                    for (int32_t x = 0; x < shape.width; ++x)
                        if (shape.mask[y * shape.width + x]) mask |= Mask(1) << ((row + y) * m.width + col + x);
                m.cells[s][row * m.width + col] = mask;
            }
    }
    return m;
}

// Seven bits count to 127, enough for cells 0 to 119. Nine moving blocks take 63 bits of the key.
constexpr int kBits = 7;  // a cell index of the 10 x 12 board

// An open-addressing hash table with linear probing. The capacity must be a power of two, as the
// index is cut with a mask, and the table must never fill up, since probing ends only at the key
// or at an empty slot.
class TStateTable {
public:
    explicit TStateTable(size_t capacity) : keys_(capacity, kEmpty), values_(capacity, 0) {}
    // The index stored for the key, or adds it with the given index; false when it was there.
    bool Insert(uint64_t key, uint32_t value) {
        size_t i = Hash(key) & (keys_.size() - 1);
        while (keys_[i] != kEmpty) {
            if (keys_[i] == key) return false;
            i = (i + 1) & (keys_.size() - 1);
        }
        keys_[i] = key;
        values_[i] = value;
        return true;
    }

private:
    static constexpr uint64_t kEmpty = ~uint64_t(0);
    static size_t Hash(uint64_t k) {
        // The later blocks sit in the key's high bits, while the slot comes from the low bits of
        // the hash; the shifts and the multiplication carry the one into the other.
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdULL;
        k ^= k >> 33;
        return static_cast<size_t>(k);
    }
    std::vector<uint64_t> keys_;
    std::vector<uint32_t> values_;
};

constexpr int32_t kMaxCells = 128;
using TCells = std::array<int32_t, kMaxShuffleBlocks>;

// The cells a block reaches by single steps, each with the cell it was reached from.
struct TReach {
    // The block's own starting cell is not in the list; following the from links ends there.
    int32_t count = 0;
    int32_t cells[kMaxCells];
    int32_t from[kMaxCells];
};

struct TSearchModel {
    TBoardModel board;
    Mask fixed = 0;                    // cells of the blocks that stand still
    std::vector<int32_t> blocks;       // the level's index of each moving block; the key block first
    std::vector<int32_t> shapes;
    std::vector<std::vector<int32_t>> groups;  // moving indices that are interchangeable

    size_t Count() const { return blocks.size(); }
    // Blocks of one group are alike, so their cells are sorted first and swapped twins give the
    // same key: 34 and 12 pack as 12 and 34. The array is passed by value, so the caller's order
    // stays. Cells 5 and 12 in the first two places give 5 + 12 * 128 = 1541.
    uint64_t Pack(TCells cells) const {
        for (const std::vector<int32_t>& g : groups) {
            // Insertion sort of the group's cells, in place over the group's indices.
            for (size_t i = 1; i < g.size(); ++i)
                for (size_t j = i; j > 0 && cells[g[j - 1]] > cells[g[j]]; --j) std::swap(cells[g[j - 1]], cells[g[j]]);
        }
        uint64_t key = 0;
        for (size_t k = 0; k < Count(); ++k) key |= uint64_t(cells[k]) << (kBits * k);
        return key;
    }
    // Within a group the cells come back sorted, so an index no longer tells which of the twins
    // stands there.
    TCells Unpack(uint64_t key) const {
        TCells cells{};
        for (size_t k = 0; k < Count(); ++k) cells[k] = static_cast<int32_t>((key >> (kBits * k)) & ((1u << kBits) - 1));
        return cells;
    }
    // A flood fill from the block's cell, with all the other blocks standing still. Each step goes
    // to a neighbouring cell where the whole shape fits, so the block cannot jump over an
    // obstacle.
    void Reach(const TCells& cells, size_t k, TReach* out) const {
        Mask others = fixed;
        for (size_t j = 0; j < Count(); ++j)
            if (j != k) others |= board.cells[shapes[j]][cells[j]];
        const std::vector<Mask>& fits = board.cells[shapes[k]];
        bool seen[kMaxCells] = {};
        seen[cells[k]] = true;
        int32_t queue[kMaxCells];
        int32_t head = 0, tail = 0;
        queue[tail++] = cells[k];
        out->count = 0;
        while (head < tail) {
            const int32_t at = queue[head++];
            const int32_t col = at % board.width, row = at / board.width;
            const int32_t dc[4] = {1, -1, 0, 0}, dr[4] = {0, 0, 1, -1};
            for (int d = 0; d < 4; ++d) {
                const int32_t c = col + dc[d], r = row + dr[d];
                if (c < 0 || r < 0 || c >= board.width || r >= board.height) continue;
                const int32_t next = r * board.width + c;
                if (seen[next] || !fits[next] || (fits[next] & others)) continue;
                seen[next] = true;
                out->cells[out->count] = next;
                out->from[out->count++] = at;
                queue[tail++] = next;
            }
        }
    }
};

}  // namespace

TShuffleResult SearchShuffleLevel(int32_t level, const TShuffleSearch& search) {
    TSearchModel m;
    m.board = ModelBoard(level);
    const TShuffleLevel& l = kShuffleLevels[level];
    TCells start{};
    auto add = [&](int32_t b) {
        // The start cell is written before the push, while the size of the list is still the new
        // block's index.
        start[m.blocks.size()] = l.blocks[b].startRow * m.board.width + l.blocks[b].startCol;
        m.blocks.push_back(b);
        m.shapes.push_back(l.blocks[b].shape);
    };
    // The key block must be added first, because the goal test reads index 0.
    add(l.keyBlock);
    for (int32_t b = 0; b < l.blockCount; ++b) {
        if (b == l.keyBlock) continue;
        const TShuffleBlockDef& def = l.blocks[b];
        // Locked blocks move only once the keys are used, and boulders vanish only once the tools
        // are used. Whatever neither moves nor is gone becomes a fixed obstacle.
        const bool moves = def.type == kBlockFree || (def.type == kBlockLocked && search.keysUsed);
        const bool gone = def.type == kBlockBoulder && search.toolsUsed;
        if (moves) add(b);
        else if (!gone) m.fixed |= m.board.cells[def.shape][def.startRow * m.board.width + def.startCol];
    }
    // The key block at index 0 joins no group even if another block has its shape, since only it
    // has to reach the target. Shapes 3, 5, 3 at indices 1 to 3 give the groups {1, 3} and {2}.
    for (size_t k = 1; k < m.blocks.size(); ++k) {
        bool grouped = false;
        for (std::vector<int32_t>& g : m.groups)
            if (m.shapes[g[0]] == m.shapes[k]) {
                g.push_back(static_cast<int32_t>(k));
                grouped = true;
            }
        if (!grouped) m.groups.push_back({static_cast<int32_t>(k)});
    }
    const int32_t target = l.targetRow * m.board.width + l.targetCol;

    TShuffleResult result;
    // The three vectors run in parallel, and states is also the search's queue: entries are added
    // at the end and expanded in order.
    std::vector<uint64_t> states = {m.Pack(start)};
    std::vector<uint32_t> parents = {0};
    std::vector<int32_t> depths = {0};
    constexpr size_t kCapacity = size_t(1) << 22;
    TStateTable table(kCapacity);
    table.Insert(states[0], 0);
    size_t goal = SIZE_MAX;
    states.reserve(kCapacity / 2);
    parents.reserve(kCapacity / 2);
    depths.reserve(kCapacity / 2);
    TReach reach;
    for (size_t i = 0; i < states.size() && goal == SIZE_MAX; ++i) {
        // Stopping past half the capacity, 2,097,152 states, keeps the table sparse enough for
        // probing to find an empty slot.
        if (states.size() > kCapacity / 2) {
            result.overflow = true;
            break;
        }
        const TCells cells = m.Unpack(states[i]);
        // States are expanded in order of depth, so the first one with the key block on the target
        // needs the fewest slides.
        if (cells[0] == target) {
            goal = i;
            break;
        }
        for (size_t k = 0; k < m.Count(); ++k) {
            m.Reach(cells, k, &reach);
            for (int32_t r = 0; r < reach.count; ++r) {
                TCells next = cells;
                // A slide of any length, corners included, counts as one move, just as one drag of
                // the pointer does.
                next[k] = reach.cells[r];
                const uint64_t key = m.Pack(next);
                if (!table.Insert(key, static_cast<uint32_t>(states.size()))) continue;
                states.push_back(key);
                parents.push_back(static_cast<uint32_t>(i));
                depths.push_back(depths[i] + 1);
            }
        }
    }
    result.states = states.size();
    if (goal == SIZE_MAX) return result;
    result.solved = true;
    result.moves = depths[goal];

    // The chain of states, then each step turned into a named block's cell steps: the block
    // whose move gives the next state, and the cells it slides through.
    std::vector<uint64_t> chain;
    // State 0 is the start and is left out. A level that starts solved gives an empty chain and an
    // empty path.
    for (size_t i = goal; i != 0; i = parents[i]) chain.push_back(states[i]);
    std::reverse(chain.begin(), chain.end());
    // The replay keeps the real order of the blocks instead of unpacking states, so each move
    // names the block that truly stands there. Packing the moved cells makes them comparable with
    // the sorted key.
    TCells cells = start;
    for (uint64_t next : chain) {
        bool found = false;
        for (size_t k = 0; k < m.Count() && !found; ++k) {
            m.Reach(cells, k, &reach);
            for (int32_t r = 0; r < reach.count && !found; ++r) {
                TCells moved = cells;
                moved[k] = reach.cells[r];
                if (m.Pack(moved) != next) continue;
                TShuffleMove move;
                move.block = m.blocks[k];
                std::vector<int32_t> trail = {reach.cells[r]};
                // Walks the from links back to where the block stood; the trail is then reversed
                // to run forwards.
                for (int32_t at = reach.cells[r]; at != cells[k];) {
                    for (int32_t q = 0; q < reach.count; ++q)
                        if (reach.cells[q] == at) {
                            at = reach.from[q];
                            break;
                        }
                    trail.push_back(at);
                }
                std::reverse(trail.begin(), trail.end());
                for (size_t j = 1; j < trail.size(); ++j) {
                    // On a board 10 wide, a difference of 1 is a step right, -1 left, 10 down and
                    // -10 up.
                    const int32_t d = trail[j] - trail[j - 1];
                    move.dcols.push_back(d == 1 ? 1 : d == -1 ? -1 : 0);
                    move.drows.push_back(d == m.board.width ? 1 : d == -m.board.width ? -1 : 0);
                }
                result.path.push_back(move);
                cells = moved;
                found = true;
            }
        }
        if (!found) {
            result.solved = false;  // the chain does not follow from the moves: a fault of the search
            return result;
        }
    }
    return result;
}
