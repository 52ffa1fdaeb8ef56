/*
 * Fills item tiles from a template row or an owned item, and for list cells picks the tile that
 * suits a row's kind. Control enters through SetInfo or SetData: the base SetInfo calls the
 * virtual SetData, which calls the virtual ShowEmpty, so a single base call already runs the
 * derived overrides. Count and level texts are therefore written after that call, or the clearing
 * step would wipe them. Owned items are held by shared_ptr, but rows are plain pointers that later
 * calls such as OnEquipNoti read again, so a row must outlive its use by the tile.
 */
#include "Script/Common/UIItem.h"

#include <algorithm>

#include "Script/Common/GlobalFunction.h"
#include "Script/Common/ItemArt.h"
#include "Script/Common/UIFunction.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/Util/rtDataOrderedMap.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Info/ItemEquipInfo.h"
#include "Script/Info/ItemInfo.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/IUITools.h"
#include "platform/Animation.h"
#include "platform/UI.h"

using namespace tamrelData::CommDefine;

// Returns a copy, so text handed out earlier survives the next call clearing the shared builder.
// The double holds whole counts exactly only up to 2^53.
std::string UIItem::CountText(double count) {
    std::string& s = GlobalFunction::strLocal;
    s.clear();
    s += "x";
    s += UIFunction::GetNumberUnitString(count);
    return s;
}

// The item is moved into the field first, so the row is read from m_ItemInfo and not from the
// emptied parameter. A null item passes a null row, which clears the tile.
void UIItem::SetInfo(std::shared_ptr<ItemInfo> item) {
    m_ItemInfo = std::move(item);
    SetData(m_ItemInfo ? m_ItemInfo->GetItemData() : nullptr);
}

void UIItem::SetData(const qlData::rtDataItem* item) {
    // Virtual, so a derived tile hides its own widgets here too, before anything is shown for the
    // new row.
    ShowEmpty();
    m_dataItem = item;
    if (!item) return;
    IUITools::SetActive(m_imgItemIcon, true);
    ItemArt::ShowIcon(m_imgItemIcon.Get(), *item);
    IUITools::SetActive(m_imgBackFrame, true);
    ItemArt::ShowFrame(m_imgBackFrame.Get(), UIFunction::GetItemBackFrameName(item->m_eItemType), *item);
}

void UIItem::ShowEmpty() {
    IUITools::SetActive(m_imgItemIcon, false);
    IUITools::SetActive(m_imgBackFrame, false);
}

// ---- Chip ------------------------------------------------------------------------------

void UIItemChip::SetInfo(std::shared_ptr<ItemInfo> item) {
    // The item is passed as a copy because the cast below still needs it. By the time this
    // returns, the chip override of SetData has already run and set m_dataItemChip.
    UIItem::SetInfo(item);
    m_ItemChipInfo = std::dynamic_pointer_cast<ItemChipInfo>(item);
    if (m_ItemChipInfo)
        IUITools::SetLabelText(m_textCount, CountText(static_cast<double>(m_ItemChipInfo->GetItemCount())));
}

void UIItemChip::SetData(const qlData::rtDataItem* item) {
    UIItem::SetData(item);
    m_dataItemChip = dynamic_cast<const qlData::rtDataItemChip*>(item);
    if (!m_dataItemChip) return;
    IUITools::SetActive(m_imgChipTypeIcon, true);
    ItemArt::Show(m_imgChipTypeIcon.Get(), m_dataItemChip->m_strIconName, eng::Color(0.1f, 0.3f, 0.3f));
}

void UIItemChip::ShowEmpty() {
    UIItem::ShowEmpty();
    IUITools::SetActive(m_imgChipTypeIcon, false);
    IUITools::SetLabelText(m_textCount, "");
}

// For a row that is not a chip the label keeps the empty text from ShowEmpty; a count of 5 on a
// chip row gives x5.
void UIItemChip::SetData(const qlData::rtDataItem* item, int64_t count) {
    SetData(item);
    if (m_dataItemChip) IUITools::SetLabelText(m_textCount, CountText(static_cast<double>(count)));
}

// ---- Currency --------------------------------------------------------------------------

void UIItemCurrency::SetInfo(std::shared_ptr<ItemInfo> item) {
    UIItem::SetInfo(item);
    m_ItemCurrencyInfo = std::dynamic_pointer_cast<ItemCurrencyInfo>(item);
    if (m_ItemCurrencyInfo)
        IUITools::SetLabelText(m_textCount, CountText(static_cast<double>(m_ItemCurrencyInfo->GetItemCount())));
}

// The base has already drawn the frame for the item type; a currency row then replaces it with the
// frame of its currency type, so this must follow the base call.
void UIItemCurrency::SetData(const qlData::rtDataItem* item) {
    UIItem::SetData(item);
    m_dataItemCurrency = dynamic_cast<const qlData::rtDataItemCurrency*>(item);
    if (m_dataItemCurrency)
        ItemArt::ShowFrame(m_imgBackFrame.Get(),
                           UIFunction::GetCurrencyItemBackFrameName(m_dataItemCurrency->m_eCurrencyType), *item);
}

// Chosen by the static type of the argument. A two-argument call with a plain rtDataItem pointer
// resolves to the base overload instead, which does nothing.
void UIItemCurrency::SetData(const qlData::rtDataItemCurrency* item, int64_t count) {
    SetData(static_cast<const qlData::rtDataItem*>(item));
    m_dataItemCurrency = item;
    if (item) IUITools::SetLabelText(m_textCount, CountText(static_cast<double>(count)));
}

void UIItemCurrency::OnChangeItemCount(int64_t count) {
    // A tile without the count animation shows the new count too.
    if (eng::Animation* ani = m_ani.Get()) ani->Play();
    // Stored before the event call, which takes no argument and reads this field. If a second
    // change arrives while the animation runs, its remaining keys show the newer count.
    m_lChangeCount = count;
    OnChangeItemCountEvent();
}

void UIItemCurrency::OnChangeItemCountEvent() {
    IUITools::SetLabelText(m_textCount, CountText(static_cast<double>(m_lChangeCount)));
}

// ---- Equipment -------------------------------------------------------------------------

void UIItemEquip::SetInfo(std::shared_ptr<ItemInfo> item) {
    UIItem::SetInfo(item);
    m_ItemEquipInfo = std::dynamic_pointer_cast<ItemEquipInfo>(item);
    if (m_ItemEquipInfo) ShowLevel(m_ItemEquipInfo->GetItemLevel());
}

// The frame by grade goes over the one the base drew by item type. The class mark is set either
// way on each equipment row, while the grade line is only switched on, relying on ShowEmpty to
// have hidden it.
void UIItemEquip::SetData(const qlData::rtDataItem* item) {
    UIItem::SetData(item);
    m_dataItemEquip = dynamic_cast<const qlData::rtDataItemEquip*>(item);
    if (!m_dataItemEquip) return;
    const int grade = static_cast<int>(m_dataItemEquip->m_eEquipGrade);
    IUITools::SetActive(m_imgEquipTypeIcon, true);
    IUITools::SetActive(m_objEquipNoti, false);
    ItemArt::ShowFrame(m_imgBackFrame.Get(), UIFunction::GetEquipBackFrameNameByEquipGrade(grade), *item);
    ItemArt::Show(m_imgEquipTypeIcon.Get(), UIFunction::GetEqiupTypeIconName(m_dataItemEquip->m_eEquipType),
                  eng::Color(0.4f, 0.7f, 0.9f));
    IUITools::SetActive(m_objSClass, m_dataItemEquip->m_eEquipClass == EquipClass::EC_SClass);
    // Grades without a line skip the whole block, so no frame name or number is asked for them.
    if (UIFunction::IsExistGradeLine(grade)) {
        IUITools::SetActive(m_imgGradeLine, true);
        ItemArt::Show(m_imgGradeLine.Get(), UIFunction::GetEquipGradeLineFrameName(grade), eng::Color::clear());
        IUITools::SetLabelText(m_textGradeNumber, UIFunction::GetEquipGradeNumberString(grade));
    }
}

void UIItemEquip::ShowEmpty() {
    UIItem::ShowEmpty();
    IUITools::SetActive(m_imgGradeLine, false);
    IUITools::SetActive(m_objSClass, false);
    IUITools::SetActive(m_imgEquipTypeIcon, false);
    IUITools::SetLabelText(m_textEquipLevel, "");
}

// The one-argument form leaves the level label empty, so the level is written afterwards: a count
// of 12 shows as level 12, not as an amount.
void UIItemEquip::SetData(const qlData::rtDataItem* item, int64_t count) {
    SetData(item);
    if (m_dataItemEquip) ShowLevel(count);
}

void UIItemEquip::ShowLevel(int64_t level) {
    IUITools::SetLabelText(m_textEquipLevel,
                           TamrelFunction::Format(TamrelDataManager::ToLocalize("$strKey_UI_Lv_Count"), level));
}

// With a map there are three outcomes. An empty slot, or a tile without an equipment row, leaves
// the hint shown with the flag false; a lower equipped grade shows it with the flag true; an equal
// or higher one hides it.
void UIItemEquip::OnEquipNoti(const EquipSlotMap* equiped) {
    if (!equiped) {
        IUITools::SetActive(m_objEquipNoti, false);
        return;
    }
    IUITools::SetActive(m_objEquipNoti, true);
    m_bEquipNoti = false;
    if (!m_dataItemEquip) return;
    const std::shared_ptr<ItemEquipInfo>* slot = equiped->Find(m_dataItemEquip->m_eEquipType);
    if (!slot || !*slot) return;
    // Strictly lower and by grade alone, levels play no part: equipped 2 against a tile of 3 sets
    // the flag, 3 against 3 does not.
    m_bEquipNoti = static_cast<int>((*slot)->GetEquipGrade()) < static_cast<int>(m_dataItemEquip->m_eEquipGrade);
    IUITools::SetActive(m_objEquipNoti, m_bEquipNoti);
}

// These getters answer from the owned item, not from the row, so a tile filled only through
// SetData reports 0, and false for merging.
int32_t UIItemEquip::GetItemIndex() const { return m_ItemEquipInfo ? m_ItemEquipInfo->GetItemIndex() : 0; }
uint64_t UIItemEquip::GetItemUID() const { return m_ItemEquipInfo ? m_ItemEquipInfo->GetItemUID() : 0; }
int32_t UIItemEquip::GetItemLevel() const { return m_ItemEquipInfo ? m_ItemEquipInfo->GetItemLevel() : 0; }
bool UIItemEquip::IsMergingAble() const { return m_ItemEquipInfo && m_ItemEquipInfo->IsMergeAble(); }

// ---- Material --------------------------------------------------------------------------

std::string UIItemMaterial::GetBackFrameName(EquipGrade grade) {
    if (grade == EquipGrade::EG_Elite) return "btn_item_box_04_1";
    if (grade == EquipGrade::EG_Epic) return "btn_item_box_05_1";
    return {};
}

// Both grade colours are fully opaque, which is why SetData applies them only under a condition.
eng::Color UIItemMaterial::GetGlowColor(EquipGrade grade) {
    if (grade == EquipGrade::EG_Elite) return {0.83f, 0.27f, 0.95f, 1.0f};
    if (grade == EquipGrade::EG_Epic) return {1.0f, 0.86f, 0.16f, 1.0f};
    return eng::Color::white();
}

void UIItemMaterial::SetInfo(std::shared_ptr<ItemInfo> item) {
    UIItem::SetInfo(item);
    m_ItemMaterialInfo = std::dynamic_pointer_cast<ItemMaterialInfo>(item);
    if (m_ItemMaterialInfo)
        IUITools::SetLabelText(m_textCount, CountText(static_cast<double>(m_ItemMaterialInfo->GetItemCount())));
}

// Replaces the base frame with one by grade, then lays the glow over the icon. The glow picture's
// name is the icon name plus a suffix, so an icon "a" looks for "a_glow".
void UIItemMaterial::SetData(const qlData::rtDataItem* item) {
    UIItem::SetData(item);
    m_dataItemMaterial = dynamic_cast<const qlData::rtDataItemMaterial*>(item);
    if (!m_dataItemMaterial) return;
    const EquipGrade grade = m_dataItemMaterial->m_eEquipGrade;
    ItemArt::ShowFrame(m_imgBackFrame.Get(), GetBackFrameName(grade), *item);
    IUITools::SetActive(m_imgGlowIcon, true);
    // The glow lies over the icon: without its picture it shows nothing.
    ItemArt::Show(m_imgGlowIcon.Get(), m_dataItemMaterial->m_strIconName + "_glow", eng::Color::clear());
    // Tinting waits for a sprite: otherwise the opaque grade colour would replace the clear colour
    // given to Show and cover the icon.
    if (const eng::Image* glow = m_imgGlowIcon.Get(); glow && glow->sprite())
        IUITools::SetColor(m_imgGlowIcon, GetGlowColor(grade));
}

void UIItemMaterial::ShowEmpty() {
    UIItem::ShowEmpty();
    IUITools::SetActive(m_imgGlowIcon, false);
    IUITools::SetLabelText(m_textCount, "");
}

void UIItemMaterial::SetData(const qlData::rtDataItem* item, int64_t count) {
    SetData(item);
    if (m_dataItemMaterial) IUITools::SetLabelText(m_textCount, CountText(static_cast<double>(count)));
}

// ---- Experience and mission points --------------------------------------------------------

void UIItemExp::SetInfo(uint64_t count) {
    IUITools::SetLabelText(m_textCount, UIItem::CountText(static_cast<double>(count)));
}

// The type only picks the icon, silver for daily and gold for weekly. RIT_Item matches neither
// test, so the icon stays as it was while the count is still written.
void UIItemMissionPoint::SetInfo(ResultItemType type, int32_t count) {
    if (type == ResultItemType::RIT_DailyMission)
        ItemArt::Show(m_imgIcon.Get(), "icon_dailymission_silver", ItemArt::MissionPointColor(false));
    if (type == ResultItemType::RIT_WeeklyMission)
        ItemArt::Show(m_imgIcon.Get(), "icon_dailymission_gold", ItemArt::MissionPointColor(true));
    IUITools::SetLabelText(m_textCount, "x" + std::to_string(count));
}

// ---- Shared by the list cells ---------------------------------------------------------------

const qlData::rtDataItem* FindItemRow(int32_t index) {
    const tamrelData::rtDataMethod* method = QLDataManager::GetMethod();
    return method ? dynamic_cast<const qlData::rtDataItem*>(method->GetData(tamrelData::rtDataEnum::GROUP::Item, index))
                  : nullptr;
}

void UIItemKindTiles::HideAll() const {
    IUITools::SetActive(currency, false);
    IUITools::SetActive(chip, false);
    IUITools::SetActive(equip, false);
    IUITools::SetActive(exp, false);
    IUITools::SetActive(material, false);
}

// Hiding comes before the null check, so a cell given no row ends up blank instead of keeping its
// last tile.
void UIItemKindTiles::ShowKind(const qlData::rtDataItem* item, int64_t count) const {
    HideAll();
    if (!item) return;
    // Activates the tile and reports whether it exists, so that a missing one is skipped instead
    // of being dereferenced.
    auto show = [](eng::Component* tile) {
        IUITools::SetActive(tile, true);
        return tile != nullptr;
    };
    switch (item->m_eItemType) {
        case ItemType::IT_Currency:
            // The cast also selects the overload that takes a currency row; without it the call
            // would reach the empty base version and the tile would keep its old content.
            if (show(currency)) currency->SetData(dynamic_cast<const qlData::rtDataItemCurrency*>(item), count);
            break;
        case ItemType::IT_Chip:
            if (show(chip)) chip->SetData(item, count);
            break;
        case ItemType::IT_Equip:
            // The count is dropped on purpose of meaning: the two-argument form would read it as a
            // level, so 3 pieces would show as level 3.
            if (show(equip)) equip->SetData(item);
            break;
        case ItemType::IT_Material:
            if (show(material)) material->SetData(item, count);
            break;
        // Without the clamp the cast to unsigned would wrap, turning -1 into 18446744073709551615.
        case ItemType::IT_Exp:
            // A negative amount from a reply shows as none.
            if (show(exp)) exp->SetInfo(static_cast<uint64_t>(std::max<int64_t>(count, 0)));
            break;
        default: break;
    }
}
