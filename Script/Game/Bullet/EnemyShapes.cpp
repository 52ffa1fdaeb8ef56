#include "Script/Game/Bullet/EnemyShapes.h"

#include <array>

#include "Script/Game/Unit/UnitHitTarget.h"
#include "framework/core/iColliderObject.h"
#include "platform/Engine.h"

const EnemyShapes& EnemyShapes::For(const std::vector<Unit*>& list) {
    // One table per list; a fifth list takes the slot used longest ago.
    static std::array<EnemyShapes, 4> tables;
    static size_t next = 0;
    const int64_t frame = eng::Engine::Get().time().frameCount;
    EnemyShapes* table = nullptr;
    for (EnemyShapes& candidate : tables)
        if (candidate.m_list == &list) table = &candidate;
    if (!table) {
        table = &tables[next];
        next = (next + 1) % tables.size();
    }
    if (table->m_list != &list || table->m_frame != frame || table->m_size != list.size()) table->Take(list, frame);
    return *table;
}

void EnemyShapes::Take(const std::vector<Unit*>& list, int64_t frame) {
    m_list = &list;
    m_frame = frame;
    m_size = list.size();
    m_entries.clear();
    m_shapes.clear();
    for (const Unit* unit : list) {
        Entry entry;
        entry.unit = unit;
        entry.begin = static_cast<uint32_t>(m_shapes.size());
        if (unit) {
            for (const iColliderObject* own : unit->GetColliderObject())
                if (iCollider* shape = own->GetCollider()) m_shapes.push_back(shape);
            entry.player = unit->GetUnitType() == UnitType::UT_Player;
        }
        entry.end = static_cast<uint32_t>(m_shapes.size());
        m_entries.push_back(entry);
    }
}
