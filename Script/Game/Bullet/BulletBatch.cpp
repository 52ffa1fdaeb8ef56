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
    const auto slot = static_cast<uint32_t>(table.bullets.size());
    table.bullets.push_back(bullet);
    if (table.flying.size() * 64 < table.bullets.size()) table.flying.push_back(0);
    return slot;
}

void BulletBatch::Remove(uint32_t slot) {
    Table& table = Get();
    if (slot >= table.bullets.size() || !table.bullets[slot]) return;
    table.bullets[slot] = nullptr;
    SetFlying(slot, false);
    ++table.holes;
}

void BulletBatch::SetFlying(uint32_t slot, bool flying) {
    Table& table = Get();
    if (slot >= table.bullets.size()) return;
    const uint64_t bit = uint64_t{1} << (slot % 64);
    if (flying)
        table.flying[slot / 64] |= bit;
    else
        table.flying[slot / 64] &= ~bit;
}

size_t BulletBatch::FlyingCount() {
    size_t count = 0;
    for (const uint64_t word : Get().flying) count += static_cast<size_t>(std::popcount(word));
    return count;
}

void BulletBatch::Compact(Table& table) {
    size_t kept = 0;
    for (Bullet* bullet : table.bullets) {
        if (!bullet) continue;
        bullet->m_nBatchSlot = static_cast<uint32_t>(kept);
        table.bullets[kept++] = bullet;
    }
    table.bullets.resize(kept);
    table.flying.assign((kept + 63) / 64, 0);
    for (size_t i = 0; i < kept; ++i)
        if (table.bullets[i]->IsFlying()) table.flying[i / 64] |= uint64_t{1} << (i % 64);
    table.holes = 0;
}

bool BulletBatch::ScreenTest::operator()(const eng::Vector3& position, float margin) const {
    return manager && manager->CheckInCamera(position, margin);
}

namespace {

// How many slots ahead of the pass a bullet's object, and then its parts, are asked for.
constexpr size_t kPrefetchObject = 8;
constexpr size_t kPrefetchParts = 4;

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
    const size_t count = table.bullets.size();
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
            if (slot + kPrefetchObject < count)
                if (const Bullet* ahead = table.bullets[slot + kPrefetchObject]) ahead->PrefetchStep();
            if (slot + kPrefetchParts < count)
                if (const Bullet* ahead = table.bullets[slot + kPrefetchParts]) ahead->PrefetchParts();
            if (Bullet* bullet = table.bullets[slot]) bullet->StepInBatch(pass);
        }
    }
    s_passManager = outerManager;
    s_passScreen = outerScreen;
    --table.passDepth;
}
