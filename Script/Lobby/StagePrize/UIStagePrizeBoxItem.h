#pragma once
// One milestone box of the stage prizes: the stage and zone it asks for, its
// lid (closed until claimed), the glow of a claimable box, and the dark
// overlays that dim the side boxes (animated while the boxes slide).

#include <functional>
#include <vector>

#include "framework/ui/Fader.h"
#include "framework/ui/iTweenObject.h"
#include "platform/Math.h"

namespace eng {
class Animation;
class Graphic;
class Image;
class TextLabel;
}  // namespace eng
namespace qlData {
class rtDataStagePrize;
}

class UIStagePrizeBoxItem : public iTweenUIObject {
public:
    eng::Ref<eng::Animation> m_ani;
    eng::Ref<eng::TextLabel> m_textStageNum;
    eng::Ref<eng::TextLabel> m_textZoneNum;
    std::vector<eng::Ref<eng::SceneObject>> m_arrObjRewardableEffect;
    std::vector<eng::Ref<eng::SceneObject>> m_arrObjBoxLid;
    std::vector<eng::Ref<eng::Graphic>> m_arrGraphicBoxLid;
    eng::Ref<eng::Image> m_graphicItemBlackBox;
    eng::Ref<eng::Image> m_graphicItemBlackBody;
    Fader m_faderBlack;
    eng::Color m_colorZoneNumActive;
    eng::Color m_colorZoneNumInactive;
    std::function<void()> m_EventBoxOpenDone;

    void Awake() override;
    void Update() override;
    void SetInfo(const qlData::rtDataStagePrize& row);
    void SetLidAndEffect(bool lid, bool effect);
    void PlayIdle();
    void OnBlack();
    void OnBlackAnimation(float target);
    void OnOpenPrizeBox(std::function<void()> done);
    void OnBoxOpenDone();

    static constexpr float kDarkAlpha = 0.5f;

private:
    eng::Image* CurrentOverlay() const;
    void ApplyDark(float a);
};
