#pragma once
// The records of a stage file: zones in play order with their spawns and
// speed changes, the bonus zones that follow some zones, and the speed
// changes at the stage's start and end. Read-only once loaded; encoding a
// record yields the object it was read from.

#include <map>
#include <string>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "framework/core/SerializerJson.h"
#include "platform/Math.h"

// A record read from the object under a named member of its parent; active
// only when that member holds an object. Every read starts from the
// defaults, so a block never keeps a value from an earlier stage.
class StageSpeedBlock : public SerializerJson {
public:
    bool m_bActive = false;
    float m_fSpeedMul = 0;

    JsonPtr JsonEncode() override { return m_JsonObject; }
    void ReadFrom(const JsonPtr& parent, const std::string& key);

protected:
    virtual void Reset() {
        m_bActive = false;
        m_fSpeedMul = 0;
    }
};

class StageStartSpeedInfo : public StageSpeedBlock {
public:
    float m_fSpeedFadeOut = 0;
    void JsonDecode() override;

protected:
    void Reset() override {
        StageSpeedBlock::Reset();
        m_fSpeedFadeOut = 0;
    }
};

class StageEndSpeedInfo : public StageSpeedBlock {
public:
    float m_fSpeedFadeIn = 0;
    void JsonDecode() override;

protected:
    void Reset() override {
        StageSpeedBlock::Reset();
        m_fSpeedFadeIn = 0;
    }
};

class StageSpeedInfo : public StageSpeedBlock {
public:
    float m_fSpeedFadeIn = 0;
    float m_fSpeedFadeOut = 0;
    void JsonDecode() override;

protected:
    void Reset() override {
        StageSpeedBlock::Reset();
        m_fSpeedFadeIn = 0;
        m_fSpeedFadeOut = 0;
    }
};

// One spawn of a zone (also the summon entries of the AI files).
class SpawnInfo : public SerializerJson {
public:
    // Position in its list, counted from 1; set by the owner, not read.
    int32_t m_nIndex = 0;
    float m_fSpawnTime = 0;
    int32_t m_nMonsterIndex = 0;
    float m_fMonsterScale = 1;
    // Units side by side in one row; 0 or less reads as 1.
    int32_t m_nRowCount = 1;
    float m_fRowInterval = 0;
    // Rows, one after the other along the path.
    int32_t m_nMonsterCount = 0;
    float m_fMoveInterval = 0;
    bool m_bLooping = false;
    float m_fLoopingStartDelay = 0;
    std::string m_strAIFileName;
    eng::Vector2 m_vPos;
    bool m_bCaution = false;
    bool m_bRedLine = false;

    JsonPtr JsonEncode() override { return m_JsonObject; }
    void JsonDecode() override;
};

class BonusZoneInfo : public SerializerJson {
public:
    // The bonus zone comes after the zone with this number.
    int32_t m_nIndexAfter = 0;

    JsonPtr JsonEncode() override { return m_JsonObject; }
    void JsonDecode() override;
};

class ZoneInfo : public SerializerJson {
public:
    using ZoneType = tamrelData::CommDefine::ZoneType;

    ZoneType m_eType = ZoneType::ZT_Normal;
    int32_t m_nIndex = 0;
    StageSpeedInfo m_StageSpeedInfo;
    std::vector<SpawnInfo> m_listSpawnInfo;

    // "boss" (exactly) is a boss zone; anything else a normal one.
    static ZoneType ToZoneType(const std::string& text);

    JsonPtr JsonEncode() override { return m_JsonObject; }
    void JsonDecode() override;
};

class StageInfo : public SerializerJson {
public:
    std::map<int32_t, ZoneInfo> m_dicZoneInfo;
    std::vector<BonusZoneInfo> m_listBonusZoneInfo;
    StageStartSpeedInfo m_StageSpeedInfoStart;
    StageEndSpeedInfo m_StageSpeedInfoEnd;

    // The zone with that number; null when there is none.
    const ZoneInfo* GetZoneInfo(int32_t zoneIndex) const;
    // The first bonus entry (file order) after that zone; null when none.
    const BonusZoneInfo* GetBonusZoneInfo(int32_t zoneIndex) const;
    int32_t GetMaxZoneCount() const { return static_cast<int32_t>(m_dicZoneInfo.size()); }
    // Whether the last decode ran to its end.
    bool IsLoaded() const { return m_bLoaded; }

    // No zones, no bonus zones, inactive speed blocks.
    void Clear();

    JsonPtr JsonEncode() override { return m_JsonObject; }
    // Zones not numbered 1 to N without gaps are cut after the last zone of
    // the unbroken run from 1, with an error log, so the battle never asks
    // for a zone the file lacks.
    void JsonDecode() override;

private:
    bool m_bLoaded = false;
};
