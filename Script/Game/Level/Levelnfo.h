#pragma once
// The level to be played: the mode row and its loaded stage file. One lives
// in the player model; every change of the selected stage loads it again.

#include <string>

#include "Script/Game/Level/StageInfo.h"

namespace qlData {
class rtDataMode;
}

class Levelnfo {
public:
    static constexpr const char* kStageFolder = "Info/Stage/";

    // Keeps the row and loads "Info/Stage/" + its stage file name, deciphered.
    // A missing row, file or unreadable file leaves an empty stage (no zones)
    // with an error log: the previous stage never passes for the new one.
    // True when the stage file was read whole.
    bool LoadLevelInfo(const qlData::rtDataMode* data);

    const qlData::rtDataMode* GetModeData() const { return m_dataMode; }
    const StageInfo& GetStageInfo() const { return m_StageInfo; }
    StageInfo& GetStageInfo() { return m_StageInfo; }

private:
    const qlData::rtDataMode* m_dataMode = nullptr;
    StageInfo m_StageInfo;
};
