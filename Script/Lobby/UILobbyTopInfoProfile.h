#pragma once
// The top bar's portrait part: the worn portrait, the nickname, and a red dot
// while a free rename is left or a portrait is new.

#include "platform/Object.h"
#include "platform/UI.h"

class UILobbyTopInfoProfile : public eng::Component {
public:
    eng::Ref<eng::Image> m_imgProfile;
    eng::Ref<eng::TextLabel> m_textNickname;
    eng::Ref<eng::SceneObject> m_objNoti;

    void SetInfo();
    // The portrait item's icon shown; "" when none is worn.
    const std::string& GetProfileName() const { return m_strProfile; }

private:
    std::string m_strProfile;
};
