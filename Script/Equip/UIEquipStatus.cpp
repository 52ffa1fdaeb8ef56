/*
 * Shows one total that counts to a new value, with the coloured difference beside it and an up or
 * down state on the animator. SetInfo sets the starting total and empties the difference label,
 * while OnUpdateCount compares a new total with the counter's last target. The end of the count
 * and, for a fall, a one-second timer both lead to OnUpdateCountDone.
 */
#include "Script/Equip/UIEquipStatus.h"

#include "framework/ui/IUITools.h"
#include "framework/ui/UICountAnimation.h"
#include "platform/Animation.h"
#include "platform/UI.h"

namespace {

// Takes six hex digits without a prefix: "0091ff" gives red 0, green 145/255 and blue 1.
eng::Color FromHex(const char* hex) {
    const unsigned long v = std::strtoul(hex, nullptr, 16);
    return eng::Color(static_cast<float>((v >> 16) & 0xff) / 255.0f, static_cast<float>((v >> 8) & 0xff) / 255.0f,
                      static_cast<float>(v & 0xff) / 255.0f);
}

}  // namespace

std::string UIEquipStatus::ChangeText(int64_t diff) {
    if (diff == 0) return {};
    // A negative number brings its own minus sign, so only the plus is added.
    return "(" + std::string(diff > 0 ? "+" : "") + std::to_string(diff) + ")";
}

void UIEquipStatus::SetInfo(int64_t total) {
    if (UICountAnimation* count = m_UITotalCount.Get())
        count->SetInfo(total, CountAniType::CAT_Up, 0.7f, CreditType::NONE);
    IUITools::SetLabelText(m_textChangeCount, "");
}

void UIEquipStatus::OnUpdateCount(int64_t total) {
    UICountAnimation* count = m_UITotalCount.Get();
    if (!count) return;
    // Read before the counter gets the new total, because the difference needs the previous
    // target: 100 to 105 gives "(+5)".
    const auto old = static_cast<int64_t>(count->GetTargetCount());
    eng::Ref<UIEquipStatus> self(this);
    count->OnUpdateCount(static_cast<double>(total), [self] {
        if (UIEquipStatus* s = self.Get()) s->OnUpdateCountDone();
    });
    if (total == old) return;
    const int64_t diff = total - old;
    if (eng::Animator* ani = m_ani.Get()) ani->SetBool(diff < 0 ? "StateDown" : "StateUp", true);
    // A fall shows at once (the counter only counts up), so the change label is cleared on a timer.
    if (diff < 0) StartRoutine(coDoneAfter(1.0f));
    if (eng::TextLabel* label = m_textChangeCount.Get()) {
        label->SetText(ChangeText(diff));
        label->SetColor(FromHex(ChangeColor(diff)));
    }
}

void UIEquipStatus::OnUpdateCountImmediately(int64_t total) {
    if (UICountAnimation* count = m_UITotalCount.Get()) count->SetInitCount(total);
}

void UIEquipStatus::OnUpdateCountDone() {
    if (eng::Animator* ani = m_ani.Get()) {
        ani->SetBool("StateUp", false);
        ani->SetBool("StateDown", false);
    }
}

eng::Routine UIEquipStatus::coDoneAfter(float seconds) {
    co_await eng::WaitSeconds(seconds);
    OnUpdateCountDone();
}
