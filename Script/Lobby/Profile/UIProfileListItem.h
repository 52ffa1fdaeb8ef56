/*
 * An entry keeps its table row and flags between calls, so that its texts can be rebuilt without
 * the list, and tells the list of a tap through EventClickProfile.
 */
#pragma once
// One portrait of the profile list: equipped, selected, or locked with its
// unlock condition (drawn grey).

#include <functional>

#include "platform/Object.h"

namespace eng {
class Image;
class SceneObject;
class TextLabel;
}  // namespace eng
namespace qlData {
class rtDataItemCharacter;
}

class UIProfileListItem : public eng::Component {
public:
    // Points to a row of the item table and is not owned here; null until the first SetInfo, and
    // taps are ignored while it is null.
    const qlData::rtDataItemCharacter* m_data = nullptr;
    bool m_bOwned = false;
    // True only when m_bOwned is true as well.
    bool m_bEquiped = false;
    eng::Ref<eng::Image> m_imgProfile;
    eng::Ref<eng::SceneObject> m_objEquipedFrame;
    eng::Ref<eng::SceneObject> m_objTextEquiped;
    eng::Ref<eng::SceneObject> m_objSelectedFrame;
    eng::Ref<eng::SceneObject> m_objLockIcon;
    eng::Ref<eng::SceneObject> m_objTextUnlockCondition;
    eng::Ref<eng::TextLabel> m_textUnlockCondition;
    eng::Ref<eng::TextLabel> m_textEquiped;
    std::function<void(int32_t)> EventClickProfile;

    void SetInfo(const qlData::rtDataItemCharacter* data, bool owned, bool equiped, bool selected);
    void SetLocalize();
    void OnClickProfile();
};
