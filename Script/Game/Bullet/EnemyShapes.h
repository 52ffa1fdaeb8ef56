#pragma once
// The shapes of an enemy list laid out flat: each unit's hit shapes and
// whether it is the craft, taken once a frame (again when the list changed
// size), so a bullet's pair tests read shape pointers from one array instead
// of walking each unit's components and asking its kind through a virtual
// call. The shapes' own fields are read at test time, so a unit that moves
// within the frame is tested where it stands.
//
// The few lists in play (the monsters, the craft's side) each keep one table
// whose buffers keep their capacity: a steady battle allocates nothing here.

#include <cstddef>
#include <cstdint>
#include <vector>

class iCollider;
class Unit;

class EnemyShapes {
public:
    struct Entry {
        const Unit* unit = nullptr;
        uint32_t begin = 0;
        uint32_t end = 0;
        bool player = false;
    };

    // The table of the list as it stands in the current frame.
    static const EnemyShapes& For(const std::vector<Unit*>& list);

    // The entry of index i, or nullptr where the list no longer holds the unit the table was taken with.
    const Entry* At(size_t i, const Unit* unit) const {
        return i < m_entries.size() && m_entries[i].unit == unit ? &m_entries[i] : nullptr;
    }
    iCollider* const* Shapes() const { return m_shapes.data(); }

private:
    void Take(const std::vector<Unit*>& list, int64_t frame);

    const std::vector<Unit*>* m_list = nullptr;
    int64_t m_frame = -1;
    size_t m_size = 0;
    std::vector<Entry> m_entries;
    std::vector<iCollider*> m_shapes;
};
