/*
 * Answers each query here from the installed implementation, or with a fixed fallback when none is
 * there, so callers need no null test.
 */
#include "Script/Network/WebNetworkServices.h"

// Releases only this class's share of each object; one that is also held elsewhere lives on.
void WebNetworkServices::Clear() {
    s_playerInfo.reset();
    s_popup.reset();
    s_screenBlock.reset();
    s_statusInfo.reset();
}

std::string WebNetworkServices::GetMyLoginId() { return s_playerInfo ? s_playerInfo->GetMyLoginId() : std::string(); }

std::string WebNetworkServices::GetDeviceUID() { return s_playerInfo ? s_playerInfo->GetDeviceUID() : std::string(); }

tamrelData::CommDefine::DeviceType WebNetworkServices::GetDeviceType() {
    return s_playerInfo ? s_playerInfo->GetDeviceType() : tamrelData::CommDefine::DeviceType::DT_WIN;
}

std::pair<int32_t, int32_t> WebNetworkServices::GetMyStatusInfo() {
    return s_statusInfo ? s_statusInfo->GetMyStatusInfo() : std::pair<int32_t, int32_t>{0, 0};
}
