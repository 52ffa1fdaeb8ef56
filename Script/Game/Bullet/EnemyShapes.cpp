#include "Script/Game/Bullet/EnemyShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "Script/Game/Unit/UnitHitTarget.h"
#include "framework/core/iColliderObject.h"
#include "platform/Engine.h"

namespace {

// Wider than the bound test's own margin (1.001 of the reach plus 1e-4), so a
// pair that test lets through always shares a cell.
float Reach(float radius) { return radius * 1.002f + 1e-3f; }

// The grid's cells are at least this wide, and at most this many a side.
constexpr float kMinimumCell = 1.0f;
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
    // A unit has a shape or two, and its box reaches a few cells.
    constexpr size_t kShapesEach = 2, kCellsEach = 9;
    const size_t cells = static_cast<size_t>(kMostCells + 1) * static_cast<size_t>(kMostCells + 1);
    for (EnemyShapes& table : g_tables) {
        table.m_units.reserve(units);
        table.m_entries.reserve(units);
        table.m_boxes.reserve(units);
        table.m_players.reserve(units);
        table.m_shapes.reserve(units * kShapesEach);
        table.m_bounds.reserve(units * kShapesEach);
        table.m_cellStart.reserve(cells + 1);
        table.m_cellFill.reserve(cells);
        table.m_cellEntries.reserve(units * kCellsEach);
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

void EnemyShapes::Take(const std::vector<Unit*>& list, int64_t frame) {
    m_list = &list;
    m_frame = frame;
    m_listChanges = CountOf(list);
    m_listCount = m_listChanges ? *m_listChanges : 0;
    m_units.assign(list.begin(), list.end());
    m_entries.clear();
    m_shapes.clear();
    m_bounds.clear();
    m_players.clear();
    // Every copied shape counts its changes, so that the copied bounds can be
    // read while the table matches, grid or not.
    const bool grid = list.size() >= kGridMinimum;
    for (const Unit* unit : list) {
        Entry entry;
        entry.unit = unit;
        entry.begin = static_cast<uint32_t>(m_shapes.size());
        if (unit) {
            for (const iColliderObject* own : unit->GetColliderObject())
                if (iCollider* shape = own->GetCollider()) {
                    m_shapes.push_back(shape);
                    m_bounds.push_back(shape->GetBound());
                    shape->m_bTracked = true;
                }
            entry.player = unit->GetUnitType() == UnitType::UT_Player;
        }
        entry.end = static_cast<uint32_t>(m_shapes.size());
        if (entry.player) m_players.push_back(static_cast<uint32_t>(m_entries.size()));
        m_entries.push_back(entry);
    }
    m_lone = {};
    if (m_entries.size() == 1 && m_shapes.size() == 1) m_lone = {m_shapes[0], m_bounds[0], m_entries[0].player};
    m_nColumns = m_nRows = 0;
    if (grid) BuildGrid();
    m_changes = iCollider::TrackedChanges();
}

void EnemyShapes::BuildGrid() {
    // Each entry's box; a shape whose bound is not finite (it might reach
    // anything) leaves the list without a grid.
    m_boxes.clear();
    Box all{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const Entry& entry : m_entries) {
        Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (uint32_t s = entry.begin; s < entry.end; ++s) {
            const stColBound& bound = m_bounds[s];
            const float reach = Reach(bound.m_fRadius);
            box.minX = std::min(box.minX, bound.m_vCentre.x - reach);
            box.minY = std::min(box.minY, bound.m_vCentre.y - reach);
            box.maxX = std::max(box.maxX, bound.m_vCentre.x + reach);
            box.maxY = std::max(box.maxY, bound.m_vCentre.y + reach);
        }
        if (entry.begin != entry.end) {
            if (!std::isfinite(box.minX) || !std::isfinite(box.minY) || !std::isfinite(box.maxX) ||
                !std::isfinite(box.maxY))
                return;
            all = {std::min(all.minX, box.minX), std::min(all.minY, box.minY), std::max(all.maxX, box.maxX),
                   std::max(all.maxY, box.maxY)};
        }
        m_boxes.push_back(box);
    }
    if (!(all.minX <= all.maxX)) {
        // No shapes at all: a grid of one empty cell.
        all = {0, 0, 0, 0};
    }
    const float width = all.maxX - all.minX, height = all.maxY - all.minY;
    const float cell = std::max({kMinimumCell, width / kMostCells, height / kMostCells});
    m_fOriginX = all.minX;
    m_fOriginY = all.minY;
    m_fInvCell = 1.0f / cell;
    m_nColumns = std::min(static_cast<int>(width * m_fInvCell) + 1, static_cast<int>(kMostCells) + 1);
    m_nRows = std::min(static_cast<int>(height * m_fInvCell) + 1, static_cast<int>(kMostCells) + 1);
    const auto cells = static_cast<size_t>(m_nColumns) * static_cast<size_t>(m_nRows);
    // Counted, then filled in list order, so each cell lists its entries ascending.
    m_cellStart.assign(cells + 1, 0);
    auto eachCell = [this](const Box& box, auto&& visit) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (!CellRange(box.minX, box.minY, box.maxX, box.maxY, x0, y0, x1, y1)) return;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                visit(static_cast<size_t>(y) * static_cast<size_t>(m_nColumns) + static_cast<size_t>(x));
    };
    for (size_t e = 0; e < m_entries.size(); ++e)
        if (m_entries[e].begin != m_entries[e].end) eachCell(m_boxes[e], [this](size_t c) { ++m_cellStart[c + 1]; });
    for (size_t c = 0; c < cells; ++c) m_cellStart[c + 1] += m_cellStart[c];
    m_cellEntries.resize(m_cellStart[cells]);
    // Each cell's next free place.
    m_cellFill.assign(m_cellStart.begin(), m_cellStart.end() - 1);
    for (size_t e = 0; e < m_entries.size(); ++e)
        if (m_entries[e].begin != m_entries[e].end)
            eachCell(m_boxes[e], [this, e](size_t c) { m_cellEntries[m_cellFill[c]++] = static_cast<uint32_t>(e); });
}

bool EnemyShapes::CellRange(float minX, float minY, float maxX, float maxY, int& x0, int& y0, int& x1, int& y1) const {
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

bool EnemyShapes::SameUnits(const std::vector<Unit*>& list) const {
    // Asked for every player bullet: an element loop over the monsters was one of the largest
    // items of the step. The sizes are equal (Matches compared them).
    // NOLINTNEXTLINE(bugprone-sizeof-expression): the pointers themselves are what is compared
    return std::memcmp(list.data(), m_units.data(), list.size() * sizeof(Unit*)) == 0;
}

bool EnemyShapes::Candidates(std::span<const stColBound> bounds, std::span<uint32_t> out, size_t& count) const {
    count = 0;
    auto add = [&](uint32_t entry) {
        if (count == out.size()) return false;
        out[count++] = entry;
        return true;
    };
    for (uint32_t player : m_players)
        if (!add(player)) return false;
    // Each cell lists its entries ascending and once: from one cell (and no craft) they are in order.
    size_t runs = m_players.empty() ? 0 : 1;
    for (const stColBound& bound : bounds) {
        const float reach = Reach(bound.m_fRadius);
        const float minX = bound.m_vCentre.x - reach, maxX = bound.m_vCentre.x + reach;
        const float minY = bound.m_vCentre.y - reach, maxY = bound.m_vCentre.y + reach;
        // A bound that is not finite might reach anything: the caller tests every unit.
        if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return false;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (!CellRange(minX, minY, maxX, maxY, x0, y0, x1, y1)) continue;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const size_t c = static_cast<size_t>(y) * static_cast<size_t>(m_nColumns) + static_cast<size_t>(x);
                if (m_cellStart[c] != m_cellStart[c + 1]) ++runs;
                for (uint32_t k = m_cellStart[c]; k < m_cellStart[c + 1]; ++k)
                    if (!add(m_cellEntries[k])) return false;
            }
    }
    if (runs <= 1) return true;
    std::sort(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(count));
    count =
        static_cast<size_t>(std::unique(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(count)) - out.begin());
    return true;
}
