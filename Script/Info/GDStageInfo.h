#pragma once
// Stage progress ("userGameStage"), the saved state of an interrupted stage
// or trials run, and the state of each trials stage.

#include <cstdint>
#include <memory>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Data/Util/rtDataOrderedMap.h"
#include "Script/Info/GDRecord.h"

namespace qlData {
class rtDataStage;
class rtDataStagePrize;
}  // namespace qlData

class GDUserGameStageInfo : public GDRecord {
public:
    std::string GetRootPropety() override { return "userGameStage"; }
    void JsonDecode() override;

    void InitNewStage() { m_bNewStage = false; }
    const qlData::rtDataStage* GetDataStage() const { return m_dataStage; }
    // The next stage prize row (none when the table offers none).
    const qlData::rtDataStagePrize* GetDataStagePrize() const { return m_dataStagePrize; }
    bool IsNewStage() const { return m_bNewStage; }
    bool IsLastStageClear() const { return m_bLastStageClear; }
    bool IsRewardGold2X() const { return m_bRewardGold2X; }
    // The prize's stage is behind the current one, or is the current one with its zone reached.
    bool IsRewardableStagePrize() const;
    // The next prize row is the one already claimed (the table's last prize was claimed).
    bool IsRewardedStagePrize() const;

    int32_t m_nStageIndex = 0;
    int32_t m_nZoneCount = 0;
    int32_t m_nPlayCount = 0;
    int32_t m_nRebirthStage = 0;
    int32_t m_nRebirthCount = 0;
    int32_t m_nShuffleState = 0;
    int32_t m_nShufflePayCount = 0;
    bool m_bNewStage = false;
    int32_t m_nRewardedStagePrizeIndex = 0;
    bool m_bLastStageClear = false;
    bool m_bRewardGold2X = false;
    const qlData::rtDataStage* m_dataStage = nullptr;
    const qlData::rtDataStagePrize* m_dataStagePrize = nullptr;

private:
    void UpdateStagePrize();
};

// A saved run, decoded from the reply object itself. Every decode starts
// from an empty save, so "exist" false leaves everything 0.
class GDStageSaveInfo : public GDRecord {
public:
    void JsonDecode() override;
    virtual void Init();

    bool m_bExist = false;
    int32_t m_nZoneNum = 0;
    int32_t m_nLevel = 0;
    int32_t m_nExp = 0;
    int32_t m_nGold = 0;
    int32_t m_nHp = 0;
    int32_t m_nUltimate = 0;
    std::vector<int32_t> m_listSkillPlayerIndex;

protected:
    // The subclass's own stage index, read last.
    virtual void DecodeStageIndex() {}
};

class GDStageSaveGameInfo : public GDStageSaveInfo {
public:
    void Init() override;
    int32_t m_nStageIndex = 0;

protected:
    void DecodeStageIndex() override { GetJsonValue("stageIdx", m_nStageIndex); }
};

class GDStageSaveTrialsInfo : public GDStageSaveInfo {
public:
    void Init() override;
    int32_t m_nTiralsMainStageIndex = 0;

protected:
    void DecodeStageIndex() override { GetJsonValue("trialsMainStageIdx", m_nTiralsMainStageIndex); }
};

class GDTrialsMainStageInfo : public GDRecord {
public:
    void JsonDecode() override;
    // Re-decodes from the object when its index (its "trialsMainStageIdx") is this record's.
    bool EditTrialsMainStageInfo(const JsonPtr& object, int32_t index);

    int32_t m_nTrialsMainStageIndex = 0;
    int32_t m_nZone = 0;
    tamrelData::CommDefine::TrialsMainState m_eState{};
};

class GDTrialsMainStageInfoManager : public GDRecord {
public:
    using Map = tamrelData::rtDataOrderedMap<int32_t, std::shared_ptr<GDTrialsMainStageInfo>>;

    // Full decode: the map is emptied, then every element of
    // "arrGameTrialsMainStage" is added under its index; an index given twice
    // ends the decode there (the entries before it stay).
    void JsonDecode() override;
    // "gameTrialsMainStage": re-decodes the record of its index, or adds one.
    // False, with nothing changed, when its index does not convert.
    bool EditTrialsMainStageInfo(const JsonPtr& data);
    std::shared_ptr<GDTrialsMainStageInfo> GetTrialsMainStageInfo(int32_t index) const {
        return m_dicTrialsMainStageInfo.Get(index);
    }

    Map m_dicTrialsMainStageInfo;
};
