#include "Script/Game/Bullet/BulletBatch.h"

#include <algorithm>
#include <bit>
#include <cstddef>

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
    const auto slot = static_cast<uint32_t>(table.count);
    // The slot is the first of the empty ones after the last bullet, which stay as many.
    table.entries.emplace_back();
    table.entries[table.count++].bullet = bullet;
    if (table.flying.size() * 64 < table.count) table.flying.push_back(0);
    return slot;
}

void BulletBatch::Remove(uint32_t slot) {
    Table& table = Get();
    if (slot >= table.count || !table.entries[slot].bullet) return;
    table.entries[slot] = {};
    SetFlying(slot, false);
    ++table.holes;
}

void BulletBatch::SetFlying(uint32_t slot, bool flying) {
    Table& table = Get();
    if (slot >= table.count) return;
    const uint64_t bit = uint64_t{1} << (slot % 64);
    if (flying)
        table.flying[slot / 64] |= bit;
    else
        table.flying[slot / 64] &= ~bit;
}

void BulletBatch::SetParts(uint32_t slot, eng::Transform* transform, const iColliderSphere* sphere) {
    Table& table = Get();
    if (slot >= table.count || !table.entries[slot].bullet) return;
    table.entries[slot].transform = transform;
    table.entries[slot].sphere = sphere;
}

size_t BulletBatch::FlyingCount() {
    size_t count = 0;
    for (const uint64_t word : Get().flying) count += static_cast<size_t>(std::popcount(word));
    return count;
}

void BulletBatch::Compact(Table& table) {
    size_t kept = 0;
    for (size_t i = 0; i < table.count; ++i) {
        const Entry entry = table.entries[i];
        if (!entry.bullet) continue;
        entry.bullet->m_nBatchSlot = static_cast<uint32_t>(kept);
        table.entries[kept++] = entry;
    }
    table.count = kept;
    std::fill(table.entries.begin() + static_cast<std::ptrdiff_t>(kept), table.entries.end(), Entry{});
    table.entries.resize(kept + kAheadSlots);
    table.flying.assign((kept + 63) / 64, 0);
    for (size_t i = 0; i < kept; ++i)
        if (table.entries[i].bullet->IsStepped()) table.flying[i / 64] |= uint64_t{1} << (i % 64);
    table.holes = 0;
}

bool BulletBatch::ScreenTest::operator()(const eng::Vector3& position, float margin) const {
    return manager && manager->CheckInCamera(position, margin);
}

namespace {

// How many slots ahead of the pass a bullet's object, and then its parts, are asked for.
constexpr size_t kPrefetchObject = 8;
constexpr size_t kPrefetchParts = 4;
static_assert(kPrefetchObject <= BulletBatch::kAheadSlots && kPrefetchParts <= BulletBatch::kAheadSlots);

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
    const size_t count = table.count;
    const size_t words = (count + 63) / 64;
    for (size_t w = 0; w < words; ++w) {
        const uint64_t inRange = w + 1 < words || count % 64 == 0 ? ~uint64_t{0} : (uint64_t{1} << (count % 64)) - 1;
        uint64_t passed = 0;
        // The word is read again after every step: a bullet the step set flying
        // further on is stepped in this pass, one it ended is not.
        for (uint64_t bits = table.flying[w] & inRange; bits; bits = table.flying[w] & inRange & ~passed) {
            const int bit = std::countr_zero(bits);
            passed |= (uint64_t{2} << bit) - 1;
            const size_t slot = w * 64 + static_cast<size_t>(bit);
            // The empty slots after the last bullet keep these in the table (a bullet made during
            // the pass may move it: it is read again at every step).
            const Entry* entries = table.entries.data();
            if (const Bullet* ahead = entries[slot + kPrefetchObject].bullet) ahead->PrefetchStep();
            const Entry& parts = entries[slot + kPrefetchParts];
            if (parts.transform) __builtin_prefetch(eng::Transform::PlacementLine(*parts.transform));
            if (parts.sphere) __builtin_prefetch(parts.sphere);
            const Entry& entry = entries[slot];
            if (entry.bullet) entry.bullet->StepInBatch(pass, *entry.transform);
        }
    }
    s_passManager = outerManager;
    s_passScreen = outerScreen;
    --table.passDepth;
}
