/*
 * Announces a new content or a new stage, and on closing flies a content's icon to its place in
 * the lobby. SetInfo prepares one of the two forms; a tap then plays the closing clip, whose
 * events call the unlock, sound and move steps by name. After the move the receiver is told, a
 * burst plays and the popup closes. m_bUnlockMovingEffect decides whether there is a flight at
 * all, and m_bStartUnlockEffect lets the closing start once per opening.
 */
#include "Script/Lobby/UIUnlockContents.h"

#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataUnlockContents.h"
#include "Script/Lobby/UIStageItem.h"
#include "framework/core/TamrelMath.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/IUITools.h"
#include "framework/ui/TamrelTweenFunction.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

void UIUnlockContents::Awake() {
    // The static runs its initialiser once, however many of these popups wake, so the methods are
    // registered a single time. The names are what an animation uses to find them, so renaming one
    // means changing the clips too.
    static const bool registered = [] {
        eng::AnimationMethods::Register<UIUnlockContents>("OnUnlockClose", &UIUnlockContents::OnUnlockClose);
        eng::AnimationMethods::Register<UIUnlockContents>("OnPlayUnlockSound", &UIUnlockContents::OnPlayUnlockSound);
        eng::AnimationMethods::Register<UIUnlockContents>("OnContentsMove", &UIUnlockContents::OnContentsMove);
        return true;
    }();
    (void)registered;
    UIPopup::Awake();
    SetDisableAndroidBackKey(true);
}

void UIUnlockContents::SetLocalize() {
    if (!m_textLocalize.empty())
        IUITools::SetLabelText(m_textLocalize[0], TamrelDataManager::ToLocalize("$strKey_UI_TapToClose"));
}

void UIUnlockContents::SetEvent(ContentsEvent evtSortUnlockContentsOpen, ContentsEvent evtUnlockContentsSort,
                                std::function<void()> evtUnlockMovingDone) {
    EventSortUnlockContentsOpen = std::move(evtSortUnlockContentsOpen);
    EventUnlockContentsSort = std::move(evtUnlockContentsSort);
    EventUnlockMovingDone = std::move(evtUnlockMovingDone);
}

// Hides the parts of both forms, so each SetInfo shows just its own. Resetting the start flag is
// what lets a reused popup be closed again.
void UIUnlockContents::Clear() {
    m_data = nullptr;
    IUITools::SetActive(m_uiObjIcon, false);
    if (eng::TextLabel* text = m_textContentsUnlock.Get()) text->sceneObject()->SetActive(false);
    if (UIStageItem* card = m_UIStageProfileItem.Get()) card->sceneObject()->SetActive(false);
    IUITools::SetActive(m_objStageDescription, false);
    m_bUnlockMovingEffect = false;
    m_bStartUnlockEffect = false;
}

void UIUnlockContents::SetInfo(const qlData::rtDataUnlockContents* data, const eng::UIRect* rectTranUnlockItem,
                               const eng::Camera* camera) {
    Clear();
    m_data = data;
    // The burst of an earlier opening is done with.
    IUITools::SetActive(m_effectUnlockIcon, false);
    IUITools::SetActive(m_uiObjIcon, true);
    if (eng::TextLabel* text = m_textContentsUnlock.Get()) text->sceneObject()->SetActive(true);
    IUITools::SetLabelText(m_textTitle, TamrelDataManager::ToLocalize("$strKey_Unlock_Contents_New_Contents_Title"));
    const std::string name = data ? TamrelDataManager::ToLocalize(data->m_strViewName) : std::string();
    IUITools::SetLabelText(
        m_textContentsUnlock,
        textformat::Format(TamrelDataManager::ToLocalize("$strKey_Unlock_Contents_New_Contents_Description"), name));
    // An earlier closing left the icon moved and scaled at its target, so it goes back to the
    // middle at full size.
    if (eng::SceneObject* icon = m_uiObjIcon.Get()) {
        icon->transform()->SetLocalPosition({0, 0, 0});
        icon->transform()->SetLocalScale({1, 1, 1});
    }
    if (data) IUITools::SetSpriteAtlas(m_imgIcon, data->m_strIconName);
    // Without a row or a target the flight flag stays false, and closing skips both the flight and
    // the burst.
    if (!data || !rectTranUnlockItem) return;
    // The event runs before the target is measured, so any change of layout it makes is included.
    // Position and size are stored here and not read again when the icon flies.
    if (EventSortUnlockContentsOpen) EventSortUnlockContentsOpen(data->m_eUnlockContentsType);
    m_vTargetPos = TamrelMath::CalcFollowPosition(camera, m_camera.Get(), rectTranUnlockItem->transform());
    m_vTargetIconSize = rectTranUnlockItem->size();
    m_bUnlockMovingEffect = true;
}

// Clear has left m_data null and the flight flag false, so on closing no unlock event is sent and
// the popup closes right after the sound and move steps.
void UIUnlockContents::SetInfo(const qlData::rtDataStage* data) {
    Clear();
    if (UIStageItem* card = m_UIStageProfileItem.Get()) {
        card->sceneObject()->SetActive(true);
        card->SetInfo(data);
    }
    IUITools::SetActive(m_objStageDescription, true);
    IUITools::SetLabelText(m_textTitle, TamrelDataManager::ToLocalize("$strKey_Unlock_Contents_New_Stage_Title"));
    IUITools::SetLabelText(m_textStageDescription,
                           data ? TamrelDataManager::ToLocalize(data->m_strDescription) : std::string());
}

// A plain close request takes the animated way too. The real closing is in CloseNow, which calls
// the base class directly; going through Close there would be stopped by the start flag.
void UIUnlockContents::Close() { OnClickTabClose(); }

void UIUnlockContents::OnClickTabClose() {
    // Further taps are ignored once closing has begun, otherwise the events and the flight would
    // run twice.
    if (m_bStartUnlockEffect) return;
    m_bStartUnlockEffect = true;
    // Without the clip the three steps run at once.
    if (!PlayClip("Unlock_Close")) {
        OnUnlockClose();
        OnPlayUnlockSound();
        OnContentsMove();
    }
}

void UIUnlockContents::OnUnlockClose() {
    if (m_data && EventUnlockContentsSort) EventUnlockContentsSort(m_data->m_eUnlockContentsType);
}

void UIUnlockContents::OnPlayUnlockSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlayOneShot("sfx_ui_unlock");
}

void UIUnlockContents::OnContentsMove() {
    eng::SceneObject* icon = m_uiObjIcon.Get();
    if (!m_bUnlockMovingEffect || !icon) {
        OnMovingDone();
        return;
    }
    // The tween can outlast the popup, so its callback goes through a Ref and does nothing once
    // the popup is gone.
    eng::Ref<UIUnlockContents> self(this);
    TamrelTweenFunction::DoMove(icon->transform(), m_vTargetPos, kMoveSeconds, EaseType::easeInQuad, [self] {
        if (UIUnlockContents* p = self.Get()) p->OnMovingDone();
    });
    const float width = eng::UIRect::Of(icon)->size().x;
    // The scale brings the icon to the target's width: an icon 200 wide and a target 100 wide give
    // 0.5. A width of 0 would divide by zero, so the scale stays 1. Both tweens last kMoveSeconds,
    // and the move alone reports the end.
    const float scale = width > 0 ? m_vTargetIconSize.x / width : 1.0f;
    TamrelTweenFunction::DoScale(icon->transform(), scale, kMoveSeconds, EaseType::linear, nullptr);
}

void UIUnlockContents::OnMovingDone() {
    // Sent on both paths and before the popup closes, so the receiver hears of the end even when
    // nothing flew.
    if (EventUnlockMovingDone) EventUnlockMovingDone();
    if (!m_bUnlockMovingEffect) {
        CloseNow();
        return;
    }
    // The burst grows from 0.5 to 1.6 at the place where the icon landed.
    if (eng::SceneObject* effect = m_effectUnlockIcon.Get()) {
        effect->SetActive(true);
        effect->transform()->SetPosition(m_vTargetPos);
        effect->transform()->SetLocalScale({0.5f, 0.5f, 1});
        TamrelTweenFunction::DoScale(effect->transform(), 1.6f, kEffectSeconds, EaseType::easeOutQuad, nullptr);
    }
    eng::Ref<UIUnlockContents> self(this);
    // Waits as long as the burst grows, then closes. The wait does not depend on the burst object,
    // so the popup still closes without one.
    TamrelTweenFunction::DoInterval(kEffectSeconds, [self] {
        if (UIUnlockContents* p = self.Get()) p->CloseNow();
    });
}

void UIUnlockContents::CloseNow() { UIPopup::Close(); }
