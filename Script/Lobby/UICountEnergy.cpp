/*
 * Displays the energy count and asks the server for a charge once the next charge time has passed.
 * SetInfo stores the count and decides whether charging is on, and Update drives OnStep, which
 * either shows the remaining time or sends a request. m_bSending keeps a second request from going
 * out before the first is finished. A reply comes back through SetInfo, while a failure sets
 * m_fRefreshTime, which OnStep must count down before the next attempt.
 */
#include "Script/Lobby/UICountEnergy.h"

#include <algorithm>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIFunction.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Info/GDRecord.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/NetworkPacketDataType.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Network/WebNetworkServices.h"
#include "framework/ui/IUITools.h"
#include "platform/Engine.h"

using tamrelData::CommDefine::CurrencyType;

namespace {
constexpr int kChargeNotDue = 2002;

}  // namespace

int64_t UICountEnergy::GetMaxCount() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return QLDataManager::m_GameSetting.m_nEnergyChargeMaxCount + (player ? player->GetMembershipEnergyCount() : 0);
}

std::string UICountEnergy::FormatCount(int64_t count) {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const std::string max = std::to_string(GetMaxCount());
    const bool member = player && player->GetMembershipEnergyCount() > 0;
    return std::to_string(count) + "/" +
           (member ? std::string("<color=") + kMemberColor + ">" + max + "</color>" : max);
}

void UICountEnergy::SetInfo(int64_t count) {
    m_lCount = count;
    IUITools::SetLabelText(m_textEnergyCount, FormatCount(count));
    m_bCharging = count < GetMaxCount();
    // The zero step brings the countdown up to date without using up any of the retry wait, but it
    // can already send a charge.
    OnStep(0);
}

void UICountEnergy::Start() { Register(); }

void UICountEnergy::Register() {
    if (UIGetItemManager* manager = UIGetItemManager::Instance())
        manager->OnRegisterGetItemTarget(GetItemTargetType::GITT_LobbyTopInfoEnergy, this);
}

void UICountEnergy::Update() { OnStep(eng::Time().deltaTime); }

void UICountEnergy::ShowCountdown(double seconds) {
    IUITools::SetActive(m_objEnergyChargeNextTime, m_bCharging);
    IUITools::SetLabelText(m_textEnergyChargeNextTime, UIFunction::FormatRemainTimeDefault(seconds));
}

void UICountEnergy::OnStep(float deltaTime) {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player) return;
    const eng::DateTime next = player->GetEnergyChargeNextTime();
    const eng::DateTime now = ServerUtcNow();
    const double remain = (next - now).TotalSeconds();
    if (remain > 0) {
        ShowCountdown(remain);
        return;
    }
    IUITools::SetActive(m_objEnergyChargeNextTime, false);
    // remain is zero or negative here, so the next interval is counted from the passed charge
    // time: 3 s late with an interval of 600 shows 597.
    if (m_nAddChargeTimeForPreShow > 0) ShowCountdown(remain + m_nAddChargeTimeForPreShow);
    if (m_fRefreshTime > 0) m_fRefreshTime -= deltaTime;
    if (!m_bCharging || m_fRefreshTime > 0 || m_bSending) return;
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client) return;
    // Another counter's charge is out: its reply refreshes every bar.
    if (client->IsDoingNetworkDataPacket(static_cast<int>(NPDT::NPDT_ItemEnergyCharge))) return;

    m_bSending = true;
    // Only the label runs ahead; m_lCount keeps the old value until SetInfo gets the player's
    // count.
    IUITools::SetLabelText(m_textEnergyCount, FormatCount(m_lCount + 1));
    // At 28 of 30 another charge follows, so its countdown starts now; at 29 of 30 the pending
    // charge fills the bar and none is needed.
    if (m_lCount + 1 < GetMaxCount()) m_nAddChargeTimeForPreShow = QLDataManager::m_GameSetting.m_nEnergyChargeTime;
    eng::Ref<UICountEnergy> self(this);
    const bool sent = client->sendItemEnergyCharge(
        [self, next](const JsonPtr& data) {
            PlayerGameInfo* p = PlayerGameInfo::Instance();
            UICountEnergy* counter = self.Get();
            if (!p || !counter) return;
            p->UpdateGameInfo(data);
            counter->m_nAddChargeTimeForPreShow = 0;
            counter->m_bSending = false;
            // A reply that leaves the charge time where it was counts as a failure for the wait.
            if (p->GetEnergyChargeNextTime() > next ||
                p->GetItemCurrencyCount(CurrencyType::CT_Energy) >= GetMaxCount())
                counter->m_fRetryWait = kFirstRetrySeconds;
            else
                counter->OnChargeFailed();
            // Has to follow the clearing of m_bSending and the new retry wait, because SetInfo
            // runs OnStep, which may send the next due charge straight away.
            counter->SetInfo(p->GetItemCurrencyCount(CurrencyType::CT_Energy));
        },
        [self](int code, const JsonPtr& error) {
            UICountEnergy* counter = self.Get();
            if (!counter) return;
            counter->OnChargeFailed();
            // Not due yet on the server: tried again quietly.
            if (code == kChargeNotDue) return;
            if (const auto& popup = WebNetworkServices::Popup())
                popup->OnNetworkErrorMessage(code, error ? error->dump() : std::string(), nullptr, nullptr);
        },
        [self] {
            if (UICountEnergy* counter = self.Get()) counter->m_bSending = false;
        });
    if (sent) {
        ++m_nSendCount;
        return;
    }
    // A request that did not go out takes the same growing wait, otherwise OnStep would try again
    // on the next frame.
    m_bSending = false;
    OnChargeFailed();
}

void UICountEnergy::OnChargeFailed() {
    // The current wait is used first and then doubled, so failures in a row wait 2, 4, 8, 16, 32
    // and then 60 s.
    m_fRefreshTime = m_fRetryWait;
    m_fRetryWait = std::min(m_fRetryWait * 2, kMaxRetrySeconds);
}

eng::Vector3 UICountEnergy::GetTargetPos() { return transform()->position(); }
