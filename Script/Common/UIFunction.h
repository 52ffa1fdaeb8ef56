#pragma once
// What a screen needs to turn template data into what the player sees: sprite
// names of tile frames, category icons and crate art by grade or type, grade
// names and colours, crate clips and sounds, price labels, greyscale, the item
// tooltip, remaining-time texts, membership texts and short number texts.
//
// The names are the contract with the art assets and are looked up at run
// time. Everything is a pure function of its arguments except the price label,
// the greying and the tooltip, which touch the widgets they are given. The
// price label and the membership text are built in strUILocal and read out at
// once, so they are not re-entrant. Main thread only.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace eng {
class Image;
class TextLabel;
class Transform;
class TimeSpan;
}  // namespace eng
namespace qlData {
class rtDataItem;
class rtDataItemEquip;
class rtDataShop;
class rtDataUpgrade;
}  // namespace qlData

// The item tooltip the lobby builds on the UI template "UI_ItemDescription";
// taken from and returned to the UI object pool.
class UIItemDescription : public eng::Component {
public:
    // Parents the tooltip, places it at the world position and plays its opening.
    virtual void SetInfo(eng::Transform* parent, const qlData::rtDataItem* item, int32_t count,
                         const eng::Vector3& position, bool imageAndText) = 0;
};

// The equipment detail a popup shows for one equipment row (the event crate's
// featured item popup answers it).
class IEquipInfoPopup {
public:
    virtual ~IEquipInfoPopup() = default;
    virtual void SetInfo(const qlData::rtDataItemEquip* item) = 0;
};

class UIFunction {
public:
    UIFunction() = delete;

    static std::string strUILocal;

    // ---- Equipment by grade, type, class --------------------------------------
    static std::string GetEquipBackFrameNameByEquipGrade(int grade);
    static std::string GetEquipBackFrameNameInMergeInfoMaterial(int grade);
    static std::string GetEquipInfoTopFrameName(int grade);
    static eng::Color GetEquipGradeColor(int grade);
    // The localised grade name (not the key); empty outside 1 to 11.
    static std::string GetEquipGradeStringKey(int grade);
    // Six upper-case hexadecimal digits for rich-text colour tags.
    static std::string GetEquipGradeColorString(int grade);
    static std::string GetEquipClassStringKey(int equipClass);
    static std::string GetEqiupTypeIconName(tamrelData::CommDefine::EquipType type);
    static std::string GetEquipTypeIconName(int type);
    static std::string GetEquipStatusTypeIconName(int abilityType);
    // The sub-grades (Elite1, Elite2, Epic1 to Epic3) show a grade line and number.
    static bool IsExistGradeLine(int grade);
    // A name for every grade; callers decide visibility with IsExistGradeLine.
    static std::string GetEquipGradeLineFrameName(int grade);
    static std::string GetEquipGradeNumberString(int grade);

    // ---- Other tiles ----------------------------------------------------------
    static std::string GetItemBackFrameName(tamrelData::CommDefine::ItemType type);
    static std::string GetCurrencyItemBackFrameName(tamrelData::CommDefine::CurrencyType type);
    static std::string GetTop3RankIcon(int rank);
    static std::string GetUpgradeItemInfoTitleFrameName(const qlData::rtDataUpgrade* upgrade);
    static std::string GetRandomBoxItemBackFrameName(tamrelData::CommDefine::RandomGrade grade);

    // ---- Crates (art for Normal, Rare and Elite only; empty names otherwise) ----
    // The box picture and its cover.
    static std::pair<std::string, std::string> GetRandomBoxItemBoxImageName(tamrelData::CommDefine::RandomGrade grade);
    static std::string GetRandomBoxItemBoxResultItemAniOpen(tamrelData::CommDefine::RandomGrade grade);
    static std::string GetRandomBoxItemBoxResultItemAniOpenSpecial(tamrelData::CommDefine::RandomGrade grade);
    static std::string GetRandomBoxItemBoxResultItemAniLoop(tamrelData::CommDefine::RandomGrade grade);
    static std::string GetRandomBoxItemBoxResultItemAniClose(tamrelData::CommDefine::RandomGrade grade);
    static std::string GetRandomBoxItemBoxResultItemAniOpenSpecialSound(tamrelData::CommDefine::RandomGrade grade);

    // ---- Price label of a shop row ----------------------------------------------
    // The payment icon (hidden, shown again with the payment item's icon when
    // it has one) and the price: "x" + the discounted price when above 0, else
    // "x" + the row's price; a store product shows the row's price without "x".
    static void SetShopPayInfo(eng::Image* icon, eng::TextLabel* label, const qlData::rtDataShop* shop,
                               double offPayCount);
    static void SetShopPayInfo(eng::Image* icon, const std::vector<eng::Ref<eng::TextLabel>>& labels,
                               const qlData::rtDataShop* shop, double offPayCount);
    static std::string GetShopPayText(const qlData::rtDataShop* shop, double offPayCount);

    // ---- Greyscale through the material value "_EffectAmount" (1 fully grey) -----
    static void ChangeGrayScale(eng::Image* image, bool grey);
    static void ChangeGrayScale(eng::Image* image, float amount);
    // In order; stops at the first image without a material.
    static void ChangeGrayScale(const std::vector<eng::Ref<eng::Image>>* images, bool grey);
    static void ChangeGrayScale(const std::vector<eng::Ref<eng::Image>>* images, float amount);

    // ---- Item tooltip -----------------------------------------------------------
    static UIItemDescription* GetUIItemDescription();
    static void SubUIItemDescription(UIItemDescription* tooltip);
    static void OnOpenItemDescription(int32_t itemIndex, int32_t count, eng::Transform* parent,
                                      const eng::Vector3& position, bool imageAndText);
    // Equipment opens the event-equipment popup (132); any other row a tooltip.
    static void OnOpenItemDescription(const qlData::rtDataItem* item, int32_t count, eng::Transform* parent,
                                      const eng::Vector3& position, bool imageAndText);

    // ---- Numbers and times ------------------------------------------------------
    // Grouped below 100,000 (99,999); above, cut to three leading digits with a
    // unit and one decimal only when it is not 0 (100K, 129.9K, 1.5M).
    static std::string GetNumberUnitString(double value);
    // At most two units from days to seconds, two digits each, "d ", "h ",
    // "m ", "s" (01d  05h, 03m  07s, 45s; "0" for nothing).
    static std::string FormatRemainTimeDefault(const eng::TimeSpan& time);
    static std::string FormatRemainTimeDefault(double seconds);
    static std::string GetPlayTime(float seconds);
    static std::string GetPlayTimeLocalize(float seconds);
    // A value in 1/100,000 as percent.
    static float GetAbilityPerString(double value);

    // ---- Membership ability text --------------------------------------------------
    static std::string GetBMAbilityDescrition(tamrelData::CommDefine::MembershipAbilityType type, int32_t value);
};
