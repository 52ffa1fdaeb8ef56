#pragma once
// What a bullet controller needs of its owner's skills: the chain that may
// change each of its bullets' hits. The skill manager derives it, so the
// bullet runtime reaches the skills without their headers.

class BulletHitInfo;

class IBulletHitChain {
public:
    virtual ~IBulletHitChain() = default;
    // Every skill's bullet hook, in the order the skills were added.
    virtual void OnApplySkillToBullet(BulletHitInfo& hit) = 0;
};
