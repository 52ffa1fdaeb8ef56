/*
 * Drives the popup of one owned item on top of the template view in UIEquipInfo. SetEvent comes
 * before SetInfo, because the callbacks it stores decide which equip buttons appear. Equipping or
 * taking off is parked in EventEquipButtonFunction and runs from CloseAnimationComplete. A
 * level-up goes from SendLevelUp to the server, and the reply starts coStartLevelUpAnimation,
 * which updates the player data first and then redraws from it. PlayerGameInfo is the shared state
 * behind the prices, the refusal check and the redraw.
 */
#include "Script/Equip/UIEquipItemInfo.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GlobalFunction.h"
#include "Script/Common/UIFunction.h"
#include "Script/Common/UIItem.h"
#include "Script/Common/UIMessageBoxGame.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataEquip.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Equip/UIEquipLevelDown.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/IUITools.h"
#include "platform/Animation.h"
#include "platform/UI.h"

using tamrelData::CommDefine::CurrencyType;
using tamrelData::CommDefine::EquipGrade;
using tamrelData::CommDefine::ItemType;

namespace {

void Show(const eng::Ref<eng::Button>& button, bool shown) { IUITools::SetActive(button, shown); }

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlayOneShot(name);
}

// Owning exactly the price counts as enough: 500 of 500 takes the "enough" text, 499 of 500 the
// other. The comparison uses the full numbers, before they are shortened for display.
std::string CountLine(int64_t owned, int64_t needed) {
    const char* key = owned < needed ? "$strKey_Equip_Item_Info_Currency_Count_Not_Enough"
                                     : "$strKey_Equip_Item_Info_Currency_Count_Enough";
    return textformat::Format(TamrelDataManager::ToLocalize(key),
                              UIFunction::GetNumberUnitString(static_cast<double>(owned)),
                              UIFunction::GetNumberUnitString(static_cast<double>(needed)));
}

}  // namespace

// Works from plain values without touching the widgets. An item at level 1 below its maximum, with
// just an equip callback and no downgrade rule, gives equip and levelUp; the same item at its
// maximum gives equipMax instead of both.
UIEquipItemInfo::Buttons UIEquipItemInfo::ButtonsFor(int32_t level, bool maxLevel, bool hasEquip, bool hasUnequip,
                                                     bool downgradeRule) {
    // The values fill Buttons by position, so their order must follow the field order in the
    // struct.
    return {level > 1 || downgradeRule, hasEquip && !maxLevel,  hasUnequip && !maxLevel,
            hasEquip && maxLevel,       hasUnequip && maxLevel, !maxLevel};
}

int64_t UIEquipItemInfo::OwnedCurrencyFor(CurrencyType payCurrency, const PlayerGameInfo& player) {
    const bool ruby = payCurrency == CurrencyType::CT_RubyFree || payCurrency == CurrencyType::CT_Ruby;
    return player.GetItemCurrencyCount(ruby ? CurrencyType::CT_Ruby : CurrencyType::CT_Gold);
}

std::string UIEquipItemInfo::CheckEquipLevelUpAble(const ItemEquipInfo& item, const PlayerGameInfo& player) {
    // Tested first so that a finished item gets its own message rather than the one about missing
    // items.
    if (item.IsMaxLevel()) return "$strKey_Equip_Item_Info_Equip_Arready_Max_Level";
    const qlData::rtDataEquipLevelUpCost* cost = QLDataManager::GetDataEquipLevelUpCost(&item);
    const qlData::rtDataItem* pay = cost ? cost->linkPayItem1.m_linkData : nullptr;
    // The null tests must stay in front, since the later operands dereference cost and pay. A
    // missing cost row or pay item is therefore refused with the same message as too few items or
    // chips.
    if (!cost || !pay || player.GetItemCount(pay->m_eItemType, pay->Index) < cost->m_nPayItemCount_1 ||
        player.GetItemChipCount(item.GetEquipType()) < cost->m_nPayChipItemCount)
        return "$strKey_Equip_Item_Info_Not_Enough_Level_Up_Item";
    return {};
}

void UIEquipItemInfo::SetEvent(std::function<void()> evtUpdateUI, EquipEvent evtEquipItem, EquipEvent evtUnEquipItem) {
    EventUpdateUI = std::move(evtUpdateUI);
    EventEquipItem = std::move(evtEquipItem);
    EventUnEquipItem = std::move(evtUnEquipItem);
    // Drops an action left from earlier use, so that closing the popup does not run it for the new
    // item.
    EventEquipButtonFunction = nullptr;
}

void UIEquipItemInfo::SetInfo(std::shared_ptr<ItemEquipInfo> item) {
    SetDisableAndroidBackKey(false);
    m_ItemEquipInfo = std::move(item);
    if (!m_ItemEquipInfo) return;
    // The base method fills everything from the template, including a level of 1 and the base
    // ability. The lines below replace those two with the item's own values, so they have to come
    // after it.
    UIEquipInfo::SetInfo(m_ItemEquipInfo->GetDataItemEquip());
    IUITools::SetLabelText(m_textEquipLevel,
                           textformat::Format(TamrelDataManager::ToLocalize("$strKey_Equip_Item_Info_Eqiup_Level"),
                                              m_ItemEquipInfo->GetItemLevel(),
                                              QLDataManager::GetEquipMaxLevel(m_ItemEquipInfo->GetDataItemEquip())));
    IUITools::SetActive(m_imgLevelUpAble, m_ItemEquipInfo->IsLevelUpAble());
    const auto type = m_ItemEquipInfo->GetEquipAbilityType();
    IUITools::SetLabelText(m_textEquipStatusValue,
                           type == tamrelData::CommDefine::AbilityType::AT_None
                               ? std::string()
                               : std::to_string(QLDataManager::GetEquipTotalAbilityValue(m_ItemEquipInfo.get())));
    UpdateLevelUpCost();
    UpdateButton();
}

void UIEquipItemInfo::UpdateLevelUpCost() {
    // Without an item this is false, so the price objects are shown but their labels are not
    // written.
    const bool maxLevel = m_ItemEquipInfo && m_ItemEquipInfo->IsMaxLevel();
    IUITools::SetActive(m_objLevelUpCostCurrency, !maxLevel);
    IUITools::SetActive(m_objLevelUpCostChip, !maxLevel);
    IUITools::SetActive(m_objMaxLevelReachedText, maxLevel);
    if (maxLevel || !m_ItemEquipInfo) return;
    m_dataEquipLevelUpCost = QLDataManager::GetDataEquipLevelUpCost(m_ItemEquipInfo.get());
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const qlData::rtDataItem* pay = m_dataEquipLevelUpCost ? m_dataEquipLevelUpCost->linkPayItem1.m_linkData : nullptr;
    // Dashes replace both counts when the price cannot be worked out, so no figures from an
    // earlier level stay visible.
    if (!m_dataEquipLevelUpCost || !player || !pay) {
        IUITools::SetLabelText(m_textUseCurrencyCount, "-");
        IUITools::SetLabelText(m_textUseChipCount, "-");
        return;
    }
    IUITools::SetSpriteAtlas(m_imgCurrenyIcon, pay->m_strIconName);
    if (const auto* chip = GlobalFunction::GetDataItemChipByEquipType(m_ItemEquipInfo->GetEquipType()))
        IUITools::SetSpriteAtlas(m_imgChipIcon, chip->m_strIconName);
    // A pay item that is not a currency row gives null here, and its owned count is then read as
    // gold.
    const auto* currency = dynamic_cast<const qlData::rtDataItemCurrency*>(pay);
    const int64_t owned = OwnedCurrencyFor(currency ? currency->m_eCurrencyType : CurrencyType::CT_Gold, *player);
    IUITools::SetLabelText(m_textUseCurrencyCount, CountLine(owned, m_dataEquipLevelUpCost->m_nPayItemCount_1));
    IUITools::SetLabelText(m_textUseChipCount, CountLine(player->GetItemChipCount(m_ItemEquipInfo->GetEquipType()),
                                                         m_dataEquipLevelUpCost->m_nPayChipItemCount));
}

void UIEquipItemInfo::UpdateButton() {
    if (!m_ItemEquipInfo) return;
    m_dataDownGrade = QLDataManager::GetDataEquipDownGrade(m_ItemEquipInfo.get());
    // A downgrade row counts when its limit is a real grade. It makes the level-down button appear
    // even at level 1, where there is no level to take back.
    const bool rule = m_dataDownGrade && m_dataDownGrade->m_eLimitDownGrade != EquipGrade::EG_None;
    const Buttons b = ButtonsFor(m_ItemEquipInfo->GetItemLevel(), m_ItemEquipInfo->IsMaxLevel(),
                                 static_cast<bool>(EventEquipItem), static_cast<bool>(EventUnEquipItem), rule);
    Show(m_btnEquipLevelDown, b.levelDown);
    Show(m_btnEquip, b.equip);
    Show(m_btnUnequip, b.unequip);
    Show(m_btnEquipMaxLevel, b.equipMax);
    Show(m_btnUnequipMaxLevel, b.unequipMax);
    // One flag drives both level-up buttons, so the single and the repeated level-up appear and
    // vanish together.
    Show(m_btnLevelUp, b.levelUp);
    Show(m_btnMaxLevelUp, b.levelUp);
}

void UIEquipItemInfo::OnClickEquipItem() { StartRoutine(coChooseAfterDelay(EventEquipItem)); }
void UIEquipItemInfo::OnClickUnEquipItem() { StartRoutine(coChooseAfterDelay(EventUnEquipItem)); }

// The action is taken by value because the routine goes on after the click handler has returned.
// It is stored before the wait and the close, so CloseAnimationComplete finds it.
eng::Routine UIEquipItemInfo::coChooseAfterDelay(EquipEvent action) {
    EventEquipButtonFunction = std::move(action);
    co_await eng::WaitSeconds(0.15f);
    Close();
}

void UIEquipItemInfo::CloseAnimationComplete() {
    // Empty when the popup closes without an equip or unequip click; nothing runs then.
    if (!EventEquipButtonFunction) return;
    EquipEvent action = std::move(EventEquipButtonFunction);
    // A moved-from std::function has an unspecified state, so the member is cleared explicitly.
    // Doing so before the call means that an action which uses this popup again does not find
    // itself still pending.
    EventEquipButtonFunction = nullptr;
    PlaySound("sfx_ui_button_equip");
    action(m_ItemEquipInfo);
}

void UIEquipItemInfo::SendLevelUp(bool all) {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!m_ItemEquipInfo || !player || !client) return;
    // The check covers one level, which is enough for both requests: levelling as far as possible
    // also needs the first level to be payable.
    const std::string refusal = CheckEquipLevelUpAble(*m_ItemEquipInfo, *player);
    if (!refusal.empty()) {
        GamePopupManager::OnToastMessage(TamrelDataManager::ToLocalize(refusal), ToastMessageType::TMT_Center);
        return;
    }
    // The reply can arrive after the popup is gone, so the callback holds a Ref and tests it
    // instead of using a raw this.
    eng::Ref<UIEquipItemInfo> self(this);
    auto success = [self](const JsonPtr& data) {
        if (UIEquipItemInfo* s = self.Get()) s->StartRoutine(s->coStartLevelUpAnimation(data));
    };
    // Captures nothing, so the loading screen can be hidden whether or not the popup still exists.
    auto done = [] { GamePopupManager::HideLoading(); };
    const uint64_t id = m_ItemEquipInfo->GetItemUID();
    const bool sent = all ? client->sendEquipItemLevelUpAll(id, success, nullptr, done)
                          : client->sendEquipItemLevelUp(id, success, nullptr, done);
    // Shown just for a request that was sent; otherwise no reply would come to hide it again.
    if (sent) GamePopupManager::ShowLoading(false);
}

eng::Routine UIEquipItemInfo::coStartLevelUpAnimation(JsonPtr data) {
    SetScreenBlock(true);
    // Comes before the event and the redraws, which read the player's counts and would otherwise
    // show the state before the level-up.
    if (PlayerGameInfo* player = PlayerGameInfo::Instance()) player->UpdateGameInfo(data);
    if (EventUpdateUI) EventUpdateUI();
    PlaySound("sfx_ui_button_equipLevelUp");
    if (eng::Animation* ani = m_aniLevelUp.Get()) ani->Play("Equip_Level_Up");
    if (m_ItemEquipInfo) IUITools::SetActive(m_imgLevelUpAble, m_ItemEquipInfo->IsLevelUpAble());
    UpdateLevelUpCost();
    UpdateButton();
    // The level label follows 0.15 seconds after the animation starts, while costs and buttons
    // have already changed.
    co_await eng::WaitSeconds(0.15f);
    if (m_ItemEquipInfo)
        IUITools::SetLabelText(
            m_textEquipLevel, textformat::Format(TamrelDataManager::ToLocalize("$strKey_Equip_Item_Info_Eqiup_Level"),
                                                 m_ItemEquipInfo->GetItemLevel(),
                                                 QLDataManager::GetEquipMaxLevel(m_ItemEquipInfo->GetDataItemEquip())));
    co_await eng::WaitSeconds(0.3f);
    // A full refresh 0.45 seconds after the start also brings the ability value up to date.
    SetInfo(m_ItemEquipInfo);
    while (m_aniLevelUp.Get() && m_aniLevelUp->IsPlaying("Equip_Level_Up")) co_await eng::NextFrame{};
    // Input stays blocked until the animation has ended. A missing animation ends the wait at
    // once, so the block is still lifted.
    SetScreenBlock(false);
}

void UIEquipItemInfo::OnClickLevelDown() {
    GamePopupManager* popups = GamePopupManager::Instance();
    if (!m_ItemEquipInfo || !popups) return;
    auto* down = dynamic_cast<UIEquipLevelDown*>(popups->OpenPopup(PopupId(GAME_UI_ID::UI_EQUIP_LEVEL_DOWN)));
    // Covers both a popup that did not open and one of another type, as dynamic_cast gives null
    // for either.
    if (!down) return;
    eng::Ref<UIEquipItemInfo> self(this);
    // Lets the level-down popup close this one too, provided it still exists by then.
    down->SetEvent(EventUpdateUI, [self] {
        if (UIEquipItemInfo* s = self.Get()) s->Close();
    });
    down->SetInfo(m_ItemEquipInfo);
}

eng::UIRect* UIEquipItemInfo::GetUIEquipButton() const {
    // Follows the button that UpdateButton left visible: the normal one if it is active, else the
    // maximum-level one. That second button is returned without a test of its visibility, so the
    // rect may belong to a hidden button.
    const eng::Button* shown =
        m_btnEquip.Get() && m_btnEquip->sceneObject()->activeSelf() ? m_btnEquip.Get() : m_btnEquipMaxLevel.Get();
    return shown ? eng::UIRect::Of(shown->sceneObject()) : nullptr;
}

void UIEquipItemInfo::SetLocalize() {
    // Keys are paired with m_textLocalize by position, so inserting or moving one shifts the
    // labels after it. Repeated keys each serve a separate label.
    const char* keys[] = {"$strKey_Equip_Item_Info_Level",
                          "$strKey_Equip_Item_Info_Grade_Skills",
                          "$strKey_Equip_Item_Info_Equip",
                          "$strKey_Equip_Item_Info_Equip",
                          "$strKey_Equip_Item_Info_Unequip",
                          "$strKey_Equip_Item_Info_Unequip",
                          "$strKey_Equip_Item_Info_Level_Up",
                          "$strKey_Equip_Item_Info_Max_Level",
                          "$strKey_Equip_Item_Info_Equip_Max_Level_Reached",
                          "$strKey_Equip_Item_Info_SetItem_Skill",
                          "$strKey_Equip_Level_Down"};
    // Stops at the shorter of the two lists, so extra labels keep their text and extra keys are
    // ignored.
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}
