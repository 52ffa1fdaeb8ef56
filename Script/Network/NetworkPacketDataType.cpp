/*
 * Tells by request type whether a record may be pooled: four types are refused, and other numbers,
 * even unlisted ones, are accepted.
 */
#include "Script/Network/NetworkPacketDataType.h"

bool WebPacketDataCreator::IsUsableWebNetworkData(int type) {
    switch (static_cast<NetworkPacketDataType>(type)) {
        case NetworkPacketDataType::NPDT_TesterUserCheck:
        case NetworkPacketDataType::NPDT_GetServerTime:
        case NetworkPacketDataType::NPDT_GetGameInfo:
        case NetworkPacketDataType::NPDT_Login: return false;
        default: return true;
    }
}
