// The level description of the mode about to be played.
#include "Script/Data/rtDataMode.h"
#include "Script/Game/Level/Levelnfo.h"
#include "Script/Info/PlayerGameInfo.h"

// The level description is created with the model, which is why the methods below use m_LevelInfo
// without a null check.
PlayerGameInfo::PlayerGameInfo() : m_LevelInfo(std::make_unique<Levelnfo>()) {}
// Defined where Levelnfo is a complete type, as unique_ptr needs to destroy it.
PlayerGameInfo::~PlayerGameInfo() = default;

void PlayerGameInfo::OnChangeModeInfo(const qlData::rtDataMode* mode) { m_LevelInfo->LoadLevelInfo(mode); }

const qlData::rtDataMode* PlayerGameInfo::GetModeData() const { return m_LevelInfo->GetModeData(); }

const StageInfo& PlayerGameInfo::GetStageInfo() const { return m_LevelInfo->GetStageInfo(); }

void PlayerGameInfo::SetTrialsMainStageData(const qlData::rtDataTrialsMainStage* row) {
    m_dataTiralsMainStage = row;
    // A null row still reloads the level, with a null mode.
    m_LevelInfo->LoadLevelInfo(row ? row->linkStage.m_linkData : nullptr);
}
