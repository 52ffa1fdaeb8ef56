#include "Script/Game/Bullet/EnemyShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "Script/Game/Unit/UnitHitTarget.h"
#include "framework/core/iColliderObject.h"
#include "platform/Engine.h"

namespace {

// The grid's cells are at least this wide, and at most this many a side.
constexpr float kMinimumCell = 0.5f;
constexpr float kMostCells = 48.0f;

}  // namespace

namespace {

// One table per list; a fifth list takes the slot used longest ago.
std::array<EnemyShapes, 4> g_tables;
size_t g_nextTable = 0;

// The lists whose owners count their changes, with those counts.
struct CountedList {
    const std::vector<Unit*>* list;
    const uint64_t* changes;
};
std::vector<CountedList> g_counted;

const uint64_t* CountOf(const std::vector<Unit*>& list) {
    for (const CountedList& counted : g_counted)
        if (counted.list == &list) return counted.changes;
    return nullptr;
}

}  // namespace

void EnemyShapes::Reserve(size_t units) {
    // A unit has a shape or two.
    constexpr size_t kShapesEach = 2;
    const size_t cells = static_cast<size_t>(kMostCells + 3) * static_cast<size_t>(kMostCells + 3);
    const size_t words = std::min((units + kMaskBits - 1) / kMaskBits, kMaskWords);
    for (EnemyShapes& table : g_tables) {
        table.m_units.reserve(units);
        table.m_entries.reserve(units);
        table.m_boxes.reserve(units);
        table.m_spans.reserve(units);
        table.m_players.reserve(units);
        table.m_shapes.reserve(units * kShapesEach);
        table.m_bounds.reserve(units * kShapesEach);
        table.m_cellMasks.reserve(cells * std::max<size_t>(words, 1));
    }
}

const EnemyShapes& EnemyShapes::For(const std::vector<Unit*>& list) {
    return For(list, eng::Engine::Get().time().frameCount);
}

void EnemyShapes::CountChanges(const std::vector<Unit*>& list, const uint64_t* changes) {
    StopCounting(list);
    g_counted.push_back({&list, changes});
}

void EnemyShapes::StopCounting(const std::vector<Unit*>& list) {
    std::erase_if(g_counted, [&list](const CountedList& counted) { return counted.list == &list; });
    // A table of the list would otherwise read a count that is gone, or trust it for another
    // list later made at the same address.
    for (EnemyShapes& table : g_tables)
        if (table.m_list == &list) {
            table.m_list = nullptr;
            table.m_listChanges = nullptr;
        }
}

const EnemyShapes& EnemyShapes::Find(const std::vector<Unit*>& list, int64_t frame) {
    // The table asked for last is tried first: every bullet of a side asks for the same list in
    // turn. A list has at most one table (a table takes a list only when none holds it).
    EnemyShapes* table = s_recent && s_recent->m_list == &list ? s_recent : nullptr;
    if (!table)
        for (EnemyShapes& candidate : g_tables)
            if (candidate.m_list == &list) table = &candidate;
    if (!table) {
        table = &g_tables[g_nextTable];
        g_nextTable = (g_nextTable + 1) % g_tables.size();
    }
    s_recent = table;
    if (table->m_frame != frame || !table->Matches(list)) table->Take(list, frame);
    return *table;
}

bool EnemyShapes::HoldsUnitsOf(const std::vector<Unit*>& list, const uint64_t* counted) const {
    // The owner counts every change of the list: the same count is the same units in the same
    // places. A unit's shape components are gathered when it wakes, and each makes its shape when
    // it wakes: with every shape made and as many components as then, the shapes are the same.
    if (m_list != &list || !counted || counted != m_listChanges || *counted != m_listCount || !m_bAllShapes ||
        list.size() != m_units.size())
        return false;
    for (const Entry& entry : m_entries)
        if (entry.unit && entry.unit->GetColliderObject().size() != entry.objects) return false;
    return true;
}

void EnemyShapes::Take(const std::vector<Unit*>& list, int64_t frame) {
    const uint64_t* counted = CountOf(list);
    const bool grid = list.size() >= kGridMinimum;
    m_frame = frame;
    if (HoldsUnitsOf(list, counted)) {
        // Only where the shapes are now.
        for (size_t k = 0; k < m_shapes.size(); ++k) m_bounds[k] = m_shapes[k]->GetBound();
        if (m_lone.shape) m_lone.bound = m_bounds[0];
        // The grid follows the units that moved to other cells; it is built again where one left it.
        if (grid && !(HasGrid() && MoveGrid())) {
            m_nColumns = m_nRows = 0;
            BuildGrid();
        }
        m_changes = iCollider::TrackedChanges();
        return;
    }
    m_list = &list;
    m_listChanges = counted;
    m_listCount = m_listChanges ? *m_listChanges : 0;
    m_units.assign(list.begin(), list.end());
    m_entries.clear();
    m_shapes.clear();
    m_bounds.clear();
    m_players.clear();
    m_playerBits = 0;
    m_bAllShapes = true;
    // Every copied shape counts its changes, so that the copied bounds can be
    // read while the table matches, grid or not.
    for (const Unit* unit : list) {
        Entry entry;
        entry.unit = unit;
        entry.begin = static_cast<uint32_t>(m_shapes.size());
        if (unit) {
            const std::vector<iColliderObject*>& objects = unit->GetColliderObject();
            for (const iColliderObject* own : objects)
                if (iCollider* shape = own->GetCollider()) {
                    m_shapes.push_back(shape);
                    m_bounds.push_back(shape->GetBound());
                    shape->m_bTracked = true;
                } else {
                    m_bAllShapes = false;
                }
            entry.objects = static_cast<uint32_t>(objects.size());
            entry.player = unit->GetUnitType() == UnitType::UT_Player;
        }
        entry.end = static_cast<uint32_t>(m_shapes.size());
        if (entry.player) {
            const auto index = static_cast<uint32_t>(m_entries.size());
            m_players.push_back(index);
            if (index < kMaskBits) m_playerBits |= uint64_t{1} << index;
        }
        m_entries.push_back(entry);
    }
    m_lone = {};
    if (m_entries.size() == 1 && m_shapes.size() == 1) m_lone = {m_shapes[0], m_bounds[0], m_entries[0].player};
    m_nColumns = m_nRows = 0;
    if (grid) BuildGrid();
    m_changes = iCollider::TrackedChanges();
}

EnemyShapes::Box EnemyShapes::BoxOf(const Entry& entry) const {
    if (entry.end - entry.begin == 1) {
        // Most units have one shape.
        const stColBound& bound = m_bounds[entry.begin];
        const float reach = CellReach(bound.m_fRadius);
        return {bound.m_vCentre.x - reach, bound.m_vCentre.y - reach, bound.m_vCentre.x + reach,
                bound.m_vCentre.y + reach};
    }
    Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (uint32_t s = entry.begin; s < entry.end; ++s) {
        const stColBound& bound = m_bounds[s];
        const float reach = CellReach(bound.m_fRadius);
        box.Take({bound.m_vCentre.x - reach, bound.m_vCentre.y - reach, bound.m_vCentre.x + reach,
                  bound.m_vCentre.y + reach});
    }
    return box;
}

void EnemyShapes::MarkCells(size_t e, const Span& span, bool on) {
    const uint64_t bit = uint64_t{1} << (e % kMaskBits);
    uint64_t* word = m_cellMasks.data() + e / kMaskBits;
    for (int y = span.y0; y <= span.y1; ++y) {
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(m_nColumns);
        for (int x = span.x0; x <= span.x1; ++x) {
            uint64_t& cell = word[(row + static_cast<size_t>(x)) * m_nWords];
            cell = on ? cell | bit : cell & ~bit;
        }
    }
}

void EnemyShapes::BuildGrid() {
    // Each entry's box; a shape whose bound is not finite (it might reach
    // anything) leaves the list without a grid.
    m_boxes.clear();
    Box all{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const Entry& entry : m_entries) {
        const Box box = BoxOf(entry);
        if (entry.begin != entry.end) {
            if (!std::isfinite(box.minX) || !std::isfinite(box.minY) || !std::isfinite(box.maxX) ||
                !std::isfinite(box.maxY))
                return;
            all.Take(box);
        }
        m_boxes.push_back(box);
    }
    m_live = all;
    if (!(all.minX <= all.maxX)) {
        // No shapes at all: a grid of one empty cell.
        all = {0, 0, 0, 0};
    }
    // A list longer than a candidate mask holds is walked unit by unit.
    m_nWords = (m_entries.size() + kMaskBits - 1) / kMaskBits;
    if (m_nWords > kMaskWords) return;
    const float width = all.maxX - all.minX, height = all.maxY - all.minY;
    const float cell = std::max({kMinimumCell, width / kMostCells, height / kMostCells});
    // A cell of room on each side, so that units moving about stay in the grid for many frames
    // (MoveGrid) before it has to be built again.
    m_fOriginX = all.minX - cell;
    m_fOriginY = all.minY - cell;
    m_fInvCell = 1.0f / cell;
    m_nColumns = std::min(static_cast<int>(width * m_fInvCell) + 3, static_cast<int>(kMostCells) + 3);
    m_nRows = std::min(static_cast<int>(height * m_fInvCell) + 3, static_cast<int>(kMostCells) + 3);
    const size_t cells = static_cast<size_t>(m_nColumns) * static_cast<size_t>(m_nRows);
    m_cellMasks.assign(cells * m_nWords, 0);
    m_spans.assign(m_entries.size(), Span{});
    for (size_t e = 0; e < m_entries.size(); ++e) {
        if (m_entries[e].begin == m_entries[e].end) continue;
        const Box& box = m_boxes[e];
        Span& span = m_spans[e];
        if (!CellRange(box.minX, box.minY, box.maxX, box.maxY, span.x0, span.y0, span.x1, span.y1)) {
            span = {};
            continue;
        }
        MarkCells(e, span, true);
    }
}

bool EnemyShapes::MoveGrid() {
    const auto columns = static_cast<float>(m_nColumns), rows = static_cast<float>(m_nRows);
    // Kept in locals: the cells written below are of a type the compiler cannot tell from the
    // table's own fields, which it would read again after every write.
    const float originX = m_fOriginX, originY = m_fOriginY, inverse = m_fInvCell;
    const Entry* entries = m_entries.data();
    Span* spans = m_spans.data();
    const size_t count = m_entries.size();
    Box all{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (size_t e = 0; e < count; ++e) {
        const Entry& entry = entries[e];
        if (entry.begin == entry.end) continue;
        const Box box = BoxOf(entry);
        all.Take(box);
        const float fx0 = (box.minX - originX) * inverse, fy0 = (box.minY - originY) * inverse;
        const float fx1 = (box.maxX - originX) * inverse, fy1 = (box.maxY - originY) * inverse;
        // Inside the grid by the same operations CellRange clips with (a NaN fails every test).
        if (!(fx0 >= 0 && fy0 >= 0 && fx1 < columns && fy1 < rows)) return false;
        const Span now{static_cast<int>(fx0), static_cast<int>(fy0), static_cast<int>(fx1), static_cast<int>(fy1)};
        Span& was = spans[e];
        if (now == was) continue;
        MarkCells(e, was, false);
        MarkCells(e, now, true);
        was = now;
    }
    m_live = all;
    return true;
}

bool EnemyShapes::SameUnits(const std::vector<Unit*>& list) const {
    // Asked for every player bullet: an element loop over the monsters was one of the largest
    // items of the step. The sizes are equal (Matches compared them).
    // NOLINTNEXTLINE(bugprone-sizeof-expression): the pointers themselves are what is compared
    return std::memcmp(list.data(), m_units.data(), list.size() * sizeof(Unit*)) == 0;
}

bool EnemyShapes::ReachesAny(const Entry& entry, bool fresh, std::span<const stColBound> bullet) const {
    if (bullet.empty()) return false;
    for (uint32_t k = entry.begin; k != entry.end; ++k) {
        const stColBound bound = fresh ? m_bounds[k] : m_shapes[k]->GetBound();
        for (const stColBound& own : bullet)
            if (bound.MayTouch(own)) return true;
    }
    for (uint32_t k = entry.begin; k != entry.end; ++k) m_shapes[k]->m_bCol = false;
    return false;
}

bool EnemyShapes::CandidatesOfAny(std::span<const stColBound> bounds, Mask& mask) const {
    const size_t words = m_nWords;
    if (words > mask.size()) return false;
    std::fill_n(mask.begin(), words, 0);
    for (uint32_t player : m_players) mask[player / kMaskBits] |= uint64_t{1} << (player % kMaskBits);
    const uint64_t* cells = m_cellMasks.data();
    for (const stColBound& bound : bounds) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (!BoundCells(bound, x0, y0, x1, y1)) return false;
        for (int y = y0; x0 <= x1 && y <= y1; ++y) {
            const size_t row = static_cast<size_t>(y) * static_cast<size_t>(m_nColumns);
            for (int x = x0; x <= x1; ++x) {
                const uint64_t* cell = cells + (row + static_cast<size_t>(x)) * words;
                for (size_t w = 0; w < words; ++w) mask[w] |= cell[w];
            }
        }
    }
    return true;
}
