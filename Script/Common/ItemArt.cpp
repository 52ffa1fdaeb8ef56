/*
 * Chooses the colours that stand in for item pictures and puts sprites on images. An item's type
 * leads to a fixed colour, a currency colour or a grade colour, and its frame blends a dark base
 * with the grade colour. Show is where the two meet: it tries the sprite first and uses the colour
 * only when none was found. The functions keep no state.
 */
#include "Script/Common/ItemArt.h"

#include "Script/Common/UIFunction.h"
#include "Script/Data/rtDataItem.h"
#include "framework/ui/IUITools.h"
#include "platform/UI.h"

using namespace tamrelData::CommDefine;

namespace {

// The top bar's currency colours, so a reward reads as the balance it adds to.
constexpr eng::Color kRuby(0.9f, 0.2f, 0.35f);
constexpr eng::Color kGold(0.95f, 0.78f, 0.2f);
constexpr eng::Color kEnergy(0.35f, 0.85f, 0.3f);
constexpr eng::Color kMithril(0.6f, 0.45f, 0.95f);
constexpr eng::Color kSilverKey(0.78f, 0.8f, 0.88f);
constexpr eng::Color kGoldKey(0.98f, 0.62f, 0.12f);
constexpr eng::Color kAdsSkip(0.55f, 0.6f, 0.7f);
constexpr eng::Color kChip(0.3f, 0.8f, 0.75f);
constexpr eng::Color kExp(0.55f, 0.9f, 0.45f);
constexpr eng::Color kCrate(0.72f, 0.5f, 0.28f);
constexpr eng::Color kCash(0.45f, 0.8f, 0.5f);
constexpr eng::Color kAdvert(0.95f, 0.6f, 0.25f);
constexpr eng::Color kOther(0.7f, 0.7f, 0.8f);
constexpr eng::Color kFrame(0.2f, 0.25f, 0.4f);

// The grade an item is drawn by, 0 when it has none.
int GradeOf(const qlData::rtDataItem& item) {
    // Grade lives in two separate item classes, so both are tried. An item of another class falls
    // through to 0, which the callers treat as no grade.
    if (const auto* equip = dynamic_cast<const qlData::rtDataItemEquip*>(&item))
        return static_cast<int>(equip->m_eEquipGrade);
    if (const auto* material = dynamic_cast<const qlData::rtDataItemMaterial*>(&item))
        return static_cast<int>(material->m_eEquipGrade);
    return 0;
}

}  // namespace

namespace ItemArt {

eng::Color CurrencyColor(CurrencyType type) {
    switch (type) {
        // The free and the other kind of ruby share one colour, as do the two kinds of gold below.
        case CurrencyType::CT_RubyFree:
        case CurrencyType::CT_Ruby: return kRuby;
        case CurrencyType::CT_GoldFree:
        case CurrencyType::CT_Gold: return kGold;
        case CurrencyType::CT_Energy: return kEnergy;
        case CurrencyType::CT_Mithril: return kMithril;
        case CurrencyType::CT_AdsSkip: return kAdsSkip;
        case CurrencyType::CT_SilverKey: return kSilverKey;
        case CurrencyType::CT_GoldKey: return kGoldKey;
        default: return kOther;
    }
}

eng::Color ExpColor() { return kExp; }
eng::Color MissionPointColor(bool weekly) { return weekly ? kGold : kSilverKey; }

eng::Color IconColor(const qlData::rtDataItem& item) {
    switch (item.m_eItemType) {
        case ItemType::IT_Currency:
            // The type field and the object's class are separate facts. If the cast fails, the
            // item falls back to the general colour instead of being read as a currency.
            if (const auto* currency = dynamic_cast<const qlData::rtDataItemCurrency*>(&item))
                return CurrencyColor(currency->m_eCurrencyType);
            return kOther;
        case ItemType::IT_PatrolGold: return kGold;
        case ItemType::IT_Equip:
        // The check keeps a grade of 0 or less from reaching GetEquipGradeColor.
        case ItemType::IT_Material: return GradeOf(item) > 0 ? UIFunction::GetEquipGradeColor(GradeOf(item)) : kOther;
        case ItemType::IT_Chip: return kChip;
        case ItemType::IT_Exp: return kExp;
        case ItemType::IT_RandomBox: return kCrate;
        case ItemType::IT_Cash: return kCash;
        case ItemType::IT_AD: return kAdvert;
        default: return kOther;
    }
}

eng::Color FrameColor(const qlData::rtDataItem& item) {
    const int grade = GradeOf(item);
    if (grade <= 0) return kFrame;
    // Moves 35% of the way from the base to the grade colour, so the frame stays darker than the
    // icon. Toward pure white, the red channel would go from 0.2 to 0.2 + 0.8 * 0.35 = 0.48.
    return eng::Color::Lerp(kFrame, UIFunction::GetEquipGradeColor(grade), 0.35f);
}

void Show(eng::Image* image, const std::string& spriteName, eng::Color noArt) {
    if (!image) return;
    // Has to come before the colour is chosen, since the next line asks the image whether it now
    // holds a sprite. The colour is set in both cases, so an image used again loses the tint of
    // its previous item.
    IUITools::SetSpriteAtlas(image, spriteName);
    image->SetColor(image->sprite() ? eng::Color::white() : noArt);
}

void ShowIcon(eng::Image* image, const qlData::rtDataItem& item) { Show(image, item.m_strIconName, IconColor(item)); }

void ShowFrame(eng::Image* image, const std::string& spriteName, const qlData::rtDataItem& item) {
    Show(image, spriteName, FrameColor(item));
}

}  // namespace ItemArt
