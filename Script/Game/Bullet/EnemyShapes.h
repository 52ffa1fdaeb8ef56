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
// list and its shapes (the shapes count their changes, see iCollider).
//
// Whether the list itself still holds the same units is asked for every
// player bullet. An owner that counts every change it makes to a list (see
// CountChanges) lets the table compare that count; any other list is
// compared unit by unit.
//
// The few lists in play (the monsters, the craft's side) each keep one table
// whose buffers keep their capacity: a steady battle allocates nothing here.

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
    bool Reaches(const Entry& entry, bool fresh, std::span<const stColBound> bullet) const {
        if (bullet.empty()) return false;
        for (uint32_t k = entry.begin; k != entry.end; ++k) {
            const stColBound bound = fresh ? m_bounds[k] : m_shapes[k]->GetBound();
            for (const stColBound& own : bullet)
                if (bound.MayTouch(own)) return true;
        }
        // Most units have one shape (a loop the compiler unrolls costs more than it clears).
        if (entry.end - entry.begin == 1)
            m_shapes[entry.begin]->m_bCol = false;
        else
            for (uint32_t k = entry.begin; k != entry.end; ++k) m_shapes[k]->m_bCol = false;
        return false;
    }
    bool HasGrid() const { return m_nColumns > 0; }
    // The owner's count of the list's changes (none for a list nobody counts) and its value when taken.
    const uint64_t* ListChanges() const { return m_listChanges; }
    uint64_t ListCount() const { return m_listCount; }
    // The record of a list of one unit with one shape, else nullptr.
    const Lone* LoneShape() const { return m_lone.shape ? &m_lone : nullptr; }
    // The indices of the units whose cells the bounds reach, and of the
    // craft, in ascending order, into `out`; false (out unusable) when they
    // do not fit.
    bool Candidates(std::span<const stColBound> bounds, std::span<uint32_t> out, size_t& count) const;

private:
    static inline EnemyShapes* s_recent = nullptr;
    static const EnemyShapes& Find(const std::vector<Unit*>& list, int64_t frame);
    bool SameUnits(const std::vector<Unit*>& list) const;
    void Take(const std::vector<Unit*>& list, int64_t frame);
    void BuildGrid();
    // The cell range a box covers, clipped to the grid; false when it misses the grid.
    bool CellRange(float minX, float minY, float maxX, float maxY, int& x0, int& y0, int& x1, int& y1) const;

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
    Lone m_lone;
    // Per entry, the box its shapes' bounds reach (with the test's margin).
    struct Box {
        float minX, minY, maxX, maxY;
    };
    std::vector<Box> m_boxes;
    // The grid: cell c holds m_cellEntries[m_cellStart[c] .. m_cellStart[c + 1]), in list order.
    float m_fOriginX = 0, m_fOriginY = 0, m_fInvCell = 1;
    int m_nColumns = 0, m_nRows = 0;
    std::vector<uint32_t> m_cellStart;
    std::vector<uint32_t> m_cellEntries;
    std::vector<uint32_t> m_cellFill;
};
