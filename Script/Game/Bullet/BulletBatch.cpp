#include "Script/Game/Bullet/BulletBatch.h"

#include <bit>

#include "Script/Game/Bullet/Bullet.h"
#include "Script/Game/Bullet/BulletManager.h"
#include "Script/Game/Bullet/PassCraftSide.h"
#include "platform/Engine.h"

BulletBatch::Table& BulletBatch::Get() {
    // Never freed: pooled bullets may be destroyed during the process's own teardown.
    static auto* table = new Table();
    return *table;
}

uint32_t BulletBatch::Add(Bullet* bullet) {
    Table& table = Get();
    const auto slot = static_cast<uint32_t>(table.entries.size());
    table.entries.push_back({bullet, nullptr, nullptr});
    table.flying.Cover(slot);
    return slot;
}

void BulletBatch::Remove(uint32_t slot) {
    Table& table = Get();
    if (slot >= table.entries.size() || !table.entries[slot].bullet) return;
    table.entries[slot] = {};
    SetFlying(slot, false);
    ++table.holes;
}

void BulletBatch::SetFlying(uint32_t slot, bool flying) {
    Table& table = Get();
    if (slot >= table.entries.size()) return;
    table.flying.Set(slot, flying);
}

void BulletBatch::SetParts(uint32_t slot, eng::Transform* transform, const iColliderSphere* sphere) {
    Table& table = Get();
    if (slot >= table.entries.size() || !table.entries[slot].bullet) return;
    table.entries[slot].transform = transform;
    table.entries[slot].sphere = sphere;
}

void BulletBatch::SetPlacementHeld(uint32_t slot, bool held) {
    Table& table = Get();
    if (slot < table.entries.size() && table.entries[slot].bullet) table.entries[slot].placementHeld = held;
}

size_t BulletBatch::FlyingCount() {
    size_t count = 0;
    for (const uint64_t word : Get().flying.words) count += static_cast<size_t>(std::popcount(word));
    return count;
}

void BulletBatch::Compact(Table& table) {
    size_t kept = 0;
    for (const Entry entry : table.entries) {
        if (!entry.bullet) continue;
        entry.bullet->m_nBatchSlot = static_cast<uint32_t>(kept);
        table.entries[kept++] = entry;
    }
    table.entries.resize(kept);
    table.flying.Reset(kept);
    for (size_t i = 0; i < kept; ++i)
        if (table.entries[i].bullet->IsStepped()) table.flying.Set(i);
    table.holes = 0;
}

bool BulletBatch::ScreenTest::operator()(const eng::Vector3& position, float margin) const {
    return manager && manager->CheckInCamera(position, margin);
}

namespace {

// How many flying bullets ahead of the pass what a frame reads is asked for (three to six measure
// alike; ten is slower: the lines asked for wait in the memory's queue).
constexpr int kWarmAhead = 4;

}  // namespace

void BulletBatch::Step(const BulletManager* manager, const RectPoint* screen) {
    Table& table = Get();
    if (table.passDepth == 0 && table.holes > 0) Compact(table);
    ++table.passDepth;
    // A pass inside a pass (a bullet's hit running another manager's frame) keeps its own.
    const BulletManager* outerManager = s_passManager;
    const RectPoint* outerScreen = s_passScreen;
    s_passManager = manager;
    s_passScreen = screen;
    PassCraftSide craftSide;
    Pass pass;
    pass.craftSide = &craftSide;
    pass.manager = manager;
    pass.screen = screen;
    pass.deltaTime = eng::Time().deltaTime;
    pass.frame = eng::Time().frameCount;
    if (screen) {
        pass.near = screen->Grown(Bullet::kScreenMargin);
        pass.far = screen->Grown(Bullet::kFarMargin);
    }
    // Bullets made during the pass wait for the next one, as new components
    // wait for the engine's next frame.
    const size_t count = table.entries.size();
    const size_t words = (count + 63) / 64;
    // A second reading of the flying bits, a few flying bullets ahead of the pass, asks memory for
    // the lines their frames read: the bullets' objects, transforms and spheres lie apart in the
    // heap, and the pools' parked bullets lie among them, so the slots just ahead are no guide.
    // It reads each word once, when it gets there: a bullet set flying or ended in between costs
    // one prefetch too many or too few, nothing else.
    struct Ahead {
        const Table& table;
        size_t words;
        size_t word;
        uint64_t bits;
        void Warm() {
            while (bits == 0) {
                if (++word >= words) return;
                bits = table.flying.words[word];
            }
            const size_t slot = word * 64 + static_cast<size_t>(std::countr_zero(bits));
            bits &= bits - 1;
            if (slot >= table.entries.size()) return;
            const Entry& entry = table.entries[slot];
            if (entry.bullet) entry.bullet->PrefetchStep();
            if (entry.transform && !entry.placementHeld)
                __builtin_prefetch(eng::Transform::PlacementLine(*entry.transform));
            if (entry.sphere) __builtin_prefetch(entry.sphere);
        }
    } ahead{table, words, 0, words > 0 ? table.flying.words[0] : 0};
    for (int i = 0; i < kWarmAhead; ++i) ahead.Warm();
    for (size_t w = 0; w < words; ++w) {
        const uint64_t inRange = w + 1 < words || count % 64 == 0 ? ~uint64_t{0} : (uint64_t{1} << (count % 64)) - 1;
        uint64_t passed = 0;
        // The word is read again after every step: a bullet the step set flying
        // further on is stepped in this pass, one it ended is not.
        for (uint64_t bits = table.flying.words[w] & inRange; bits; bits = table.flying.words[w] & inRange & ~passed) {
            const int bit = std::countr_zero(bits);
            passed |= (uint64_t{2} << bit) - 1;
            const size_t slot = w * 64 + static_cast<size_t>(bit);
            ahead.Warm();
            // Read again at every step: a bullet made during the pass may move the table.
            const Entry& entry = table.entries[slot];
            if (entry.bullet) entry.bullet->StepInBatch(pass, *entry.transform);
        }
    }
    s_passManager = outerManager;
    s_passScreen = outerScreen;
    --table.passDepth;
}
