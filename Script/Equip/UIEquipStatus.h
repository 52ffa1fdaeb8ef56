#pragma once
// One total of the Equip tab (attack or HP): a counting number with a change
// label after each refresh, "(+5)" in blue for a rise and "(-5)" in red for a
// fall, and the animator's up and down states while the change shows.

#include <string>

#include "platform/Object.h"
#include "platform/Routine.h"

class UICountAnimation;
namespace eng {
class Animator;
class TextLabel;
}  // namespace eng

class UIEquipStatus : public eng::Component {
public:
    eng::Ref<eng::Animator> m_ani;
    eng::Ref<UICountAnimation> m_UITotalCount;
    eng::Ref<eng::TextLabel> m_textChangeCount;

    static constexpr const char* kRiseColor = "0091ff";
    static constexpr const char* kFallColor = "ff373a";

    void SetInfo(int64_t total);
    void OnUpdateCount(int64_t total);
    void OnUpdateCountImmediately(int64_t total);
    void OnUpdateCountDone();

    // The change label's text and its colour (hex) for a difference; empty for none.
    static std::string ChangeText(int64_t diff);
    static const char* ChangeColor(int64_t diff) { return diff < 0 ? kFallColor : kRiseColor; }

private:
    eng::Routine coDoneAfter(float seconds);
};
