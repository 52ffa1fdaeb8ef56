#pragma once
// The game's one client of the game server, on the request queue of the
// transport (iWebNetworkGame): the cipher key, the server address, which
// request types are never pooled, the token refresh, where errors go, and
// one send method per request type.
//
// Send methods (`send...`) return false and change nothing while a request
// of their type is queued or in flight (the two merge senders always queue).
// Otherwise they take the type's record (pooled, or new for the types
// WebPacketDataCreator names), write every field from the arguments, queue it
// and return true. Callbacks: success(reply data object), fail(code, reply
// data object, null after a transport failure), done after either. Without a
// fail callback a failure goes to the popup hooks; a transport failure always
// shows the network-error box.
//
// Waiting routines (`coSend...`) send one request and keep the caller's
// sequence waiting until the exchange has ended. They call the caller's
// success only for a successful reply; after a failure (already shown by the
// error box) they end without it, so a caller never hangs on a failed request
// and goes on only when its success ran. A routine whose type is busy ends at
// once and calls nothing.
//
// Topics: WebNetworkGame.cpp (set-up, token, errors, account and start-up
// requests); later request families have their own WebNetworkGame<Topic>.cpp.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Network/WebNetworkServices.h"
#include "framework/core/iWebNetworkGame.h"
#include "platform/Routine.h"

class WebNetworkServerError;

class WebNetworkGame : public iWebNetworkGame<WebNetworkGame> {
public:
    using Base = iWebNetworkGame<WebNetworkGame>;
    using BoolEvent = std::function<void(bool)>;

    WebNetworkGame();

    // Once, before the first request: the body cipher key and the debug-log
    // switch from the settings, the server address, the pool predicate, the
    // refresh hook and the error hooks. The first argument is not used.
    void Init(std::string testAddress, float refreshSeconds) override;
    using Base::Init;
    void SetAccessToken(std::string token) override;
    // "accessToken" of the object ("" when missing, with a warning), then SetAccessToken.
    void SetAccessTokenFromJson(const JsonPtr& data);
    // Below 100 the transport's names, from 100 the game's, else the decimal digits.
    std::string GetErrorCodeTypeString(int code) const override;
    // The refresh hook: queues "auth/token/refresh" unless one is queued or in flight.
    void OnRefreshAccessToken();
    void OnNetworkErrorMessage(const std::string& errorText);
    void OnErrorMessage(int code, const std::string& errorText);

    // The store kind shop requests carry (SMT_AOS).
    static int GetShopMarketType() { return static_cast<int>(tamrelData::CommDefine::ShopMarketType::SMT_AOS); }
    // The error detail of code 2001, shared by whoever handles one.
    static WebNetworkServerError& g_WebNetworkServerError();
    // The configured server base address ("/network/gameServerAddress").
    const std::string& GetServerAddress() const { return m_strServerAddress; }

    // ---- Account, start-up and information ----
    void sendTestUserCheck(BoolEvent success);
    bool sendLogin(int32_t authProvider, const std::string& loginId, const std::string& identityToken,
                   const std::string& deviceUID, const std::string& country, const std::string& nickname,
                   SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendGetUserAccountLevelInfo(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendItemEnergyCharge(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendTutorialComplete(tamrelData::CommDefine::TutorialType type, SuccessEvent success = {}, FailEvent fail = {},
                              DoneEvent done = {});
    bool sendTutorialShopBuyItem(int32_t shopIndex, int32_t shopMarketType, SuccessEvent success = {},
                                 FailEvent fail = {}, DoneEvent done = {});
    bool sendTutorialPatrolComplete(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendRateUsOpen(tamrelData::CommDefine::RateUsOpenType type, SuccessEvent success = {}, FailEvent fail = {},
                        DoneEvent done = {});
    bool sendRateUsDone(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});
    bool sendChangeUserNickname(const std::string& nickname, SuccessEvent success = {}, FailEvent fail = {},
                                DoneEvent done = {});
    bool sendChangeUserProfile(int32_t characterItemIndex, SuccessEvent success = {}, FailEvent fail = {},
                               DoneEvent done = {});
    bool sendGetNoticeInfo(SuccessEvent success = {}, FailEvent fail = {}, DoneEvent done = {});

    eng::Routine coSendUserCheck(std::string deviceUID, BoolEvent success);
    eng::Routine coSendGetServerTime(SuccessEvent success, DoneEvent done = {});
    eng::Routine coSendGetGameInfo(SuccessEvent success, DoneEvent done = {});
    eng::Routine coSendGetNoticeInfo(SuccessEvent success);
    // Blocks the screen's input while it waits.
    eng::Routine coSendTutorialComplete(tamrelData::CommDefine::TutorialType type, SuccessEvent success);
    eng::Routine coSendTutorialUnlockContents(tamrelData::CommDefine::UnlockContentsType type, SuccessEvent success);
    // "atk" and "hp" are the player's figures when the routine runs.
    eng::Routine coSendTutorialGamePlay(SuccessEvent success);
    eng::Routine coSendTutorialPatrolGet(SuccessEvent success);

protected:
    // The request of the record class R, refused while its type is busy.
    template <class R, class Fill>
    bool SendRecord(Fill&& fill, SuccessEvent success, FailEvent fail, DoneEvent done) {
        if (IsDoingNetworkDataPacket(R::kType)) return false;
        QueueRecord<R>(std::forward<Fill>(fill), std::move(success), std::move(fail), std::move(done));
        return true;
    }
    // The same without the busy check.
    template <class R, class Fill>
    void QueueRecord(Fill&& fill, SuccessEvent success, FailEvent fail, DoneEvent done) {
        std::shared_ptr<R> record = GetWebNetworkDataPool<R>(R::kType);
        fill(*record);
        sendWebPacket(record, std::move(success), std::move(fail), std::move(done));
    }

    // Queues through `send` (given the routine's own success and done; false
    // when refused) and waits until the exchange has ended. The caller's
    // success runs before the routine ends; the caller's done runs after the
    // routine's own. With `blockScreen` the input blocker is shown while it waits.
    using QueueEvent = std::function<bool(WebNetworkGame&, SuccessEvent, DoneEvent)>;
    eng::Routine coSendWaiting(QueueEvent send, SuccessEvent success, DoneEvent done, bool blockScreen = false);
    static eng::Routine coWaitExchange(std::function<bool(SuccessEvent, DoneEvent)> send, SuccessEvent success,
                                       DoneEvent done, bool blockScreen);

private:
    std::string m_strServerAddress;
    std::string m_strStagingServerAddress;
};
