#pragma once
// One language of the language choice: its name, marked when it is the stored
// language, dimmed otherwise.

#include <functional>
#include <vector>

#include "platform/Object.h"
#include "platform/SystemLanguage.h"

namespace eng {
class TextLabel;
class SceneObject;
}  // namespace eng

class UISettingChoiceLanguageListItem : public eng::Component {
public:
    eng::SystemLanguage m_language = eng::SystemLanguage::English;
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextLanguage;
    eng::Ref<eng::SceneObject> m_objSelect;
    eng::Ref<eng::SceneObject> m_objDisable;
    std::function<void(eng::SystemLanguage)> EventSelect;

    void SetInfo(eng::SystemLanguage language, bool selected);
    void SetLocalize();
    // A tap: the language is chosen, also when it already was.
    void OnClick();
};
