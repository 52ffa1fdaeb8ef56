#pragma once
// The trials run's record: a stage run's record plus the trials difficulty
// row, whose index the trials requests carry.

#include <cstdint>

#include "Script/Game/Info/StageGamePlayInfo.h"

namespace qlData {
class rtDataTrialsMainStage;
}

class TrialsMainGamePlayInfo : public StageGamePlayInfo {
public:
    void SetInfo(const qlData::rtDataTrialsMainStage* trials) { m_dataTrialsMainStage = trials; }
    const qlData::rtDataTrialsMainStage* GetTrialsMainStageData() const { return m_dataTrialsMainStage; }
    // The difficulty row's index; 0 without one.
    int32_t GetTrialsMainStageIndex() const;

private:
    const qlData::rtDataTrialsMainStage* m_dataTrialsMainStage = nullptr;
};
