/*
 * Lives here because the header only forward-declares the row type.
 */
#include "Script/Game/Info/TrialsMainGamePlayInfo.h"

#include "Script/Data/rtDataMode.h"

int32_t TrialsMainGamePlayInfo::GetTrialsMainStageIndex() const {
    return m_dataTrialsMainStage ? m_dataTrialsMainStage->Index : 0;
}
