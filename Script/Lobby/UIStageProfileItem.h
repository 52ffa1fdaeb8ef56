#pragma once
// A card of the home window's stage selector: the centre card at full size,
// its neighbours shrunk and dimmed; a drag blends each toward the other look.

#include <vector>

#include "Script/Lobby/UIStageItem.h"

class UIStageProfileItem : public UIStageItem {
public:
    std::vector<eng::Ref<eng::Graphic>> m_arrGraphicDisable;
    float m_fDisalbeScale = 0.75f;
    float m_fDisableAlpha = 0;
    float m_fScale = 1;
    float m_fAlpha = 0;
    bool m_bDisable = false;

    void Awake() override;
    void SetInfo(const qlData::rtDataStage* dataStage, const GDUserGameStageInfo* infoStage, bool bCenter);
    using UIStageItem::SetInfo;
    // f from 0 to 1: a side card toward the centre look, the centre card toward the side look.
    void OnUpdateMoving(float f);
    void SetScale(float f);
    // The stage number, or -1 without a stage.
    int GetStageNum() const;
    float GetShownScale() const;
    float GetShownAlpha() const;

private:
    void SetLook(float scale, float alpha);
};
