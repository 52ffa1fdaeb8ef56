#pragma once
// The small tooltips that explain items where they are shown: one item
// (title, description, icon and count), taken from the shared pool and
// returned to it when it closes, and a row of reward icons under a fixed
// title. Both keep their frame inside the screen, moving it at most 85 units.

#include <functional>
#include <string>
#include <vector>

#include "Script/Common/UIFunction.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/UIRect.h"

class UISimpleItem;
namespace eng {
class Animation;
class TextLabel;
}  // namespace eng
namespace qlData {
class rtDataItem;
}

// The parts both tooltips share; the owner is the tooltip's component.
class UIDescription {
public:
    eng::Ref<eng::SceneObject> m_obj;
    eng::Ref<eng::UIRect> m_rectTranInfo;
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextTitle;
    eng::Ref<eng::Animation> m_aniInfo;
    std::string m_strCloseSound;

    static constexpr float kMaxShift = 85;

    virtual ~UIDescription() = default;
    // How far a frame of width w centred at x moves to stay inside +-h: at most 85 either way.
    static float FrameShift(float x, float width, float halfWidth);
    void CalDescriptionFramePos(eng::UIRect* frame) const;
    void SetDescriptionPosition(const eng::Vector3& world) const;
    void SetTitles(const std::string& text) const;
    void OnClickClose(eng::Component& owner);
    virtual void CloseAnimationComplete() {
        if (eng::SceneObject* o = m_obj.Get()) o->SetActive(false);
    }

protected:
    eng::Routine coClose();
    bool m_bClosing = false;
};

class UIItemDescriptionTooltip final : public UIItemDescription, public UIDescription {
public:
    eng::Ref<eng::UIRect> m_rectTranImageTextDescription;
    eng::Ref<UISimpleItem> m_UISimpleItem;
    eng::Ref<eng::UIRect> m_rectTranTextDescription;
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextDescription;
    eng::Ref<eng::UIRect> m_rectTranCurDescriptionFrame;
    std::function<void()> EventCloseAniDone;

    void SetInfo(eng::Transform* parent, const qlData::rtDataItem* item, int32_t count, const eng::Vector3& position,
                 bool imageAndText) override;
    void SetEvent(std::function<void()> evtCloseAniDone) { EventCloseAniDone = std::move(evtCloseAniDone); }
    void CloseAnimationComplete() override;

    // The description of a row; a patrol-gold count is minutes of patrol, shown as hours and gold.
    static std::string DescriptionText(const qlData::rtDataItem& item, int32_t count);

protected:
    void Awake() override { m_obj = sceneObject(); }
};

class UIItemIconDescription final : public eng::Component, public UIDescription {
public:
    eng::Ref<eng::UIRect> m_rectTranFrame;
    std::vector<eng::Ref<UISimpleItem>> m_arrUIRewardItem;

    static constexpr float kIconGap = 100;
    static float FrameWidth(int icons) { return 30 + kIconGap * static_cast<float>(icons); }

    void SetInfo(const std::vector<int32_t>& indexes, const std::vector<int64_t>& counts, const eng::Vector3& position);
    void SetInfo(const std::vector<const qlData::rtDataItem*>& rows, const std::vector<int64_t>& counts,
                 const eng::Vector3& position);

protected:
    void Awake() override { m_obj = sceneObject(); }
};
