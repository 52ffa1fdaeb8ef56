#include "Script/Network/WebNetworkGame.h"

#include "Script/Network/ND_Account.h"
#include "Script/Network/WebErrorCodeType.h"
#include "Script/Network/WebNetworkServerError.h"
#include "framework/core/Security.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {
// The refresh request's path; the record's own type is the transport's.
constexpr char kRefreshTokenUrl[] = "auth/token/refresh";

// Hides the screen's input blocker when the waiting routine ends, also when
// its owner stops it early.
struct ScreenBlockGuard {
    bool shown = false;
    void Show() {
        if (const auto& block = WebNetworkServices::ScreenBlock()) block->Show();
        shown = true;
    }
    ~ScreenBlockGuard() {
        if (!shown) return;
        if (const auto& block = WebNetworkServices::ScreenBlock()) block->Hide();
    }
};
}  // namespace

WebNetworkGame::WebNetworkGame() {
    if (eng::Engine* engine = eng::Engine::Current())
        m_strServerAddress = engine->settings().GetString("/network/gameServerAddress");
}

WebNetworkServerError& WebNetworkGame::g_WebNetworkServerError() {
    static WebNetworkServerError error;
    return error;
}

void WebNetworkGame::Init(std::string /*testAddress*/, float refreshSeconds) {
    eng::Settings& settings = eng::Engine::Get().settings();
    const std::string key = settings.GetString("/security/requestKey");
    if (key.empty()) {
        eng::Log::Error("[WebNetworkGame] Init : no request key in the settings; the default key stays");
    } else {
        Security::ChangeDefaultKey(key);
    }
    SetShowDebugLog(settings.GetBool("/network/debugLog", false));
    if (m_strServerAddress.empty()) {
        eng::Log::Error("[WebNetworkGame] Init : no game server address in the settings (/network/gameServerAddress)");
        Base::Init(GetAddress(), refreshSeconds);
    } else {
        Base::Init(m_strServerAddress, refreshSeconds);
    }
    eng::Ref<WebNetworkGame> self(this);
    SetEvent(&WebPacketDataCreator::IsUsableWebNetworkData, [self] {
        if (WebNetworkGame* client = self.Get()) client->OnRefreshAccessToken();
    });
    SetNetworkErrorEvent(
        [self](const std::string& text) {
            if (WebNetworkGame* client = self.Get()) client->OnNetworkErrorMessage(text);
        },
        [self](int code, const std::string& text) {
            if (WebNetworkGame* client = self.Get()) client->OnErrorMessage(code, text);
        });
}

void WebNetworkGame::SetAccessToken(std::string token) { Base::SetAccessToken(std::move(token)); }

void WebNetworkGame::SetAccessTokenFromJson(const JsonPtr& data) {
    std::string token;
    if (!SerializerJson::GetJsonValue(data, "accessToken", token))
        eng::Log::Warning("[WebNetworkGame] reply without an access token; no refresh until the next login");
    SetAccessToken(std::move(token));
}

std::string WebNetworkGame::GetErrorCodeTypeString(int code) const {
    if (code < 100) return Base::GetErrorCodeTypeString(code);
    std::string_view name = EnumToName(static_cast<WebErrorCodeType>(code));
    return name.empty() ? std::to_string(code) : std::string(name);
}

void WebNetworkGame::OnRefreshAccessToken() {
    if (IsDoingNetworkDataPacket(static_cast<int>(NetworkPacketType::NPT_RefreshToken))) return;
    auto record = std::make_shared<ND_RefreshToken>();
    record->strUrl = kRefreshTokenUrl;
    eng::Ref<WebNetworkGame> self(this);
    sendWebPacket(
        record,
        [self](const JsonPtr& data) {
            if (WebNetworkGame* client = self.Get()) client->SetAccessTokenFromJson(data);
        },
        nullptr, nullptr);
}

void WebNetworkGame::OnNetworkErrorMessage(const std::string& errorText) {
    if (m_evtUnreachable && m_evtUnreachable(GetAddress(), errorText)) return;
    if (const auto& popup = WebNetworkServices::Popup()) {
        popup->OnNetworkErrorMessage(errorText);
    } else {
        eng::Log::Error("[WebNetworkGame] network error : " + errorText);
    }
}

void WebNetworkGame::OnErrorMessage(int code, const std::string& errorText) {
    if (const auto& popup = WebNetworkServices::Popup()) {
        popup->OnNetworkErrorMessage(code, errorText, m_evtUnhandledErrorOk, nullptr);
    } else {
        eng::Log::Error("[WebNetworkGame] request failed : " + GetErrorCodeTypeString(code));
    }
}

eng::Routine WebNetworkGame::coSendWaiting(QueueEvent send, SuccessEvent success, DoneEvent done, bool blockScreen) {
    // The client is reached through a handle: the routine may start after it is gone.
    eng::Ref<WebNetworkGame> self(this);
    return coWaitExchange(
        [self, send = std::move(send)](SuccessEvent s, DoneEvent d) {
            WebNetworkGame* client = self.Get();
            return client && send(*client, std::move(s), std::move(d));
        },
        std::move(success), std::move(done), blockScreen);
}

eng::Routine WebNetworkGame::coWaitExchange(std::function<bool(SuccessEvent, DoneEvent)> send, SuccessEvent success,
                                            DoneEvent done, bool blockScreen) {
    auto ended = std::make_shared<bool>(false);
    SuccessEvent ownSuccess = [success = std::move(success), ended](JsonPtr data) {
        if (success) success(std::move(data));
        *ended = true;
    };
    DoneEvent ownDone = [done = std::move(done), ended] {
        *ended = true;
        if (done) done();
    };
    if (!send(std::move(ownSuccess), std::move(ownDone))) co_return;
    ScreenBlockGuard block;
    if (blockScreen) block.Show();
    while (!*ended) co_await eng::NextFrame{};
}

// ---- Account, start-up and information ----

void WebNetworkGame::sendTestUserCheck(BoolEvent success) {
    SendRecord<ND_TesterUserCheck>([](ND_TesterUserCheck&) {},
                                   [success = std::move(success)](JsonPtr data) {
                                       GDTestUserCheck check;
                                       check.StartJsonDecode(std::move(data));
                                       if (success) success(check.m_bTester);
                                   },
                                   nullptr, nullptr);
}

bool WebNetworkGame::sendLogin(int32_t authProvider, const std::string& loginId, const std::string& identityToken,
                               const std::string& deviceUID, const std::string& country, const std::string& nickname,
                               SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendRecord<ND_Login>(
        [&](ND_Login& r) {
            r.m_nAuthProvider = authProvider;
            r.m_strLoginId = loginId;
            r.m_strFirebaseIdToken = identityToken;
            r.m_strDeviceUID = deviceUID;
            r.m_strCountry = country;
            r.m_strNickname = nickname;
        },
        std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendGetUserAccountLevelInfo(SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendPlain<ND_UserAccountLevel>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendItemEnergyCharge(SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendPlain<ND_ItemEnergyCharge>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendTutorialComplete(tamrelData::CommDefine::TutorialType type, SuccessEvent success,
                                          FailEvent fail, DoneEvent done) {
    return SendRecord<ND_TutorialComplete>([&](ND_TutorialComplete& r) { r.m_eTutorialType = type; },
                                           std::move(success), std::move(fail), std::move(done));
}

void WebNetworkGame::queueTutorialComplete(tamrelData::CommDefine::TutorialType type, SuccessEvent success,
                                           DoneEvent done) {
    QueueRecord<ND_TutorialComplete>([&](ND_TutorialComplete& r) { r.m_eTutorialType = type; }, std::move(success),
                                     nullptr, std::move(done));
}

bool WebNetworkGame::sendTutorialShopBuyItem(int32_t shopIndex, int32_t shopMarketType, SuccessEvent success,
                                             FailEvent fail, DoneEvent done) {
    return SendRecord<ND_TutorialShopBuyItem>(
        [&](ND_TutorialShopBuyItem& r) {
            r.m_nShopIndex = shopIndex;
            r.m_nShopMarketType = shopMarketType;
        },
        std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendTutorialPatrolComplete(SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendPlain<ND_TutorialPatrolComplete>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendRateUsOpen(tamrelData::CommDefine::RateUsOpenType type, SuccessEvent success, FailEvent fail,
                                    DoneEvent done) {
    return SendRecord<ND_RateUsOpen>([&](ND_RateUsOpen& r) { r.m_eRateUsOpen = type; }, std::move(success),
                                     std::move(fail), std::move(done));
}

bool WebNetworkGame::sendRateUsDone(SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendPlain<ND_RateUsDone>(std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendChangeUserNickname(const std::string& nickname, SuccessEvent success, FailEvent fail,
                                            DoneEvent done) {
    return SendRecord<ND_ChangeUserNickname>([&](ND_ChangeUserNickname& r) { r.m_strChangeNickname = nickname; },
                                             std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendChangeUserProfile(int32_t characterItemIndex, SuccessEvent success, FailEvent fail,
                                           DoneEvent done) {
    return SendRecord<ND_ChangeUserProfile>([&](ND_ChangeUserProfile& r) { r.m_nIndexProfile = characterItemIndex; },
                                            std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendGetNoticeInfo(SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendPlain<ND_NoticeInfo>(std::move(success), std::move(fail), std::move(done));
}

eng::Routine WebNetworkGame::coSendUserCheck(std::string deviceUID, BoolEvent success) {
    SuccessEvent decode = [success = std::move(success)](JsonPtr data) {
        GDCheckUser check;
        check.StartJsonDecode(std::move(data));
        if (success) success(check.m_bUserExist);
    };
    return coSendWaiting(
        [deviceUID = std::move(deviceUID)](WebNetworkGame& c, SuccessEvent s, DoneEvent d) {
            return c.SendRecord<ND_UserCheck>([&](ND_UserCheck& r) { r.m_strDeviceUID = deviceUID; }, std::move(s),
                                              nullptr, std::move(d));
        },
        std::move(decode), nullptr);
}

eng::Routine WebNetworkGame::coSendGetServerTime(SuccessEvent success, DoneEvent done) {
    return coSendWaiting([](WebNetworkGame& c, SuccessEvent s,
                            DoneEvent d) { return c.SendPlain<ND_GetServerTime>(std::move(s), nullptr, std::move(d)); },
                         std::move(success), std::move(done));
}

eng::Routine WebNetworkGame::coSendGetGameInfo(SuccessEvent success, DoneEvent done) {
    return coSendWaiting([](WebNetworkGame& c, SuccessEvent s,
                            DoneEvent d) { return c.SendPlain<ND_GetGameInfo>(std::move(s), nullptr, std::move(d)); },
                         std::move(success), std::move(done));
}

eng::Routine WebNetworkGame::coSendGetNoticeInfo(SuccessEvent success) {
    return coSendWaiting([](WebNetworkGame& c, SuccessEvent s,
                            DoneEvent d) { return c.SendPlain<ND_NoticeInfo>(std::move(s), nullptr, std::move(d)); },
                         std::move(success), nullptr);
}

eng::Routine WebNetworkGame::coSendTutorialComplete(tamrelData::CommDefine::TutorialType type, SuccessEvent success) {
    return coSendWaiting(
        [type](WebNetworkGame& c, SuccessEvent s, DoneEvent d) {
            return c.sendTutorialComplete(type, std::move(s), nullptr, std::move(d));
        },
        std::move(success), nullptr, true);
}

eng::Routine WebNetworkGame::coSendTutorialUnlockContents(tamrelData::CommDefine::UnlockContentsType type,
                                                          SuccessEvent success) {
    return coSendWaiting(
        [type](WebNetworkGame& c, SuccessEvent s, DoneEvent d) {
            return c.SendRecord<ND_TutorialUnlcokContents>(
                [&](ND_TutorialUnlcokContents& r) { r.m_eUnlockContentsType = type; }, std::move(s), nullptr,
                std::move(d));
        },
        std::move(success), nullptr);
}

eng::Routine WebNetworkGame::coSendTutorialGamePlay(SuccessEvent success) {
    return coSendWaiting(
        [](WebNetworkGame& c, SuccessEvent s, DoneEvent d) {
            return c.SendRecord<ND_TutorialGamePlay>(
                [](ND_TutorialGamePlay& r) {
                    auto [atk, hp] = WebNetworkServices::GetMyStatusInfo();
                    r.m_nAtk = atk;
                    r.m_nHp = hp;
                },
                std::move(s), nullptr, std::move(d));
        },
        std::move(success), nullptr);
}

eng::Routine WebNetworkGame::coSendTutorialPatrolGet(SuccessEvent success) {
    return coSendWaiting(
        [](WebNetworkGame& c, SuccessEvent s, DoneEvent d) {
            return c.SendPlain<ND_TutorialPatrolGet>(std::move(s), nullptr, std::move(d));
        },
        std::move(success), nullptr);
}
