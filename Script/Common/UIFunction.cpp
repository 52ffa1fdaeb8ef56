/*
 * Turns item, grade, crate and shop data into what the UI shows: sprite, animation and sound
 * names, colours, localized texts and formatted numbers. Frame and colour lookups reduce a grade
 * to a column with GradeColumn and read a seven-entry table; crate lookups do the same with
 * CrateColumn and three entries. Price and membership texts are assembled in the shared buffer
 * strUILocal. The remaining functions act on widgets: they fill price labels, set the grey amount
 * on image materials, and open the pooled tooltip or the equipment popup.
 */
#include "Script/Common/UIFunction.h"

#include <cmath>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/ItemArt.h"
#include "Script/Common/UIItem.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Data/rtDataShop.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/TamrelFunction.h"
#include "framework/core/TamrelMath.h"
#include "framework/ui/IUITools.h"
#include "platform/DateTime.h"

using namespace tamrelData::CommDefine;

// Scratch buffer shared by GetShopPayText and GetBMAbilityDescrition, reserved up front so that
// appending short pieces need not allocate. Both clear it on entry and overwrite what the other
// left, so they must not run on two threads at once.
std::string UIFunction::strUILocal = [] {
    std::string s;
    s.reserve(1024);
    return s;
}();

namespace {

// The column of a grade in the grade tables: Basic, Normal, Rare, Elite
// (and its sub-grades), Epic (and its sub-grades), Legend, other.
int GradeColumn(int grade) {
    // Sub-grades share the column of their main grade, so EG_Epic2 gets the same frame and colour
    // as EG_Epic. Any value outside the enum falls into column 6, which keeps every table read in
    // range.
    switch (static_cast<EquipGrade>(grade)) {
        case EquipGrade::EG_Basic: return 0;
        case EquipGrade::EG_Normal: return 1;
        case EquipGrade::EG_Rare: return 2;
        case EquipGrade::EG_Elite:
        case EquipGrade::EG_Elite1:
        case EquipGrade::EG_Elite2: return 3;
        case EquipGrade::EG_Epic:
        case EquipGrade::EG_Epic1:
        case EquipGrade::EG_Epic2:
        case EquipGrade::EG_Epic3: return 4;
        case EquipGrade::EG_Legend: return 5;
        default: return 6;
    }
}

// The parameter accepts only arrays of seven, matching the columns 0 to 6 that GradeColumn
// returns. A new column needs a new entry in every table.
const char* ByGrade(int grade, const char* const (&names)[7]) { return names[GradeColumn(grade)]; }

std::string Text(const std::string& key) { return TamrelDataManager::ToLocalize(key); }

// Index of a crate grade with art (Normal, Rare, Elite), else -1.
int CrateColumn(RandomGrade grade) {
    // The result indexes the three-entry crate tables, so -1 has to be caught before any table is
    // read, as ByCrate does.
    switch (grade) {
        case RandomGrade::RG_Normal: return 0;
        case RandomGrade::RG_Rare: return 1;
        case RandomGrade::RG_Elite: return 2;
        default: return -1;
    }
}

// Grades without art give an empty string, which callers can test for before loading anything.
std::string ByCrate(RandomGrade grade, const char* const (&names)[3]) {
    const int c = CrateColumn(grade);
    return c < 0 ? std::string() : names[c];
}

}  // namespace

// ---- Equipment -------------------------------------------------------------------

std::string UIFunction::GetEquipBackFrameNameByEquipGrade(int grade) {
    // The seventh entry is the fallback for an unknown grade and repeats the Basic frame.
    static const char* const names[7] = {"btn_item_box_01", "btn_item_box_02", "btn_item_box_03", "btn_item_box_04",
                                         "btn_item_box_05", "btn_item_box_06", "btn_item_box_01"};
    return ByGrade(grade, names);
}

std::string UIFunction::GetEquipBackFrameNameInMergeInfoMaterial(int grade) {
    static const char* const names[7] = {"btn_item_box_01_1", "btn_item_box_02_1", "btn_item_box_03_1",
                                         "btn_item_box_04_1", "btn_item_box_05_1", "btn_item_box_06_1",
                                         "btn_item_box_01"};
    return ByGrade(grade, names);
}

std::string UIFunction::GetEquipInfoTopFrameName(int grade) {
    static const char* const names[7] = {"bg_title_frame_basic", "bg_title_frame_normal", "bg_title_frame_rare",
                                         "bg_title_frame_elite", "bg_title_frame_epic",   "bg_title_frame_legend",
                                         "bg_title_frame_basic"};
    return ByGrade(grade, names);
}

namespace {
// One row per GradeColumn result, in the same order as the name tables; the last row, white, is
// for unknown grades.
eng::Color32 GradeColor32(int grade) {
    static const eng::Color32 colors[7] = {{166, 174, 206, 255}, {135, 232, 28, 255}, {66, 171, 255, 255},
                                           {231, 66, 255, 255},  {255, 219, 41, 255}, {224, 28, 60, 255},
                                           {255, 255, 255, 255}};
    return colors[GradeColumn(grade)];
}
}  // namespace

eng::Color UIFunction::GetEquipGradeColor(int grade) {
    if (GradeColumn(grade) == 6) return eng::Color::white();
    const eng::Color32 c = GradeColor32(grade);
    // Bytes become fractions of 255: Basic's red of 166 gives about 0.65. Alpha is fixed at 1 and
    // not taken from the table.
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
}

// Returns the localized text, not the key. Unlike the frame tables this one has an entry for each
// sub-grade, so it is indexed by the grade number itself.
std::string UIFunction::GetEquipGradeStringKey(int grade) {
    static const char* const keys[] = {
        "$strKey_Equip_Grade_Basic", "$strKey_Equip_Grade_Normal", "$strKey_Equip_Grade_Rare",
        "$strKey_Equip_Grade_Elite", "$strKey_Equip_Grade_Elite1", "$strKey_Equip_Grade_Elite2",
        "$strKey_Equip_Grade_Epic",  "$strKey_Equip_Grade_Epic1",  "$strKey_Equip_Grade_Epic2",
        "$strKey_Equip_Grade_Epic3", "$strKey_Equip_Grade_Legend"};
    // The table starts at grade 1, so grade 4 reads keys[3], the Elite name. Anything outside 1 to
    // 11 gives an empty string; the bound has to grow together with the table.
    if (grade < 1 || grade > 11) return {};
    return Text(keys[grade - 1]);
}

// The same table row as the colour above, as hex text; an unknown grade gives the text for white.
std::string UIFunction::GetEquipGradeColorString(int grade) { return TamrelMath::ToHexString(GradeColor32(grade)); }

// Only the S class has a label; any other class gives an empty string.
std::string UIFunction::GetEquipClassStringKey(int equipClass) {
    return static_cast<EquipClass>(equipClass) == EquipClass::EC_SClass ? Text("$strKey_Equip_Grade_Elite_S")
                                                                        : std::string();
}

// Typed form of the lookup below, so both spellings give the same icon.
std::string UIFunction::GetEqiupTypeIconName(EquipType type) { return GetEquipTypeIconName(static_cast<int>(type)); }

std::string UIFunction::GetEquipTypeIconName(int type) {
    switch (static_cast<EquipType>(type)) {
        case EquipType::ET_Shield: return "icon_item_category_shield";
        case EquipType::ET_Radar: return "icon_item_category_radar";
        case EquipType::ET_Dispenser: return "icon_item_category_dispenser";
        case EquipType::ET_ECU: return "icon_item_category_ecu";
        case EquipType::ET_Booster: return "icon_item_category_booster";
        // Weapons have no case of their own: they and any unlisted type get the weapon icon.
        default: return "icon_item_category_weapon";
    }
}

// Only attack and HP have an icon here; other abilities give an empty name.
std::string UIFunction::GetEquipStatusTypeIconName(int abilityType) {
    switch (static_cast<AbilityType>(abilityType)) {
        case AbilityType::AT_Attack: return "icon_equip_atk";
        case AbilityType::AT_Hp: return "icon_equip_hp";
        default: return {};
    }
}

// True for the numbered sub-grades only, the same five for which GetEquipGradeNumberString returns
// a digit. A new sub-grade has to be added to both.
bool UIFunction::IsExistGradeLine(int grade) {
    switch (static_cast<EquipGrade>(grade)) {
        case EquipGrade::EG_Elite1:
        case EquipGrade::EG_Elite2:
        case EquipGrade::EG_Epic1:
        case EquipGrade::EG_Epic2:
        case EquipGrade::EG_Epic3: return true;
        default: return false;
    }
}

// Every grade other than the three Epic sub-grades gets the Elite line, even one that has no line
// at all, so ask IsExistGradeLine first.
std::string UIFunction::GetEquipGradeLineFrameName(int grade) {
    const auto g = static_cast<EquipGrade>(grade);
    const bool epic = g == EquipGrade::EG_Epic1 || g == EquipGrade::EG_Epic2 || g == EquipGrade::EG_Epic3;
    return epic ? "btn_item_box_05_merge" : "btn_item_box_04_merge";
}

// The digit within the main grade, so EG_Elite2 and EG_Epic2 both show "2". Main grades have no
// digit and give an empty string.
std::string UIFunction::GetEquipGradeNumberString(int grade) {
    switch (static_cast<EquipGrade>(grade)) {
        case EquipGrade::EG_Elite1:
        case EquipGrade::EG_Epic1: return "1";
        case EquipGrade::EG_Elite2:
        case EquipGrade::EG_Epic2: return "2";
        case EquipGrade::EG_Epic3: return "3";
        default: return {};
    }
}

// ---- Other tiles -----------------------------------------------------------------

std::string UIFunction::GetItemBackFrameName(ItemType type) {
    // Chips and crates share one frame; kinds not listed fall back to btn_item_box_08.
    switch (type) {
        case ItemType::IT_Currency: return "btn_item_box_03_1";
        case ItemType::IT_Chip:
        case ItemType::IT_RandomBox: return "btn_item_box_01_1";
        default: return "btn_item_box_08";
    }
}

std::string UIFunction::GetCurrencyItemBackFrameName(CurrencyType type) {
    // Rubies, free or paid, and gold keys get a frame of their own; every other currency gets the
    // one GetItemBackFrameName uses for currencies.
    switch (type) {
        case CurrencyType::CT_RubyFree:
        case CurrencyType::CT_Ruby:
        case CurrencyType::CT_GoldKey: return "btn_item_box_04_1";
        default: return "btn_item_box_03_1";
    }
}

// Ranks below third, and 0 or less, have no icon and give an empty name.
std::string UIFunction::GetTop3RankIcon(int rank) {
    switch (rank) {
        case 1: return "icon_rank_gold";
        case 2: return "icon_rank_silver";
        case 3: return "icon_rank_bronze";
        default: return {};
    }
}

std::string UIFunction::GetUpgradeItemInfoTitleFrameName(const qlData::rtDataUpgrade* upgrade) {
    // The kind is read from the row's dynamic type. A null row fails the cast and gets the blue
    // frame.
    return dynamic_cast<const qlData::rtDataUpgradeSpecial*>(upgrade) ? "bg_title_frame_small_purple"
                                                                      : "bg_title_frame_small_blue";
}

std::string UIFunction::GetRandomBoxItemBackFrameName(RandomGrade grade) {
    const int g = static_cast<int>(grade);
    // The grade number becomes part of the sprite name, so grade 3 gives btn_item_box_03. The
    // bounds keep other values from naming a sprite outside 01 to 06.
    if (g < 1 || g > 6) return {};
    return "btn_item_box_0" + std::to_string(g);
}

// ---- Crates ------------------------------------------------------------------------

std::pair<std::string, std::string> UIFunction::GetRandomBoxItemBoxImageName(RandomGrade grade) {
    // Both tables follow CrateColumn's order, so the box and its cover always match. A grade
    // without art gives two empty names.
    static const char* const box[3] = {"img_box_green", "img_box_blue", "img_box_purple"};
    static const char* const cover[3] = {"img_box_green_cover", "img_box_blue_cover", "img_box_purple_cover"};
    return {ByCrate(grade, box), ByCrate(grade, cover)};
}

std::string UIFunction::GetRandomBoxItemBoxResultItemAniOpen(RandomGrade grade) {
    static const char* const n[3] = {"Shop_Box_Open_Green", "Shop_Box_Open_Blue", "Shop_Box_Open_Purple"};
    return ByCrate(grade, n);
}

std::string UIFunction::GetRandomBoxItemBoxResultItemAniOpenSpecial(RandomGrade grade) {
    // The green crate has no special opening of its own.
    static const char* const n[3] = {"Shop_Box_Open_Green", "Shop_Box_Open_Blue_Special",
                                     "Shop_Box_Open_Purple_Special"};
    return ByCrate(grade, n);
}

// Opening, looping and closing clips are chosen by the same crate column, so one grade keeps one
// colour through the whole sequence.
std::string UIFunction::GetRandomBoxItemBoxResultItemAniLoop(RandomGrade grade) {
    static const char* const n[3] = {"Shop_Box_Loop_Green", "Shop_Box_Loop_Blue", "Shop_Box_Loop_Purple"};
    return ByCrate(grade, n);
}

std::string UIFunction::GetRandomBoxItemBoxResultItemAniClose(RandomGrade grade) {
    static const char* const n[3] = {"Shop_Box_Close_Green", "Shop_Box_Close_Blue", "Shop_Box_Close_Purple"};
    return ByCrate(grade, n);
}

std::string UIFunction::GetRandomBoxItemBoxResultItemAniOpenSpecialSound(RandomGrade grade) {
    // Compares the enum's numeric values, so the order of RandomGrade matters. Elite and every
    // higher grade get the special sound, including grades that have no crate art.
    return static_cast<int>(grade) < static_cast<int>(RandomGrade::RG_Elite) ? "sfx_ui_box_openNormal"
                                                                             : "sfx_ui_box_openSpecial";
}

// ---- Price label -------------------------------------------------------------------

std::string UIFunction::GetShopPayText(const qlData::rtDataShop* shop, double offPayCount) {
    // Cleared even for a null shop row, which therefore gives an empty text and not the previous
    // price.
    strUILocal.clear();
    if (shop) {
        // An offer counts as real money when it has a store SKU or its payment item is of the cash
        // type; either one is enough.
        const bool money = !shop->m_strSKU.empty() ||
                           (shop->linkPaymentItem && shop->linkPaymentItem->m_eItemType == ItemType::IT_Cash);
        if (!money) {
            strUILocal += "x";
            // A positive offPayCount replaces the listed count: 80 on an offer of 100 shows 80,
            // while 0 shows 100. The real-money branch ignores it.
            strUILocal +=
                offPayCount > 0 ? iuitools::NumberText(offPayCount) : iuitools::NumberText(shop->m_fPaymentItemCount);
        } else {
            // A real-money offer: the price from the shop data, without the "x".
            strUILocal += iuitools::NumberText(shop->m_fPaymentItemCount);
        }
    }
    return strUILocal;
}

namespace {
void SetPayIcon(eng::Image* icon, const qlData::rtDataShop* shop) {
    // Hidden first, so a missing shop row, payment item or icon name leaves no icon from an
    // earlier offer on a reused widget.
    IUITools::SetActive(icon, false);
    const qlData::rtDataItem* pay = shop ? shop->linkPaymentItem : nullptr;
    if (pay && !pay->m_strIconName.empty()) {
        IUITools::SetActive(icon, true);
        ItemArt::ShowIcon(icon, *pay);
    }
}
}  // namespace

// Updates icon and label together, so a widget reused for another offer never keeps half of the
// old price.
void UIFunction::SetShopPayInfo(eng::Image* icon, eng::TextLabel* label, const qlData::rtDataShop* shop,
                                double offPayCount) {
    SetPayIcon(icon, shop);
    IUITools::SetLabelText(label, GetShopPayText(shop, offPayCount));
}

// As above, but writes the same price text to several labels.
void UIFunction::SetShopPayInfo(eng::Image* icon, const std::vector<eng::Ref<eng::TextLabel>>& labels,
                                const qlData::rtDataShop* shop, double offPayCount) {
    SetPayIcon(icon, shop);
    IUITools::SetLabelText(labels, GetShopPayText(shop, offPayCount));
}

// ---- Greyscale -----------------------------------------------------------------------

namespace {
// The shader property that holds the grey amount; the name must match the one in the image's
// shader.
constexpr const char* kEffectAmount = "_EffectAmount";

// False when the image has no material (or is missing).
bool Grey(eng::Image* image, float amount) {
    eng::Material* m = image ? image->material() : nullptr;
    if (!m) return false;
    m->SetFloat(kEffectAmount, amount);
    return true;
}
}  // namespace

// The switch form uses the two ends of the amount: 1 is grey, 0 is the normal picture.
void UIFunction::ChangeGrayScale(eng::Image* image, bool grey) { Grey(image, grey ? 1.0f : 0.0f); }
// Takes amounts in between too, for a gradual fade; the value is passed on unclamped.
void UIFunction::ChangeGrayScale(eng::Image* image, float amount) { Grey(image, amount); }

void UIFunction::ChangeGrayScale(const std::vector<eng::Ref<eng::Image>>* images, bool grey) {
    ChangeGrayScale(images, grey ? 1.0f : 0.0f);
}

void UIFunction::ChangeGrayScale(const std::vector<eng::Ref<eng::Image>>* images, float amount) {
    // The list itself may be null, which counts as nothing to change.
    if (!images) return;
    for (const auto& image : *images)
        if (!Grey(image.Get(), amount)) return;
}

// ---- Tooltip -------------------------------------------------------------------------

UIItemDescription* UIFunction::GetUIItemDescription() {
    // Takes the tooltip object from the canvas pool. The result is null when there is no pool, no
    // object or no tooltip component on it, so callers must check it.
    CanvasObjectPoolManager* pool = CanvasObjectPoolManager::Instance();
    eng::SceneObject* o = pool ? pool->AddObject("UI_ItemDescription") : nullptr;
    return o ? o->GetComponent<UIItemDescription>() : nullptr;
}

// Gives the tooltip's object back to the pool it came from. The caller should drop its pointer
// afterwards, since the pool may hand the same object out again.
void UIFunction::SubUIItemDescription(UIItemDescription* tooltip) {
    if (!tooltip) return;
    if (CanvasObjectPoolManager* pool = CanvasObjectPoolManager::Instance()) pool->SubResource(tooltip->sceneObject());
}

void UIFunction::OnOpenItemDescription(int32_t itemIndex, int32_t count, eng::Transform* parent,
                                       const eng::Vector3& position, bool imageAndText) {
    // A null row from the lookup needs no check here, because the other overload opens nothing for
    // it.
    OnOpenItemDescription(FindItemRow(itemIndex), count, parent, position, imageAndText);
}

void UIFunction::OnOpenItemDescription(const qlData::rtDataItem* item, int32_t count, eng::Transform* parent,
                                       const eng::Vector3& position, bool imageAndText) {
    if (!item) return;
    // Equipment opens its own info popup instead of the tooltip, so count, parent, position and
    // imageAndText have no effect for it.
    if (item->m_eItemType == ItemType::IT_Equip) {
        UIPopup* popup = GamePopupManager::Instance()->OpenPopup(PopupId(GAME_UI_ID::UI_SHOP_EVENT_EQUIP_ITEM_INFO));
        // The popup is reached through the IEquipInfoPopup interface. The cast gives null when no
        // popup opened or it lacks that interface, and then nothing is filled in.
        if (auto* info = dynamic_cast<IEquipInfoPopup*>(popup))
            info->SetInfo(dynamic_cast<const qlData::rtDataItemEquip*>(item));
        return;
    }
    if (UIItemDescription* tooltip = GetUIItemDescription())
        tooltip->SetInfo(parent, item, count, position, imageAndText);
}

// ---- Numbers and times -----------------------------------------------------------------

std::string UIFunction::GetNumberUnitString(double value) {
    // Values under 100,000 are written out in full: 99,999 keeps all its digits, and 100,000 is
    // the first to get the shortened unit form.
    if (value < 100000) return TamrelFunction::FormatNumber(value);
    return TamrelFunction::GetNumberUnitStringP1(value, 3);
}

// The day, hour and minute suffixes end in a space to separate the parts. When the last part shown
// is one of these the text ends in a space, so "1d 2h " is trimmed to "1d 2h".
std::string UIFunction::FormatRemainTimeDefault(const eng::TimeSpan& time) {
    std::string text = TamrelFunction::FormatRemainTime(time, 2, true, true, true, true, false, false, false, false,
                                                        false, false, false, "d ", "h ", "m ", "s", "", true, false);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string UIFunction::FormatRemainTimeDefault(double seconds) {
    return FormatRemainTimeDefault(eng::TimeSpan::FromSeconds(seconds));
}

namespace {
// Whole minutes, rounded down and not wrapped into hours: 3725 seconds gives 62. Zero and negative
// times give 0.
int PlayMinutes(float seconds) { return seconds <= 0 ? 0 : static_cast<int>(seconds / 60.0f); }
// The rest after whole minutes, with fractions dropped: 125.9 seconds gives 5.
int PlaySeconds(float seconds) { return static_cast<int>(std::fmod(seconds, 60.0f)); }
}  // namespace

std::string UIFunction::GetPlayTime(float seconds) {
    // Both parts are padded to two digits, so 125 seconds shows as 02:05 and 3725 as 62:05.
    return TamrelFunction::Format("{0:00}:{1:00}", PlayMinutes(seconds), PlaySeconds(seconds));
}

std::string UIFunction::GetPlayTimeLocalize(float seconds) {
    // Placeholders 2 and 3 are the localized unit texts, placed straight after the minutes and the
    // seconds. Their numbers follow the argument order, so arguments cannot be moved without
    // changing the format.
    return TamrelFunction::Format("{0:00}{2} {1:00}{3}", PlayMinutes(seconds), PlaySeconds(seconds),
                                  Text("$strKey_UI_Minutes_ss"), Text("$strKey_UI_Secondes_ss"));
}

// Ability values are stored in thousandths: 1500 becomes 1.5.
float UIFunction::GetAbilityPerString(double value) { return static_cast<float>(value * 0.001); }

// ---- Membership ------------------------------------------------------------------------

std::string UIFunction::GetBMAbilityDescrition(MembershipAbilityType type, int32_t value) {
    strUILocal.clear();
    // Only the plus sign is added by hand; a negative value brings its own minus, and 0 shows
    // without a sign.
    if (value > 0) strUILocal += "+";
    const char* key = nullptr;
    switch (type) {
        case MembershipAbilityType::MAT_PatrolGoldAndExp:
            // This value is in thousandths of a percent and the cast drops the fraction: 2500
            // shows as "+2%". The count and energy cases below use the value as it is.
            strUILocal += std::to_string(static_cast<int32_t>(value * 0.001));
            strUILocal += "%";
            key = "$strKey_Membership_Patrol_Gold_Exp";
            break;
        case MembershipAbilityType::MAT_QuitPatrolCount:
            strUILocal += std::to_string(value);
            key = "$strKey_Membership_Quick_Patrol";
            break;
        case MembershipAbilityType::MAT_MaxEnergy:
            strUILocal += std::to_string(value);
            key = "$strKey_Membership_Max_Energy";
            break;
        // A benefit without a number, so the text is returned as it stands and the sign already in
        // the buffer is not used.
        case MembershipAbilityType::MAT_InterstitialFree: return Text("$strKey_Membership_Interstitial_Free");
        default: return {};
    }
    // The number goes into the placeholder of the localized sentence. The key is never null here,
    // because each case that reaches this line sets it and the others have returned.
    return TamrelFunction::Format(Text(key), strUILocal);
}
