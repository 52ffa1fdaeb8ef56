#pragma once
// One reward card of the bonus-zone popup: a gold, healing or item reward
// with its rolled amount, a selected look, and the appear and close clips.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "framework/ui/iObject.h"
#include "platform/Animation.h"
#include "platform/UI.h"

namespace qlData {
class rtDataBonusZone;
}

class UIGameBonusZoneItem : public iObject {
public:
    eng::Ref<eng::Animation> m_ani;
    eng::Ref<eng::TextLabel> m_textName;
    eng::Ref<eng::Image> m_imgBonusItemIcon;
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextItemCount;
    eng::Ref<eng::TextLabel> m_textDescription;
    std::vector<eng::Ref<eng::SceneObject>> m_arrObjSelected;
    eng::Ref<eng::SceneObject> m_objGold;
    eng::Ref<eng::SceneObject> m_objHeart;
    eng::Ref<eng::SceneObject> m_objChip;
    eng::Ref<eng::Image> m_imgChipIcon;
    std::function<void(UIGameBonusZoneItem*)> EventClickSelectItem;

    void SetEvent(std::function<void(UIGameBonusZoneItem*)> click) { EventClickSelectItem = std::move(click); }
    // The card's row, the figure its description shows and the amount it gives.
    void SetInfo(const qlData::rtDataBonusZone* data, int32_t percent, int32_t count);
    // Toggles the selection and tells the popup (this card, or none when deselected).
    virtual void OnClickSelect();
    void OnSelected(bool selected);
    bool IsSelected() const { return m_bSelected; }
    void OnOpenEffect();
    void OnCloseEffect();
    bool IsAniPlaying() const;
    std::pair<const qlData::rtDataBonusZone*, int32_t> GetBonusZoneItemInfo() const { return {m_data, m_nCount}; }

private:
    const qlData::rtDataBonusZone* m_data = nullptr;
    int32_t m_nCount = 0;
    bool m_bSelected = false;
};
