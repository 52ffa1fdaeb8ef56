#pragma once
// The bullet tool: an ordered list of bullets becomes a bullet attack record,
// and a test shooter fires it: the first volley after one second of scaled
// time, then one every cool time.

#include <memory>
#include <vector>

#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "tools/author/BulletObject.h"

namespace ZM4Tool {

class BulletTool {
public:
    static constexpr float kFireStartDelay = 1.0f;

    std::vector<BulletObject> m_listBulletObject;
    float m_fBulletCoolTime = 0.5f;
    bool m_bPlayerBullet = false;

    // The attack of the bullets in order. A bullet without path points is
    // refused: its index is given back and the record is left empty.
    std::shared_ptr<BulletAttackInfo> MakeBulletAttackInfo(int* refusedIndex = nullptr);

    // Starts the fire timer: the first volley comes after the start delay.
    void OnStartTest();
    // One frame of scaled time; whether the shooter fires in this frame.
    bool OnUpdate(float scaledDelta);
    bool IsBulletTestStart() const { return m_bBulletTestStart; }

private:
    float m_fBulletFireTime = 0;
    bool m_bBulletTestStart = false;
};

}  // namespace ZM4Tool
