#pragma once
// Every bullet object in the order it was made, and which of them fly, in a
// dense bit set, so the bullet manager steps the flying ones in one pass
// instead of the engine calling each pooled bullet object once a frame. The
// bits count only bullets that are running: a bullet hears of every change of
// that from the engine, so the pass asks nothing of the objects it skips.
//
// The order is the one the engine's update list had for them (the order the
// components were made), and the pass keeps the engine's rules: only the
// bullets made before the pass began, each one only if it is running
// (started, enabled, not being destroyed) when the pass reaches it. A bullet
// that starts flying ahead of the pass is stepped in the same pass, one
// behind it waits for the next frame. Bullets outlive a scene's manager (they
// are pooled), so the table is the process's, not a manager's.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Script/Game/Camera/RectPoint.h"
#include "framework/core/SlotBits.h"
#include "platform/Math.h"

class Bullet;
class BulletManager;
class iColliderSphere;
namespace eng {
class Transform;
}
struct PassCraftSide;

class BulletBatch {
public:
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    // The bullet manager's screen test as a callback a bullet can recognise: during the manager's
    // pass the batch holds the rectangle it reads, and a bullet tests it in place.
    struct ScreenTest {
        const BulletManager* manager = nullptr;
        bool operator()(const eng::Vector3& position, float margin) const;
    };

    // A new bullet's place at the end of the order.
    static uint32_t Add(Bullet* bullet);
    // The bullet is going: its place is emptied (and closed outside a pass).
    static void Remove(uint32_t slot);
    // Whether the bullet in the slot is stepped: in flight (set up, fired, not ended) and running
    // (Component::IsRunning, which the pass would otherwise ask of each).
    static void SetFlying(uint32_t slot, bool flying);
    // The bullet's transform (once it has woken, so before it can run and be stepped) and its lone
    // sphere (once it has one), which its frame places.
    static void SetParts(uint32_t slot, eng::Transform* transform, const iColliderSphere* sphere);
    // Whether the bullet's transform holds its position in the sphere, so its frame does not read
    // the transform's line (a hint for the pass's requests to memory only).
    static void SetPlacementHeld(uint32_t slot, bool held);
    // What every bullet of one pass reads the same: the frame's time step and count, and the
    // manager's screen rectangle grown by the two margins of the screen tests, each edge worked out
    // as the rectangle's own test works it out (the battle camera's rectangle is set once, when
    // the scene starts).
    struct Pass {
        using Edges = RectPoint::Area;
        const BulletManager* manager = nullptr;
        // Null without a camera: the manager's test then says outside.
        const RectPoint* screen = nullptr;
        float deltaTime = 0;
        int64_t frame = 0;
        Edges near, far;
        // The craft's side as the pass's enemy bullets find it.
        PassCraftSide* craftSide = nullptr;
    };
    // One pass over the flying bullets, in their order, for the manager whose screen test reads
    // the rectangle (none without a camera).
    static void Step(const BulletManager* manager, const RectPoint* screen);
    // During a pass, the manager it runs for and the rectangle its screen test reads.
    static const BulletManager* PassManager() { return s_passManager; }
    static const RectPoint* PassScreen() { return s_passScreen; }
    static size_t FlyingCount();

private:
    // A slot: the bullet and the parts its frame places, so the pass reads neither's address from
    // the bullet's object.
    struct Entry {
        Bullet* bullet = nullptr;
        eng::Transform* transform = nullptr;
        const iColliderSphere* sphere = nullptr;
        bool placementHeld = false;
    };
    struct Table {
        // By slot (empty where a bullet went).
        std::vector<Entry> entries;
        SlotBits flying;
        size_t holes = 0;
        int passDepth = 0;
    };
    // Read by every bullet's screen test: kept outside the table, so the test costs two loads.
    static inline const BulletManager* s_passManager = nullptr;
    static inline const RectPoint* s_passScreen = nullptr;
    static Table& Get();
    static void Compact(Table& table);
};
