#pragma once
// Quick patrol (popup 141): a fixed stretch of patrol rewards at once, after
// a rewarded advert (at once for an ad-free member) or for energy, while the
// day's counts last. The reward's reply is kept until the popup has closed,
// then handed to the patrol popup, which shows it.

#include <functional>

#include "Script/Common/UINotEnoughPopups.h"
#include "framework/core/SerializerJson.h"
#include "framework/ui/UIPopup.h"

namespace eng {
class Image;
class TextLabel;
}  // namespace eng
namespace qlData {
class rtDataItem;
}
class UIPatrolEarningList;

class UIPatrolQuickEarning : public UIPopup {
public:
    const qlData::rtDataItem* m_dataPayItem = nullptr;
    eng::Ref<UIPatrolEarningList> m_UIPatrolEarningList;
    eng::Ref<eng::TextLabel> m_textQuickEarningRemainCount;
    eng::Ref<eng::TextLabel> m_textQuickEarningPayCount;
    eng::Ref<eng::SceneObject> m_rectTranAdButton;
    eng::Ref<eng::SceneObject> m_rectTranEarningButton;
    eng::Ref<eng::Image> m_imgAdsIcon;
    // The reward reply, kept from its success until the close has finished.
    JsonPtr m_jObject;
    std::function<void()> EventUpdateUI;
    std::function<void(const JsonPtr&)> EventPatrolRewardEffect;
    ShortCutCallback EventShortCut;

    int GetPopupID() override;
    void SetLocalize() override;
    void OnUpdateUI() override { SetInfo(); }
    void Update() override;
    void CloseAnimationComplete() override;

    void SetEvent(std::function<void()> evtUpdateUI, std::function<void(const JsonPtr&)> evtPatrolRewardEffect,
                  ShortCutCallback evtShortCut);
    void SetInfo();
    void OnClickPayAd();
    void OnClickPayEnergy();

    static constexpr float kButtonGap = 300;

private:
    void RequestReward(tamrelData::CommDefine::PatrolQuickRewardType type);
    void UpdatePrice();
};
