#pragma once
// A game-server client for the request-queue tests, with test request types.

#include <string>
#include <vector>

#include "framework/core/iWebNetworkGame.h"
#include "platform/testing/TestEngine.h"

namespace webtest {

// A request record of its own type and path with two members after the token.
template <int Type>
class ND_Test : public ND_AccessToken {
public:
    static constexpr int kType = Type;
    JsonPtr JsonEncode() override {
        ND_AccessToken::JsonEncode();
        SetJsonValue("name", strName);
        SetJsonValue("count", nCount);
        return m_JsonObject;
    }
    int GetNetworkDataType() const override { return Type; }
    std::string GetNetworkDataTypeString() const override { return "NPT_Test" + std::to_string(Type); }
    std::string GetNetworkUrl() const override { return "test/" + std::to_string(Type); }

    std::string strName;
    int32_t nCount = 0;
};
using ND_Echo = ND_Test<100>;
using ND_Other = ND_Test<101>;

class TestGameClient : public iWebNetworkGame<TestGameClient> {
public:
    // As the game's senders do: nothing is sent while the type is busy.
    bool Send(std::shared_ptr<iWebNetworkData> packet, SuccessEvent success, FailEvent fail = nullptr,
              DoneEvent done = nullptr) {
        if (IsDoingNetworkDataPacket(packet->GetNetworkDataType())) return false;
        sendWebPacket(std::move(packet), std::move(success), std::move(fail), std::move(done));
        return true;
    }
    template <int Type>
    bool SendTest(const std::string& name, int count, SuccessEvent success, FailEvent fail = nullptr,
                  DoneEvent done = nullptr) {
        auto packet = GetWebNetworkDataPool<ND_Test<Type>>(Type);
        packet->strName = name;
        packet->nCount = count;
        return Send(packet, std::move(success), std::move(fail), std::move(done));
    }
    bool HasPool(int type) const { return m_dicWebPacketDataPool.count(type) != 0; }
};

}  // namespace webtest
