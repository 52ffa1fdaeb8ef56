/*
 * Fills, places, opens and closes the panel that describes one upgrade node. SetInfo prepares
 * everything while the panel is hidden, and Open then shows it with its background and clip. The
 * stored row is what a tap on the buy button hands to EventBuyUpgradeItem, and the purchase itself
 * is left to that callback.
 */
#include "Script/Lobby/Upgrade/UIUpgradeSkillItemInfo.h"

#include <string>

#include "Script/Common/UIFunction.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Lobby/Upgrade/UIUpgradeSkillItem.h"
#include "Script/Lobby/Upgrade/UpgradeRules.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/IUITools.h"
#include "platform/UIRect.h"

using tamrelData::CommDefine::ActiveOption;

namespace {
// A special row's text is returned unformatted. For a normal row the option type decides how the
// value is put in: AO_Skill divides it by 1000, so 1500 reads as 1.5, and AO_AddActive uses it as
// a whole number. Other types give an empty description.
std::string Description(const qlData::rtDataUpgrade& row) {
    std::string format = TamrelDataManager::ToLocalize(row.m_strViewDescription);
    const auto* normal = dynamic_cast<const qlData::rtDataUpgradeNormal*>(&row);
    if (!normal) return format;
    if (normal->m_eActiveOptionType == ActiveOption::AO_Skill)
        return textformat::Format(format, static_cast<double>(normal->m_nValue) * 0.001);
    if (normal->m_eActiveOptionType == ActiveOption::AO_AddActive)
        return textformat::Format(format, static_cast<int64_t>(normal->m_nValue));
    return {};
}
}  // namespace

void UIUpgradeSkillItemInfo::SetInfo(const qlData::rtDataUpgrade* row, UIUpgradeSkillItem* node) {
    // With either one missing, the panel keeps its earlier row and look.
    if (!row || !node) return;
    m_data = row;
    IUITools::SetLabelText(m_textTitle, TamrelDataManager::ToLocalize(row->m_strViewName));
    IUITools::SetLabelText(m_textDescription, Description(*row));
    const std::string price = "x" + UIFunction::GetNumberUnitString(static_cast<double>(row->m_nPayItemCount));
    IUITools::SetLabelText(m_textPrice, price);
    const bool buyable = node->IsBuyable();
    // A node that can be bought shows its price on the buy button, with the pay item's icon.
    IUITools::SetActive(m_textPrice, !buyable);
    const qlData::rtDataItem* pay = row->linkPayItem.m_linkData;
    for (const auto& icon : m_arrImgPayItemIcon) {
        IUITools::SetActive(icon, pay && !pay->m_strIconName.empty());
        if (pay && !pay->m_strIconName.empty()) IUITools::SetSpriteAtlas(icon.Get(), pay->m_strIconName);
    }
    for (const auto& count : m_arrTextPayItemCount) IUITools::SetLabelText(count, price);
    // At most one buy look is shown. A buyable node gets "on" when the held count reaches the
    // price and "off" when it falls short; a node that is not buyable gets neither.
    const bool covered = upgrade::HeldForPrice(*row) >= row->m_nPayItemCount;
    if (eng::SceneObject* on = m_objBuyButtonOn.Get()) on->SetActive(buyable && covered);
    if (eng::SceneObject* off = m_objBuyButtonOff.Get()) off->SetActive(buyable && !covered);
    if (eng::UIRect* frame = m_rectTranFrame.Get())
        frame->SetSize({frame->size().x, buyable ? kFrameBuyable : kFrameOther});
    // At the node, clamped so the panel stays on the screen's width.
    if (eng::UIRect* rect = eng::UIRect::Of(sceneObject())) {
        const eng::Vector3 at = node->sceneObject()->transform()->position();
        // Taking the node's world position first lets anchoredPosition give the same spot in the
        // panel's own layout coordinates, where the clamp and the offset apply.
        sceneObject()->transform()->SetPosition(at);
        eng::Vector2 local = rect->anchoredPosition();
        // The panel is 440 wide in a 720 wide window, which leaves (720 - 440) / 2 = 140 on each
        // side. A node at x 275 gets its panel at 140, whose right edge is then at 360.
        local.x = std::clamp(local.x, -140.0f, 140.0f);
        // Above the node, so the node stays in sight.
        local.y += kPanelAbove;
        rect->SetAnchoredPosition(local);
    }
    sceneObject()->SetActive(false);
    if (eng::SceneObject* bg = m_objBackground.Get()) bg->SetActive(false);
}

void UIUpgradeSkillItemInfo::Open() {
    // The background has a different parent from the panel, so each is switched on and off by
    // itself.
    if (eng::SceneObject* bg = m_objBackground.Get()) bg->SetActive(true);
    sceneObject()->SetActive(true);
    if (eng::Animation* ani = m_ani.Get()) ani->Play("Upgrade_ItemInfo_Open");
}

void UIUpgradeSkillItemInfo::OnClose(const std::function<void()>& evtDone) {
    // The panel hides at once, so a tap on another node opens that one's panel in the same frame.
    if (IsShown())
        if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlayOneShot("sfx_ui_papupClose");
    sceneObject()->SetActive(false);
    if (eng::SceneObject* bg = m_objBackground.Get()) bg->SetActive(false);
    // The callback runs last, when the panel is already hidden, so it can fill and open the panel
    // again.
    if (evtDone) evtDone();
}

void UIUpgradeSkillItemInfo::OnBuyUpgradeItem() {
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlayOneShot("sfx_ui_button_common");
    if (EventBuyUpgradeItem && m_data) EventBuyUpgradeItem(m_data);
}

// Reads the panel's own switch only, so it stays true while a parent is hidden.
bool UIUpgradeSkillItemInfo::IsShown() const { return sceneObject()->activeSelf(); }
