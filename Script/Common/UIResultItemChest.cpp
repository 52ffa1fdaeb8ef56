/*
 * Plays a bought crate's opening and leads on to the list of its contents. Show opens the popup
 * and SetInfo stores the items, colours the crate by grade and starts a normal or special opening
 * clip. OpenAnimationComplete follows with the idle loop and its sound, which lasts until
 * CloseAnimation stops it. OnOpenRandomBox hands the stored items to the reward popup, whose
 * callback closes the crate. The crate row kept in m_dataItemRandomBox picks title, colour and
 * clips, so it must be set before them.
 */
#include "Script/Common/UIResultItemChest.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIFunction.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/ItemEquipInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/IUITools.h"
#include "platform/UI.h"

using namespace tamrelData::CommDefine;

namespace {
// OpenAnimationComplete starts the sound and CloseAnimation stops it by this same name, so both
// must use the constant.
constexpr const char* kMaintainSound = "sfx_ui_box_maintain";

AudioManager* Audio() { return AudioManager::Instance(); }

// Without a crate row the grade is RG_None, which gives the grey body and is passed on to the clip
// lookups.
RandomGrade GradeOf(const qlData::rtDataItemRandomBox* box) { return box ? box->m_eRandomGrade : RandomGrade::RG_None; }

// The body colour of a crate of that grade: green, blue and purple for the
// graded crates, a plain steel grey for any other.
eng::Color BoxColor(RandomGrade grade) {
    switch (grade) {
        case RandomGrade::RG_Normal: return {0.25f, 0.6f, 0.3f};
        case RandomGrade::RG_Rare: return {0.22f, 0.42f, 0.8f};
        case RandomGrade::RG_Elite: return {0.55f, 0.3f, 0.75f};
        default: return {0.45f, 0.48f, 0.55f};
    }
}

// Shades the lid against the body and keeps alpha: the rare crate's blue of 0.8 becomes 0.52.
eng::Color Darker(eng::Color c) { return {c.r * 0.65f, c.g * 0.65f, c.b * 0.65f, c.a}; }
}  // namespace

void UIResultItemChest::SetLocalize() {
    // This can run before SetInfo has stored a crate, in which case the title is empty; SetInfo
    // calls it again once the crate is known.
    IUITools::SetLabelText(
        m_textTitleName, m_dataItemRandomBox ? TamrelDataManager::ToLocalize(m_dataItemRandomBox->m_strViewName) : "");
    if (!m_textLocalize.empty())
        IUITools::SetLabelText(m_textLocalize[0], TamrelDataManager::ToLocalize("$strKey_Shop_Crate_Tap_To_Open"));
}

void UIResultItemChest::Awake() {
    UIPopup::Awake();
    SetDisableAndroidBackKey(true);
}

bool UIResultItemChest::IsSpecialOpen(const qlData::rtDataShop* shop, const std::vector<ChangeItemInfo>& items) {
    if (!shop) return false;
    // -1 means that no promised grade was found, and it stays so when the row's class does not fit
    // its category; the opening is then normal. A featured index of 0 means that there is no
    // featured item.
    int gainGrade = -1;
    int32_t featured = 0;
    switch (shop->m_eShopCategoryType) {
        case ShopCategoryType::SCT_SupplyChest:
            if (const auto* s = dynamic_cast<const qlData::rtDataShopSupplyChest*>(shop))
                gainGrade = static_cast<int>(s->m_eGainEquipGrade);
            break;
        case ShopCategoryType::SCT_SpecialChest:
            if (const auto* s = dynamic_cast<const qlData::rtDataShopSpecialChest*>(shop))
                gainGrade = static_cast<int>(s->m_eGainEquipGrade);
            break;
        case ShopCategoryType::SCT_EventChest:
            if (const auto* s = dynamic_cast<const qlData::rtDataShopEventChest*>(shop)) {
                gainGrade = static_cast<int>(s->m_eEquipGrade_1);
                featured = s->linkGainEquipItem_2 ? s->linkGainEquipItem_2->Index : 0;
            }
            break;
        default: return false;
    }
    if (gainGrade < 0 || !PlayerGameInfo::IsInited()) return false;
    const PlayerGameInfo* model = PlayerGameInfo::Instance();
    // One matching item is enough. The grade is read from the player's own items, so the gained
    // equipment must already be in the model when this is called; an id that is not found there is
    // passed over. With a promised grade of 3, grades 1 and 2 open normally and grade 3 is
    // special, while an event chest's featured item is special at a lower grade too.
    for (const ChangeItemInfo& item : items) {
        if (item.eItemType != ItemType::IT_Equip) continue;
        const auto equip = std::dynamic_pointer_cast<ItemEquipInfo>(model->GetItemInfo(item.ulId));
        if (!equip) continue;
        if (static_cast<int>(equip->GetEquipGrade()) >= gainGrade) return true;
        if (featured != 0 && equip->GetItemIndex() == featured) return true;
    }
    return false;
}

UIResultItemChest* UIResultItemChest::Show(const qlData::rtDataShop* shop, const std::vector<ChangeItemInfo>& items) {
    GamePopupManager* popups = GamePopupManager::Instance();
    // The result is null without a popup manager, and also when the popup that opens is of another
    // class.
    auto* chest = popups
                      ? dynamic_cast<UIResultItemChest*>(popups->OpenPopup(PopupId(GAME_UI_ID::UI_RESULT_ITEM_CHEST)))
                      : nullptr;
    if (chest) chest->SetInfo(shop, items);
    return chest;
}

void UIResultItemChest::SetInfo(const qlData::rtDataShop* shop, const std::vector<ChangeItemInfo>& items) {
    // The items are copied because they are needed again at the tap, when the caller's list may be
    // gone.
    m_listResultItemInfo = items;
    // A shop row that sells something other than a random box leaves this null, giving an empty
    // title and the grey crate.
    m_dataItemRandomBox = shop ? dynamic_cast<const qlData::rtDataItemRandomBox*>(shop->linkBuyItem) : nullptr;
    const RandomGrade grade = GradeOf(m_dataItemRandomBox);
    IUITools::SetColor(m_imgBox, BoxColor(grade));
    IUITools::SetColor(m_imgCover, Darker(BoxColor(grade)));
    SetLocalize();
    // An earlier tap hid the prompt, so a popup that is shown again has to bring it back.
    ShowPrompt(true);
    if (IsSpecialOpen(shop, items)) {
        PlayClip(UIFunction::GetRandomBoxItemBoxResultItemAniOpenSpecial(grade));
        if (AudioManager* audio = Audio())
            audio->SoundPlay(UIFunction::GetRandomBoxItemBoxResultItemAniOpenSpecialSound(grade), false, false);
    } else {
        PlayClip(UIFunction::GetRandomBoxItemBoxResultItemAniOpen(grade));
        if (AudioManager* audio = Audio()) audio->SoundPlay("sfx_ui_box_openNormal", false, false);
    }
}

void UIResultItemChest::OpenAnimationComplete() {
    PlayClip(UIFunction::GetRandomBoxItemBoxResultItemAniLoop(GradeOf(m_dataItemRandomBox)));
    if (AudioManager* audio = Audio()) audio->SoundPlay(kMaintainSound, true, false);
}

void UIResultItemChest::ShowPrompt(bool show) {
    IUITools::SetActive(m_textTitleName, show);
    if (!m_textLocalize.empty()) IUITools::SetActive(m_textLocalize[0], show);
}

void UIResultItemChest::OnOpenRandomBox() {
    // The crate is open: its name and "tap to open" would only show through the reward list over it.
    ShowPrompt(false);
    // The callback runs later, when this popup may no longer exist. It holds a reference that it
    // checks, where a bare this could dangle.
    eng::Ref<UIResultItemChest> self(this);
    GamePopupManager::OnRewardItemShop(m_listResultItemInfo, [self] {
        if (UIResultItemChest* chest = self.Get()) chest->Close();
    });
}

void UIResultItemChest::CloseAnimation() {
    // The idle sound is stopped before a closing clip is chosen, so it ends on both paths. When
    // the grade has no closing clip, or the clip cannot be played, the base class animation takes
    // over.
    if (AudioManager* audio = Audio()) audio->SoundStop(kMaintainSound);
    const std::string clip = UIFunction::GetRandomBoxItemBoxResultItemAniClose(GradeOf(m_dataItemRandomBox));
    if (clip.empty() || !PlayClip(clip)) UIPopup::CloseAnimation();
}
