#pragma once
// What the craft needs of the skills that guard it: the ultimate it fires on
// a full gauge and the protection that may swallow a killing hit. The skills
// derive these, so the craft reaches them without a skill kind's header and a
// skill header needs no unit header.

// What the craft needs of its ultimate skill; the ultimate skills derive it.
class IUltimateSkill {
public:
    virtual ~IUltimateSkill() = default;
    virtual void OnFireUltimate() = 0;
};

// The protecting skill that may swallow a killing hit; it counts its own uses.
class IInvincibilityDeathSkill {
public:
    virtual ~IInvincibilityDeathSkill() = default;
    virtual bool IsUsableInvincibilityDeath() = 0;
};
