#pragma once
// Popup 152, the first-purchase gift: before any purchase a shortcut to the
// shop, after one the claim (2002), whose result shows the reward popup and
// the gold flights before the popup really closes.

#include <functional>
#include <vector>

#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Info/GDItemInfo.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"
#include "platform/Routine.h"

namespace eng {
class Template;
}
class UIResultListItem;

class UIFirstPurchase : public UIPopup {
public:
    eng::Ref<eng::Transform> m_tranParent;
    eng::Vector3 m_vRewardStart;
    std::vector<eng::Ref<UIResultListItem>> m_listUIRewardItem;
    eng::Ref<eng::SceneObject> m_objGoToShop;
    eng::Ref<eng::SceneObject> m_objClaim;
    eng::Ref<eng::Transform> m_tranGrid;
    eng::Ref<const eng::Template> m_objItemTemplate;
    eng::Ref<eng::SceneObject> m_objWindow;
    float m_fItemGap = 150;
    bool m_bReward = false;
    std::function<void()> EventUpdateUI;
    std::function<void()> EventUpdateOpenContents;
    ShortCutCallback EventShortCut;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_FIRST_PURCHASE); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void SetEvent(std::function<void()> evtUpdateUI, std::function<void()> evtUpdateOpenContents,
                  ShortCutCallback evtShortCut);
    void SetInfo(eng::Transform* tranParent, const eng::Vector3& vRewardStart);
    void OnClickGoToShop();
    void OnClickClaim();
    void OnReward(const std::vector<ChangeItemInfo>& changes);
    void CloseWindow() override;

private:
    eng::Routine coRewardEffect();
};
