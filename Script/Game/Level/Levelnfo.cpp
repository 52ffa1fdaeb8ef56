/*
 * Replaces the held stage with the one a mode row names; the row is stored and the old stage
 * emptied before anything can fail.
 */
#include "Script/Game/Level/Levelnfo.h"

#include "Script/Data/rtDataMode.h"
#include "framework/core/SerializerLib.h"
#include "platform/Log.h"

bool Levelnfo::LoadLevelInfo(const qlData::rtDataMode* data) {
    m_dataMode = data;
    m_StageInfo.Clear();
    if (!data) {
        eng::Log::Error("[Levelnfo] LoadLevelInfo without a mode row; the stage has no zones");
        return false;
    }
    const std::string path = std::string(kStageFolder) + data->m_strStageInfoFileName;
    const bool found = SerializerLib::LoadResourceToBinaryJson(path, m_StageInfo, true);
    if (found && m_StageInfo.IsLoaded()) return true;
    // A decode that stopped partway may have left zones behind while IsLoaded stayed false.
    m_StageInfo.Clear();
    eng::Log::Error("[Levelnfo] the stage file " + path + (found ? " cannot be read" : " is missing") +
                    "; the stage has no zones");
    return false;
}
