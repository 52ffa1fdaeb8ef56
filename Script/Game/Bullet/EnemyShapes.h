#pragma once
// The shapes of an enemy list laid out flat: each unit's hit shapes, their
// bounding spheres and whether the unit is the craft, taken once a frame
// (again when the list changed size or one of its shapes changed), so a
// bullet's pair tests read plain arrays instead of walking each unit's
// components and asking its kind through a virtual call.
//
// A list of many units also gets a uniform grid over the box holding its
// shapes: a bullet asks for the units whose cells its own bounds reach, in
// list order, and tests only those (and the craft, whose shield is asked on
// every pass). Outcomes stay those of testing every unit: a unit left out
// cannot touch the bullet, and the copy is used only while it matches the
// list and its shapes (the shapes count their changes, see iCollider). Each
// cell keeps a bit per unit, so the cells a bullet reaches give their units
// in list order, once each, with a few loads and no sort.
//
// When only the shapes moved (the owner counted no change of the list and
// every unit had all its shapes made), the table keeps its units and shapes
// and takes only their bounds and the grid again.
//
// Whether the list itself still holds the same units is asked for every
// player bullet. An owner that counts every change it makes to a list (see
// CountChanges) lets the table compare that count; any other list is
// compared unit by unit.
//
// The few lists in play (the monsters, the craft's side) each keep one table
// whose buffers keep their capacity: a steady battle allocates nothing here.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "framework/core/iCollider.h"

class Unit;

class EnemyShapes {
public:
    struct Entry {
        const Unit* unit = nullptr;
        uint32_t begin = 0;
        uint32_t end = 0;
        // The unit's shape components when taken (each had its shape made: see m_bAllShapes).
        uint32_t objects = 0;
        bool player = false;
    };
    // A list of one unit with one shape (the craft's side): that shape, its bound as the table took it
    // and whether the unit is the craft.
    struct Lone {
        iCollider* shape = nullptr;
        stColBound bound;
        bool player = false;
    };
    // A list this long or longer gets the grid.
    static constexpr size_t kGridMinimum = 16;
    // A cell's units: bit e % 64 of its word e / 64 stands for entry e.
    static constexpr size_t kMaskBits = 64;
    // The most words a bullet's candidates take (a longer list is walked unit by unit).
    static constexpr size_t kMaskWords = 8;
    using Mask = std::array<uint64_t, kMaskWords>;

    // The table of the list as it stands now: it copies the list (Matches holds) on return.
    static const EnemyShapes& For(const std::vector<Unit*>& list);
    // The same in the given frame (the engine's frame count). Inline: every bullet asks, and the
    // table asked for last is almost always the one.
    static const EnemyShapes& For(const std::vector<Unit*>& list, int64_t frame) {
        const EnemyShapes* recent = s_recent;
        if (recent && recent->m_list == &list && recent->m_frame == frame && recent->Matches(list)) return *recent;
        return Find(list, frame);
    }
    // Room in every table for lists of that many units (a few shapes each)
    // and the largest grid, so the battle's busiest moment grows no buffer.
    static void Reserve(size_t units);

    // Declares that every change to the list (an add, a removal, a reorder, a clear) adds one to
    // `changes`, which outlives the list's tables until StopCounting. The list's tables compare
    // the count instead of the units.
    static void CountChanges(const std::vector<Unit*>& list, const uint64_t* changes);
    // Before the list or its count goes away: its tables are dropped.
    static void StopCounting(const std::vector<Unit*>& list);

    // The entry of index i, or nullptr where the list no longer holds the unit the table was taken with.
    const Entry* At(size_t i, const Unit* unit) const {
        return i < m_units.size() && m_units[i] == unit ? &m_entries[i] : nullptr;
    }
    iCollider* const* Shapes() const { return m_shapes.data(); }
    // The bounds of the shapes as the table took them (valid while Matches holds).
    const stColBound* Bounds() const { return m_bounds.data(); }

    // Whether the table still copies the list: the same units in the same
    // places and no shape of theirs changed since it was taken.
    bool Matches(const std::vector<Unit*>& list) const {
        if (m_list != &list || m_changes != iCollider::TrackedChanges() || list.size() != m_units.size()) return false;
        if (m_listChanges) return *m_listChanges == m_listCount;
        // A short list (the craft's side) is compared in place, a long one as bytes.
        if (list.size() > 1) return SameUnits(list);
        return list.empty() || list[0] == m_units[0];
    }
    // Whether a bound of the entry's shapes (the copied ones while the table is fresh, else as they
    // stand) reaches one of the bullet's bounds. Where none does, the shapes' last results are
    // cleared, as their exact tests would leave them; with no bounds at all, nothing is touched.
    [[gnu::always_inline]] bool Reaches(const Entry& entry, bool fresh, std::span<const stColBound> bullet) const {
        // The common pair inline: a unit of one shape and a bullet of one.
        if (entry.end - entry.begin == 1 && bullet.size() == 1) {
            const uint32_t k = entry.begin;
            if ((fresh ? m_bounds[k] : m_shapes[k]->GetBound()).MayTouch(bullet[0])) return true;
            m_shapes[k]->m_bCol = false;
            return false;
        }
        return ReachesAny(entry, fresh, bullet);
    }
    bool HasGrid() const { return m_nColumns > 0; }
    // The owner's count of the list's changes (none for a list nobody counts) and its value when taken.
    const uint64_t* ListChanges() const { return m_listChanges; }
    uint64_t ListCount() const { return m_listCount; }
    // The record of a list of one unit with one shape, else nullptr.
    const Lone* LoneShape() const { return m_lone.shape ? &m_lone : nullptr; }
    // The words of a candidate mask in use (one per kMaskBits units of the list).
    size_t MaskWords() const { return m_nWords; }
    // Whether the grid tells that no unit's cells (and no craft) are within the bound's reach, so a
    // bullet of that one bound has nothing to test; false where it cannot tell.
    [[gnu::always_inline]] bool NoneNear(const stColBound& bound) const {
        Mask mask;
        return HasGrid() && m_nWords == 1 && Candidates({&bound, 1}, mask) && mask[0] == 0;
    }
    // Sets in `mask` the bits of the units whose cells the bounds reach, and
    // of the craft, clearing the rest of its first MaskWords() words; false
    // (mask unusable) where a bound is not finite or the list needs more
    // words than a mask holds. The table has a grid. Inline: every player
    // bullet asks, mostly with one bound of a list of at most 64 units.
    [[gnu::always_inline]] bool Candidates(std::span<const stColBound> bounds, Mask& mask) const {
        if (bounds.size() != 1 || m_nWords != 1) return CandidatesOfAny(bounds, mask);
        uint64_t bits = m_playerBits;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (!BoundCells(bounds[0], x0, y0, x1, y1)) return false;
        for (int y = y0; x0 <= x1 && y <= y1; ++y) {
            const uint64_t* row = m_cellMasks.data() + static_cast<size_t>(y) * static_cast<size_t>(m_nColumns);
            for (int x = x0; x <= x1; ++x) bits |= row[x];
        }
        mask[0] = bits;
        return true;
    }

private:
    // A box of the plane, and a range of cells (x0 > x1 for none).
    struct Box {
        float minX, minY, maxX, maxY;
        void Take(const Box& other) {
            minX = std::min(minX, other.minX);
            minY = std::min(minY, other.minY);
            maxX = std::max(maxX, other.maxX);
            maxY = std::max(maxY, other.maxY);
        }
    };
    struct Span {
        int x0 = 1, y0 = 0, x1 = 0, y1 = 0;
        bool operator==(const Span&) const = default;
    };
    static inline EnemyShapes* s_recent = nullptr;
    static const EnemyShapes& Find(const std::vector<Unit*>& list, int64_t frame);
    bool SameUnits(const std::vector<Unit*>& list) const;
    void Take(const std::vector<Unit*>& list, int64_t frame);
    // Whether the table holds the list's units as they are now, each with every shape it has, so
    // that only the bounds need taking again.
    bool HoldsUnitsOf(const std::vector<Unit*>& list, const uint64_t* counted) const;
    void BuildGrid();
    // Moves the entries whose cells changed since the grid was built or last moved: false (the grid
    // half moved) where an entry's box left the grid or is not finite, so it must be built again.
    bool MoveGrid();
    Box BoxOf(const Entry& entry) const;
    // Sets or clears entry e's bit in the cells of the span.
    void MarkCells(size_t e, const Span& span, bool on);
    bool CandidatesOfAny(std::span<const stColBound> bounds, Mask& mask) const;
    // Reaches for any count of shapes and bounds.
    bool ReachesAny(const Entry& entry, bool fresh, std::span<const stColBound> bullet) const;
    // How far from its centre a bound puts a shape in a cell: wider than the bound test's own
    // margin (1.001 of the reach plus 1e-4), so a pair that test lets through always shares a cell.
    static float CellReach(float radius) { return radius * 1.002f + 1e-3f; }
    // The cell range a box covers, clipped to the grid; false when it misses the grid.
    bool CellRange(float minX, float minY, float maxX, float maxY, int& x0, int& y0, int& x1, int& y1) const {
        const float fx0 = (minX - m_fOriginX) * m_fInvCell, fy0 = (minY - m_fOriginY) * m_fInvCell;
        const float fx1 = (maxX - m_fOriginX) * m_fInvCell, fy1 = (maxY - m_fOriginY) * m_fInvCell;
        const auto columns = static_cast<float>(m_nColumns), rows = static_cast<float>(m_nRows);
        if (!(fx1 >= 0 && fy1 >= 0 && fx0 < columns && fy0 < rows)) return false;
        x0 = static_cast<int>(std::max(fx0, 0.0f));
        y0 = static_cast<int>(std::max(fy0, 0.0f));
        x1 = static_cast<int>(std::min(fx1, columns - 1));
        y1 = static_cast<int>(std::min(fy1, rows - 1));
        return true;
    }
    // The cells a bullet's bound reaches (an empty range, x0 > x1, where it misses the grid); false
    // where the bound is not finite (it might reach anything).
    bool BoundCells(const stColBound& bound, int& x0, int& y0, int& x1, int& y1) const {
        const float reach = CellReach(bound.m_fRadius);
        const float minX = bound.m_vCentre.x - reach, maxX = bound.m_vCentre.x + reach;
        const float minY = bound.m_vCentre.y - reach, maxY = bound.m_vCentre.y + reach;
        // One test for the four: an infinity or a NaN among them leaves the sum not finite (and a
        // sum too large for a float only sends the bullet the whole way, which is never wrong).
        if (!std::isfinite((minX + maxX) + (minY + maxY))) return false;
        // Most bullets are beside the box of all the units (below them, mostly): no cell to read.
        const bool apart = maxX < m_live.minX || minX > m_live.maxX || maxY < m_live.minY || minY > m_live.maxY;
        if (apart || !CellRange(minX, minY, maxX, maxY, x0, y0, x1, y1)) {
            x0 = 1;
            x1 = 0;
        }
        return true;
    }

    const std::vector<Unit*>* m_list = nullptr;
    int64_t m_frame = -1;
    uint64_t m_changes = 0;
    // The owner's count of the list's changes (null for a list nobody counts) and its value when taken.
    const uint64_t* m_listChanges = nullptr;
    uint64_t m_listCount = 0;
    std::vector<const Unit*> m_units;
    std::vector<Entry> m_entries;
    std::vector<iCollider*> m_shapes;
    std::vector<stColBound> m_bounds;
    std::vector<uint32_t> m_players;
    // The bits of the craft's entries among the first kMaskBits.
    uint64_t m_playerBits = 0;
    // Whether every unit's shape components had made their shapes when the units were taken
    // (else the next take reads the units again).
    bool m_bAllShapes = false;
    Lone m_lone;
    // Per entry, the box its shapes' bounds reach (with the test's margin), and the cells it was
    // entered in.
    std::vector<Box> m_boxes;
    std::vector<Span> m_spans;
    // The box holding every entry's box as they are now (the grid has room around it).
    Box m_live{INFINITY, INFINITY, -INFINITY, -INFINITY};
    // The grid: cell c's units are the bits of m_cellMasks[c * m_nWords .. (c + 1) * m_nWords).
    float m_fOriginX = 0, m_fOriginY = 0, m_fInvCell = 1;
    int m_nColumns = 0, m_nRows = 0;
    size_t m_nWords = 0;
    std::vector<uint64_t> m_cellMasks;
};
