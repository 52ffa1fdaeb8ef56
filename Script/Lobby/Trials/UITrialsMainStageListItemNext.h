#pragma once
// The trials list's closing line: the next stage to clear unlocks more trials.

#include "platform/Object.h"

namespace eng {
class TextLabel;
}

class UITrialsMainStageListItemNext : public eng::Component {
public:
    eng::Ref<eng::TextLabel> m_textNext;

    void SetLocalize();
};
