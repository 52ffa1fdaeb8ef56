// UI lookups and formats, item tiles, the reward and refund popups, the crate
// opening and the get-item flight, on the sample content.

#include <gtest/gtest.h>

#include <filesystem>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Common/ItemArt.h"
#include "Script/Common/PopupParts.h"
#include "Script/Common/SimpleItemTile.h"
#include "Script/Common/UIFunction.h"
#include "Script/Common/UIGetItemManager.h"
#include "Script/Common/UIItem.h"
#include "Script/Common/UIResultItem.h"
#include "Script/Common/UIResultItemChest.h"
#include "Script/Common/UIResultListItem.h"
#include "Script/Common/UISimpleItem.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/SerializerJson.h"
#include "platform/DateTime.h"
#include "platform/Template.h"
#include "platform/UIRect.h"
#include "platform/testing/TestEngine.h"

using namespace eng;
using namespace tamrelData::CommDefine;

namespace {

// Row indices of the sample content. The expected texts, colours and orders below rest on these
// rows having the kind and grade that the tests use them for.
constexpr int32_t kRubyFree = 1, kGoldFree = 3, kMithril = 6, kChipWeapon = 2001, kMaterialWeapon = 3001;
constexpr int32_t kEquipRare = 101003, kEquipElite = 101004, kEquipEpic = 101007, kEquipEpic2 = 101009;
constexpr int32_t kPatrolGold = 102;

// Gives null when the index has no row or the row is not an item, so callers can use it to test
// for existence.
const qlData::rtDataItem* Row(int32_t index) {
    return dynamic_cast<const qlData::rtDataItem*>(
        QLDataManager::GetMethod()->GetData(tamrelData::rtDataEnum::GROUP::Item, index));
}

// Builds a change entry as a reply would carry it. The item type is copied from the row and keeps
// its default if there is none. The id of an owned item stays unset; the crate tests fill it in
// themselves.
ChangeItemInfo Change(int32_t index, int64_t count) {
    ChangeItemInfo c;
    c.nIndex = index;
    c.lCount = count;
    if (const qlData::rtDataItem* row = Row(index)) c.eItemType = row->m_eItemType;
    return c;
}

std::string Text(const Ref<TextLabel>& l) { return l ? l->text() : "<none>"; }
// Looks at the object's own active flag and not at its parents'. A null part counts as hidden, so
// a check for "not shown" also passes where the part does not exist.
bool Shown(const Component* c) { return c && c->sceneObject()->activeSelf(); }
template <class T>
bool Shown(const Ref<T>& r) {
    // A scene object carries the active flag itself, while a component has to be asked for its
    // object. The choice is made at compile time because the other branch would not compile for
    // the given type.
    if constexpr (std::is_same_v<T, SceneObject>)
        return r && r->activeSelf();
    else
        return Shown(static_cast<const Component*>(r.Get()));
}

// The position of an anchored part is measured from its anchor, whatever the
// anchor: a part hung from its parent's top keeps its place below that edge.
TEST(PopupParts, AnAnchoredPartSitsAtItsPositionFromItsAnchor) {
    test::TestEngine t;
    SceneObject* parent = test::MakeUI(t.engine(), "Parent", nullptr, {200, 100});
    SceneObject* top = popup_parts::Part(*parent, "Top", {20, 10}, {5, -7}, {0.5f, 1}, {0.5f, 1});
    EXPECT_EQ(UIRect::Of(top)->anchoredPosition(), Vector2(5, -7));
    // The parent is 100 high, so its top edge lies 50 above its centre; 7 below that edge is a
    // local y of 43. The second part uses the default anchor in the centre, where the same -7 is
    // already the local position.
    EXPECT_FLOAT_EQ(top->transform()->localPosition().y, 50 - 7);
    SceneObject* centred = popup_parts::Part(*parent, "Centred", {20, 10}, {5, -7});
    EXPECT_FLOAT_EQ(centred->transform()->localPosition().y, -7);
}

struct UIItemsTest : ::testing::Test {
    std::unique_ptr<test::TestEngine> t;
    std::filesystem::path folder;

    // The settings have to be complete before the engine is built from them. The language is set
    // before the data is loaded, since the expected texts are English. Static data is emptied
    // first, so each test starts from freshly loaded tables.
    void SetUp() override {
        test::TestEngineOptions o;
        o.settings.Set("/folders/content", std::string(TAMREL_CONTENT_DIR));
        // The player model of the crate test writes its record file here.
        folder = std::filesystem::temp_directory_path() /
                 ("tamrel_ui_items_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder is named after the running test, so tests do not share records. It is also
        // removed up front, in case an earlier run ended before its cleanup.
        std::filesystem::remove_all(folder);
        o.settings.Set("/folders/persistentData", folder.string());
        t = std::make_unique<test::TestEngine>(o);
        (*t)->device().systemLanguage = "English";
        QLDataManager::Clear();
        TamrelDataManager::Unload();
        ASSERT_TRUE(QLDataManager::LoadLocalData());
        (*t)->RegisterScene("Lobby", [](Engine&) {});
        RegisterGamePopupTemplates((*t)->resources());
        GameResourceManager::Instance()->InitAndRegister();
        (*t)->LoadSceneNow("Lobby");
        t->Step();
    }
    // The folder is deleted only after the engine is gone, so nothing of the engine is left to
    // write into it.
    void TearDown() override {
        QLDataManager::Clear();
        TamrelDataManager::Unload();
        t.reset();
        std::filesystem::remove_all(folder);
    }
    template <class T>
    T* Tile(const char* prefab) {
        // Creates the tile from its registered prefab and lets one frame pass before it is used.
        // The result is null if the prefab's root has no component of this type.
        SceneObject* o = GameResourceManager::Instance()->GetUIPrefab(prefab)->Instantiate();
        t->Step();
        return o->GetComponent<T>();
    }
};

// ---- Lookups and formats ---------------------------------------------------------------

TEST_F(UIItemsTest, GradeTablesTakeTheOtherColumnOutsideTheGrades) {
    struct Case {
        int grade;
        const char* back;
        const char* merge;
        const char* line;
        const char* number;
        bool hasLine;
    };
    // Grades 0 and 12 lie outside the table and fall back to the first box. In the merge column
    // grade 0 also lacks the _1 ending, which sets it apart from grade 1. The line column returns
    // a frame name even for grades without a line, so whether to show it has to be asked through
    // IsExistGradeLine. Only grades 6 and 10 of these rows have one, with the numbers 2 and 3.
    for (const Case& c : {Case{0, "btn_item_box_01", "btn_item_box_01", "btn_item_box_04_merge", "", false},
                          Case{1, "btn_item_box_01", "btn_item_box_01_1", "btn_item_box_04_merge", "", false},
                          Case{12, "btn_item_box_01", "btn_item_box_01", "btn_item_box_04_merge", "", false},
                          Case{6, "btn_item_box_04", "btn_item_box_04_1", "btn_item_box_04_merge", "2", true},
                          Case{7, "btn_item_box_05", "btn_item_box_05_1", "btn_item_box_04_merge", "", false},
                          Case{10, "btn_item_box_05", "btn_item_box_05_1", "btn_item_box_05_merge", "3", true},
                          Case{11, "btn_item_box_06", "btn_item_box_06_1", "btn_item_box_04_merge", "", false}}) {
        SCOPED_TRACE(c.grade);
        EXPECT_EQ(UIFunction::GetEquipBackFrameNameByEquipGrade(c.grade), c.back);
        EXPECT_EQ(UIFunction::GetEquipBackFrameNameInMergeInfoMaterial(c.grade), c.merge);
        EXPECT_EQ(UIFunction::GetEquipGradeLineFrameName(c.grade), c.line);
        EXPECT_EQ(UIFunction::GetEquipGradeNumberString(c.grade), c.number);
        EXPECT_EQ(UIFunction::IsExistGradeLine(c.grade), c.hasLine);
    }
    // The colour string is bare hex digits without a leading hash. An unknown grade gets white as
    // its colour and an empty string as its key, so callers need no range check of their own.
    EXPECT_EQ(UIFunction::GetEquipGradeColorString(2), "87E81C");
    EXPECT_EQ(UIFunction::GetEquipGradeColor(0), Color::white());
    EXPECT_EQ(UIFunction::GetEquipGradeStringKey(9), "Epic+2");
    EXPECT_EQ(UIFunction::GetEquipGradeStringKey(12), "");
    // The special opening of a Normal crate uses a clip without the _Special ending, unlike the
    // Blue crate further down. An Epic crate has no closing clip, and its name comes back empty.
    EXPECT_EQ(UIFunction::GetRandomBoxItemBoxResultItemAniOpenSpecial(RandomGrade::RG_Normal), "Shop_Box_Open_Green");
    EXPECT_EQ(UIFunction::GetRandomBoxItemBoxResultItemAniClose(RandomGrade::RG_Epic), "");
    EXPECT_EQ(UIFunction::GetRandomBoxItemBoxResultItemAniOpenSpecialSound(RandomGrade::RG_Elite),
              "sfx_ui_box_openSpecial");
}

TEST_F(UIItemsTest, NumbersAreGroupedBelowAHundredThousandAndCutAbove) {
    const std::pair<double, const char*> cases[] = {{0, "0"},           {99999, "99,999"}, {100000, "100K"},
                                                    {129999, "129.9K"}, {1500000, "1.5M"}, {2000000, "2M"}};
    // Digits past the first decimal are cut and not rounded: 129,999 shows as 129.9K, not 130K. A
    // decimal of zero is dropped, so two million is 2M. The switch to units comes at exactly
    // 100,000.
    for (const auto& [value, text] : cases) EXPECT_EQ(UIFunction::GetNumberUnitString(value), text) << value;
}

TEST_F(UIItemsTest, RemainingTimeShowsTwoUnitsFromTheHighest) {
    // Four arguments are days, hours, minutes and seconds; three are hours, minutes and seconds.
    // Anything below the two shown units is dropped, and a remainder under one full second reads
    // as a plain 0.
    const std::pair<TimeSpan, const char*> cases[] = {
        {TimeSpan(1, 5, 0, 0), "01d  05h"}, {TimeSpan(0, 3, 7), "03m  07s"},   {TimeSpan(0, 0, 45), "45s"},
        {TimeSpan(2, 0, 0), "02h  00m"},    {TimeSpan::FromSeconds(0.5), "0"}, {TimeSpan(), "0"}};
    for (const auto& [span, text] : cases) EXPECT_EQ(UIFunction::FormatRemainTimeDefault(span), text);
    // The overload for plain seconds follows the same rule: 3727 s is 1 h, 2 min and 7 s, and the
    // 7 seconds are left out.
    EXPECT_EQ(UIFunction::FormatRemainTimeDefault(3727.0), "01h  02m");
}

TEST_F(UIItemsTest, MembershipTexts) {
    using M = MembershipAbilityType;
    // The patrol bonus arrives in a finer unit than percent, as 10000 is shown as 10%. Max energy
    // prints its number as it is, and neither 0 nor -3 gets a plus sign. Abilities without a text
    // give an empty string.
    EXPECT_EQ(UIFunction::GetBMAbilityDescrition(M::MAT_PatrolGoldAndExp, 10000), "Patrol gold and EXP +10%");
    EXPECT_EQ(UIFunction::GetBMAbilityDescrition(M::MAT_MaxEnergy, 0), "Max energy 0");
    EXPECT_EQ(UIFunction::GetBMAbilityDescrition(M::MAT_MaxEnergy, -3), "Max energy -3");
    EXPECT_EQ(UIFunction::GetBMAbilityDescrition(M::MAT_InterstitialFree, 1), "No interstitial ads");
    EXPECT_EQ(UIFunction::GetBMAbilityDescrition(M::MAT_AdFree, 1), "");
    EXPECT_EQ(UIFunction::GetBMAbilityDescrition(M::MAT_None, 1), "");
}

TEST_F(UIItemsTest, PriceLabelAndGreyscale) {
    qlData::rtDataShop shop;
    shop.m_fPaymentItemCount = 300;
    shop.linkPaymentItem = Row(kRubyFree);
    SceneObject* o = (*t)->CreateObject("Price");
    auto* icon = o->AddComponent<Image>();
    auto* label = (*t)->CreateObject("Label", o->transform())->AddComponent<TextLabel>();
    // A count of 0 means that no price is passed in, so the row's own 300 is shown. The 250 in the
    // next call replaces it.
    UIFunction::SetShopPayInfo(icon, label, &shop, 0);
    EXPECT_EQ(label->text(), "x300");
    EXPECT_TRUE(o->activeSelf());
    UIFunction::SetShopPayInfo(icon, label, &shop, 250);
    EXPECT_EQ(label->text(), "x250");
    // With a SKU the row's own figure is shown without the x, and the 250 passed in is ignored.
    shop.m_strSKU = "pack_1";
    UIFunction::SetShopPayInfo(icon, label, &shop, 250);
    EXPECT_EQ(label->text(), "300");

    std::vector<Ref<Image>> images;
    // Three images are made, and only the first and the last get a material. The list is worked
    // through in order and ends at the gap, so the last one keeps its look.
    for (int i = 0; i < 3; ++i) images.emplace_back((*t)->CreateObject("Img")->AddComponent<Image>());
    images[0]->SetMaterial(std::make_shared<Material>());
    images[2]->SetMaterial(std::make_shared<Material>());
    UIFunction::ChangeGrayScale(&images, true);
    EXPECT_EQ(images[0]->material()->GetFloat("_EffectAmount"), 1.0f);
    EXPECT_FALSE(images[2]->material()->HasFloat("_EffectAmount"));  // after the first without a material
    UIFunction::ChangeGrayScale(images[0].Get(), 0.5f);
    EXPECT_EQ(images[0]->material()->GetFloat("_EffectAmount"), 0.5f);
    // A null list has to be accepted. There is nothing to compare, so the check is that the call
    // returns.
    UIFunction::ChangeGrayScale(static_cast<const std::vector<Ref<Image>>*>(nullptr), true);
}

// ---- Tiles -------------------------------------------------------------------------------------

TEST_F(UIItemsTest, SimpleTileTextsByKind) {
    SceneObject* o = (*t)->CreateObject("Simple");
    // The tile is put together by hand with just the parts this test reads. Its other references
    // stay empty, and SetInfo has to cope with that.
    auto* tile = o->AddComponent<UISimpleItem>();
    tile->m_arrBuyCount = {Ref<TextLabel>((*t)->CreateObject("A", o->transform())->AddComponent<TextLabel>()),
                           Ref<TextLabel>((*t)->CreateObject("B", o->transform())->AddComponent<TextLabel>())};
    tile->m_objEquip = (*t)->CreateObject("Equip", o->transform());
    tile->m_imgEquipGradeLine = (*t)->CreateObject("Line", o->transform())->AddComponent<Image>();
    tile->m_textEquipGradeNumber = (*t)->CreateObject("Num", o->transform())->AddComponent<TextLabel>();
    struct Case {
        int32_t index;
        int32_t count;
        const char* text;
        int32_t stored;
    };
    // The meaning of the count depends on the kind of item. Patrol gold takes it as minutes, and
    // 150 is cut to 2 whole hours, which is also the value stored. Equipment takes it as a level.
    // For the rest it is an amount: 120000 is shortened to x120K in the text but kept in full as
    // the stored count.
    for (const Case& c : {Case{kPatrolGold, 150, "2h", 2}, Case{kEquipEpic2, 7, "Lv.7", 7},
                          Case{kGoldFree, 1250, "x1,250", 1250}, Case{kChipWeapon, 120000, "x120K", 120000}}) {
        SCOPED_TRACE(c.index);
        tile->SetInfo(c.index, c.count);
        EXPECT_EQ(Text(tile->m_arrBuyCount[0]), c.text);
        EXPECT_EQ(Text(tile->m_arrBuyCount[1]), c.text);
        EXPECT_EQ(tile->GetItemCount(), c.stored);
    }
    tile->SetInfo(kEquipEpic2, 7);
    EXPECT_TRUE(Shown(tile->m_objEquip));
    EXPECT_TRUE(Shown(tile->m_imgEquipGradeLine));
    EXPECT_EQ(Text(tile->m_textEquipGradeNumber), "2");
    // The same tile goes from equipment to a currency, so everything that belonged to the
    // equipment has to be switched off again and not just left unset.
    tile->SetInfo(kGoldFree, 5);
    EXPECT_FALSE(Shown(tile->m_objEquip));
    EXPECT_FALSE(Shown(tile->m_imgEquipGradeLine));
    tile->SetInfo(999999, 3);  // no row: nothing changes but the stored values
    EXPECT_EQ(Text(tile->m_arrBuyCount[0]), "x5");
}

TEST_F(UIItemsTest, KindTilesShowOnlyTheirOwnKind) {
    auto* reward = Tile<UIRewardItemListItem>("UI_RewardItemListItem");
    UIItemEquip* equip = reward->m_UIItemEquip.Get();
    equip->SetData(Row(kEquipEpic2), 7);
    EXPECT_EQ(Text(equip->m_textEquipLevel), "Lv.7");
    EXPECT_TRUE(Shown(equip->m_imgGradeLine));
    EXPECT_EQ(Text(equip->m_textGradeNumber), "2");
    // The tile is filled a second time without a level and with a grade that has no line. What the
    // first item left behind, the level text and the line, must be gone.
    equip->SetData(Row(kEquipEpic));
    EXPECT_FALSE(Shown(equip->m_imgGradeLine));
    EXPECT_EQ(Text(equip->m_textEquipLevel), "");

    UIItemChip* chip = reward->m_UIItemChip.Get();
    // On a row of another kind the chip tile still shows the icon, but its own parts are cleared:
    // no type icon, no count in spite of the 5, and no chip row kept.
    chip->SetData(Row(kGoldFree), 5);  // a currency row on a chip tile
    EXPECT_TRUE(Shown(chip->m_imgItemIcon));
    EXPECT_FALSE(Shown(chip->m_imgChipTypeIcon));
    EXPECT_EQ(Text(chip->m_textCount), "");
    EXPECT_EQ(chip->m_dataItemChip, nullptr);
    chip->SetInfo(nullptr);
    EXPECT_FALSE(Shown(chip->m_imgItemIcon));
    EXPECT_FALSE(Shown(chip->m_imgBackFrame));

    UIItemMaterial* material = reward->m_UIItemMaterial.Get();
    material->SetData(Row(kMaterialWeapon), 4);
    EXPECT_EQ(Text(material->m_textCount), "x4");
    // The glow lies over the icon: without its picture it shows nothing, so the icon reads.
    EXPECT_EQ(material->m_imgGlowIcon->color().a, 0);

    UIItemMissionPoint* points = reward->m_UIItemMissionPoint.Get();
    // Mission points are printed without a thousands separator, x1200, while the currency amounts
    // on the other tiles are grouped.
    points->SetInfo(ResultItemType::RIT_WeeklyMission, 1200);
    EXPECT_EQ(Text(points->m_textCount), "x1200");

    // Without a count animation the new count shows at once.
    UIItemCurrency* currency = reward->m_UIItemCurrency.Get();
    currency->SetData(dynamic_cast<const qlData::rtDataItemCurrency*>(Row(kGoldFree)), 10);
    currency->OnChangeItemCount(250);
    EXPECT_EQ(Text(currency->m_textCount), "x250");
}

// Without art every tile is coloured by its item: no blank white square, and
// rubies, gold and grades read apart, on the reward list and on simple tiles alike.
TEST_F(UIItemsTest, TilesWithoutArtTakeTheirItemsColours) {
    // White is the tint of an image that nobody has coloured, so any other colour shows that the
    // tile has set one.
    const Color white = Color::white();
    auto* reward = Tile<UIRewardItemListItem>("UI_RewardItemListItem");
    UIItemCurrency* currency = reward->m_UIItemCurrency.Get();
    currency->SetData(dynamic_cast<const qlData::rtDataItemCurrency*>(Row(kRubyFree)), 1);
    // The colours are stored as values because the same tile is filled again for the next item,
    // which overwrites its icon's colour.
    const Color ruby = currency->m_imgItemIcon->color();
    EXPECT_NE(currency->m_imgBackFrame->color(), white);
    currency->SetData(dynamic_cast<const qlData::rtDataItemCurrency*>(Row(kGoldFree)), 1);
    const Color gold = currency->m_imgItemIcon->color();
    EXPECT_NE(ruby, white);
    EXPECT_NE(gold, white);
    EXPECT_NE(ruby, gold);

    UIItemEquip* equip = reward->m_UIItemEquip.Get();
    equip->SetData(Row(kEquipRare));
    const Color rare = equip->m_imgItemIcon->color();
    equip->SetData(Row(kEquipEpic));
    // The equipment icon has to take exactly the colour of the grade table, so tiles and grade
    // texts stay in step. Comparing it with the Rare colour shows that the tint follows the grade.
    EXPECT_EQ(equip->m_imgItemIcon->color(), UIFunction::GetEquipGradeColor(static_cast<int>(EquipGrade::EG_Epic)));
    EXPECT_NE(rare, equip->m_imgItemIcon->color());
    EXPECT_NE(equip->m_imgBackFrame->color(), white);

    SceneObject* parent = test::MakeUI(t->engine(), "Parent", nullptr, {400, 400});
    UISimpleItem* simple = BuildSimpleItemTile(*parent, "Simple", {100, 100});
    simple->SetInfo(kRubyFree, 100);
    // Both kinds of tile must give one item one colour, so the simple tile is compared with the
    // ruby taken from the reward list's tile.
    EXPECT_EQ(simple->m_imgCurrencyIcon->color(), ruby);
    EXPECT_NE(simple->m_imgCurencyFrame->color(), white);
    simple->SetInfo(kEquipEpic, 1);
    EXPECT_NE(simple->m_imgEquipIcon->color(), white);
    EXPECT_NE(simple->m_imgEquipFrame->color(), white);
}

TEST_F(UIItemsTest, ResultListCellShowsTheFittingTileOrNothing) {
    // This cell has a currency tile and an exp tile and nothing else, so for other kinds of item
    // there is no fitting tile to show.
    SceneObject* o = (*t)->CreateObject("Cell");
    auto* cell = o->AddComponent<UIResultListItem>();
    auto* gold = (*t)->CreateObject("Currency", o->transform())->AddComponent<UIItemCurrency>();
    gold->m_textCount = (*t)->CreateObject("Count", gold->transform())->AddComponent<TextLabel>();
    auto* exp = (*t)->CreateObject("Exp", o->transform())->AddComponent<UIItemExp>();
    exp->m_textCount = (*t)->CreateObject("Count", exp->transform())->AddComponent<TextLabel>();
    cell->m_UIItemCurrency = gold;
    cell->m_UIItemExp = exp;
    t->Step();

    const ChangeItemInfo goldGain = Change(kGoldFree, 1500);
    cell->SetInfo(&goldGain);
    EXPECT_TRUE(Shown(gold));
    EXPECT_FALSE(Shown(exp));
    EXPECT_EQ(Text(gold->m_textCount), "x1,500");
    ChangeItemInfo expGain = Change(101, 40);
    // The type is set by hand, so the choice of the exp tile does not depend on what Change found
    // for index 101.
    expGain.eItemType = ItemType::IT_Exp;
    cell->SetInfo(&expGain);
    EXPECT_FALSE(Shown(gold));
    EXPECT_EQ(Text(exp->m_textCount), "x40");
    // A material has no tile in this cell. The currency and exp tiles from before must both be
    // hidden, while the count is still stored.
    cell->SetInfo(Row(kMaterialWeapon), 2);
    EXPECT_FALSE(Shown(gold));
    EXPECT_FALSE(Shown(exp));
    EXPECT_EQ(cell->GetItemCount(), 2);
}

// ---- Reward and refund popups ---------------------------------------------------------------------

std::vector<int32_t> Order(const UIResultItem& popup) {
    std::vector<int32_t> out;
    for (const auto& row : popup.GetRows()) out.push_back(row->m_dataItem ? row->m_dataItem->Index : 0);
    return out;
}

TEST_F(UIItemsTest, RewardAndRefundOrders) {
    // The gains are mixed on purpose. Sorted, the currencies lead with mithril, ruby and gold,
    // then comes equipment with Epic before Rare, then the material and last the chip.
    const std::vector<ChangeItemInfo> gains = {Change(kGoldFree, 100),    Change(kMithril, 5),   Change(kChipWeapon, 3),
                                               Change(kEquipEpic, 1),     Change(kEquipRare, 1), Change(kRubyFree, 20),
                                               Change(kMaterialWeapon, 2)};
    UIRewardItem* reward = GamePopupManager::OnRewardItem(gains, nullptr, false);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(Order(*reward), (std::vector<int32_t>{kMithril, kRubyFree, kGoldFree, kEquipEpic, kEquipRare,
                                                    kMaterialWeapon, kChipWeapon}));
    // Close does nothing while the tiles are still appearing, so three seconds are given for the
    // sequence to end and another half for the popup to close. Only then is the next reward
    // opened.
    t->StepSeconds(3);
    reward->Close();
    t->StepSeconds(0.5f);

    // The shop's form keeps the reply's order.
    reward = GamePopupManager::OnRewardItemShop(gains, nullptr);
    // Gold is the first entry of the reply but third in the sorted list, so the first row alone
    // tells the two orders apart.
    EXPECT_EQ(Order(*reward).front(), kGoldFree);
    t->StepSeconds(3);
    reward->Close();
    t->StepSeconds(0.5f);

    // The refund has an order of its own: equipment by grade, materials, currencies, then chips.
    // Gold comes before mithril here, the reverse of the reward list, and the entry with a count
    // of 0 keeps its row.
    UIRefundItem* refund =
        GamePopupManager::OnRefundItem({Change(kChipWeapon, 3), Change(kGoldFree, 0), Change(kEquipRare, 1),
                                        Change(kMaterialWeapon, 2), Change(kEquipEpic, 1), Change(kMithril, 4)},
                                       nullptr, false);
    EXPECT_EQ(Order(*refund),
              (std::vector<int32_t>{kEquipEpic, kEquipRare, kMaterialWeapon, kGoldFree, kMithril, kChipWeapon}));
}

TEST_F(UIItemsTest, GridCentresShortLinesAndFillsFullOnes) {
    // The arguments are the total of rows, how many are shown so far, the index of the row, the
    // columns and the two spacings. On a single short line x is the index minus half of the shown
    // count less one, times the spacing. With two shown, index 0 lies at (0 - 0.5) * 100 = -50,
    // and a third tile moves it to -100.
    const float gx = 100, gy = 50;
    // Three rows in five columns: the line grows from the middle.
    EXPECT_EQ(UIResultItem::GridPosition(3, 1, 0, 5, gx, gy).x, 0);
    EXPECT_EQ(UIResultItem::GridPosition(3, 2, 0, 5, gx, gy).x, -50);
    EXPECT_EQ(UIResultItem::GridPosition(3, 2, 1, 5, gx, gy).x, 50);
    EXPECT_EQ(UIResultItem::GridPosition(3, 3, 0, 5, gx, gy).x, -100);
    EXPECT_EQ(UIResultItem::GridPosition(3, 3, 2, 5, gx, gy).x, 100);
    // Seven rows: a centred line of five, then the first two places of a second line.
    EXPECT_EQ(UIResultItem::GridPosition(7, 1, 0, 5, gx, gy), Vector3(-200, 0, 0));
    // With more rows than columns the tiles take fixed places, so nothing slides as the line
    // fills. Index 4 is the fifth column at (4 - 2) * 100 = 200; index 5 starts the second line at
    // -200 and one spacing lower.
    EXPECT_EQ(UIResultItem::GridPosition(7, 7, 4, 5, gx, gy), Vector3(200, 0, 0));
    EXPECT_EQ(UIResultItem::GridPosition(7, 7, 5, 5, gx, gy), Vector3(-200, -50, 0));
    EXPECT_EQ(UIResultItem::GridPosition(7, 7, 6, 5, gx, gy), Vector3(-100, -50, 0));
    EXPECT_EQ(UIResultItem::GridPosition(1, 1, 0, 0, gx, gy).x, 0);  // a column count of 0 counts as 1
}

TEST_F(UIItemsTest, CloseIsIgnoredUntilTheSequenceEndsOrSkipIsGiven) {
    int closed = 0;
    UIRewardItem* reward = GamePopupManager::OnRewardItem(
        {Change(kGoldFree, 100), Change(kEquipElite, 1), Change(kRubyFree, 5)}, [&] { ++closed; }, false);
    ASSERT_NE(reward, nullptr);
    t->StepSeconds(0.05f);
    EXPECT_EQ(reward->GetTiles().size(), 1u);  // one tile per pass
    // Skipping was not allowed at opening and only the first of three tiles is out, so this Close
    // must have no effect: the popup stays open and the callback is not run.
    reward->Close();
    t->StepSeconds(0.5f);
    EXPECT_TRUE(reward->IsOpened());
    EXPECT_EQ(closed, 0);
    t->StepSeconds(1.0f);
    // IsSkip turns true by itself once the sequence is through. From then on Close works, and the
    // callback runs once.
    ASSERT_TRUE(reward->IsSkip());
    EXPECT_EQ(reward->GetTiles().size(), 3u);
    EXPECT_FALSE(reward->GetTiles()[0]->IsSpecialEffect());
    EXPECT_TRUE(reward->GetTiles()[2]->IsSpecialEffect());  // the Elite equipment after the currencies
    reward->Close();
    t->StepSeconds(0.5f);
    EXPECT_FALSE(reward->IsOpened());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(reward->GetRows().empty());
    EXPECT_TRUE(reward->IsSorted());

    // With skip an early close ends the sequence at once; the pooled tiles are reused.
    reward = GamePopupManager::OnRewardItem(
        {Change(kGoldFree, 100), Change(kRubyFree, 5)}, [&] { ++closed; }, true);
    // One frame after opening the sequence cannot be over, so the Close that follows works only
    // because skip was passed as true.
    t->Step();
    reward->Close();
    t->StepSeconds(0.5f);
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(reward->GetTiles().empty());

    // Only zero counts: an empty reward list, closable 0.2 s after opening; the refund shows them.
    reward = GamePopupManager::OnRewardItem({Change(kGoldFree, 0)}, nullptr, false);
    EXPECT_TRUE(reward->GetRows().empty());
    EXPECT_FALSE(reward->IsSkip());
    // Just over the 0.2 s wait that an empty list still keeps before it may be closed.
    t->StepSeconds(0.25f);
    EXPECT_TRUE(reward->IsSkip());
    UIRefundItem* refund = GamePopupManager::OnRefundItem({Change(kGoldFree, 0)}, nullptr, false);
    t->StepSeconds(0.5f);
    ASSERT_EQ(refund->GetTiles().size(), 1u);
    EXPECT_EQ(Text(refund->GetTiles()[0]->m_UIItemCurrency->m_textCount), "x0");
}

// ---- Crate opening ------------------------------------------------------------------------------

TEST_F(UIItemsTest, CrateOpensWithItsGradeClipAndHandsItsContentsToTheRewardList) {
    qlData::rtDataShopSupplyChest shop;
    shop.m_eShopCategoryType = ShopCategoryType::SCT_SupplyChest;
    shop.m_eGainEquipGrade = EquipGrade::EG_Epic;
    // The crate's own grade picks the colour of the clips, here Blue. The gained equipment grade
    // set above it is the promise that decides between the plain and the special opening.
    shop.linkBuyItem = Row(5001);  // a Rare crate
    GamePopupManager* popups = GamePopupManager::Instance();
    auto* chest = dynamic_cast<UIResultItemChest*>(popups->OpenPopup(PopupId(GAME_UI_ID::UI_RESULT_ITEM_CHEST)));
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->IsDisableAndroidBackKey());
    // No owned Epic equipment behind the gained id: the plain opening.
    ChangeItemInfo gained = Change(kEquipEpic, 1);
    // The player model is not filled in this test, so there is no owned equipment with this id.
    // The Epic gain can therefore not be confirmed, and the plain clip is used.
    gained.ulId = 77;
    chest->SetInfo(&shop, {gained, Change(kGoldFree, 50)});
    EXPECT_EQ(chest->m_aniOpenClose->currentClipName(), "Shop_Box_Open_Blue");
    t->StepSeconds(0.5f);
    // After the opening clip the chest goes over to its loop and waits there until it is tapped.
    EXPECT_EQ(chest->m_aniOpenClose->currentClipName(), "Shop_Box_Loop_Blue");

    // Opening the box hands the contents to the reward popup, which is then looked up by its id.
    // The chest stays underneath and closes once the reward popup has been closed.
    chest->OnOpenRandomBox();
    auto* reward = dynamic_cast<UIRewardItem*>(popups->GetPopup(PopupId(GAME_UI_ID::UI_REWARD_ITEM)));
    ASSERT_NE(reward, nullptr);
    // Sorted, gold would come before the equipment. Seeing the equipment first shows that the
    // reply's order was kept.
    EXPECT_EQ(Order(*reward), (std::vector<int32_t>{kEquipEpic, kGoldFree}));  // the shop's order
    t->StepSeconds(2);
    reward->Close();
    t->StepSeconds(1);
    EXPECT_FALSE(chest->IsOpened());
}

TEST_F(UIItemsTest, SpecialCrateOpeningComparesTheOwnedEquipmentWithThePromise) {
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    // The model is set up first and then filled from a login reply with two owned pieces: id 70 is
    // the Rare one and id 71 the Epic one. The cases below refer to them by these ids.
    player->Init(true);
    player->SetMyInfo(SerializerJson::ParseJson(
        R"({"user":{"loginId":"L1","level":2},"accessToken":"tok","items":[
            {"id":70,"idx":101003,"itemType":6,"count":1,"level":1},
            {"id":71,"idx":101007,"itemType":6,"count":1,"level":1}]})"));
    // The id links a gained item to the piece in the player's inventory, which is where the check
    // looks for its grade.
    auto gain = [](uint64_t id, int32_t index) {
        ChangeItemInfo c = Change(index, 1);
        c.ulId = id;
        return c;
    };
    qlData::rtDataShopSupplyChest supply;
    supply.m_eShopCategoryType = ShopCategoryType::SCT_SupplyChest;
    supply.m_eGainEquipGrade = EquipGrade::EG_Epic;
    supply.linkBuyItem = Row(5001);
    qlData::rtDataShopEventChest event;
    event.m_eShopCategoryType = ShopCategoryType::SCT_EventChest;
    // The event crate makes two promises: a grade of Legend, and one named item, the Rare piece.
    // The Rare piece passes as the named item although its grade is lower, while the Epic one
    // meets neither promise.
    event.m_eEquipGrade_1 = EquipGrade::EG_Legend;
    event.linkGainEquipItem_2 = Row(kEquipRare);
    qlData::rtDataShop plain;
    plain.m_eShopCategoryType = ShopCategoryType::SCT_Daily;

    // One gained piece that keeps the promise is enough, so the Rare one beside the Epic one does
    // no harm. Id 99 is refused although its index is Epic, because the player owns no such piece.
    EXPECT_TRUE(UIResultItemChest::IsSpecialOpen(&supply, {gain(70, kEquipRare), gain(71, kEquipEpic)}));
    EXPECT_FALSE(UIResultItemChest::IsSpecialOpen(&supply, {gain(70, kEquipRare)}));
    EXPECT_FALSE(UIResultItemChest::IsSpecialOpen(&supply, {gain(99, kEquipEpic)}));  // not owned
    EXPECT_TRUE(UIResultItemChest::IsSpecialOpen(&event, {gain(70, kEquipRare)}));    // the featured item
    EXPECT_FALSE(UIResultItemChest::IsSpecialOpen(&event, {gain(71, kEquipEpic)}));
    // A shop row that is not a crate has no promise to keep, so even an Epic gain is not special.
    EXPECT_FALSE(UIResultItemChest::IsSpecialOpen(&plain, {gain(71, kEquipEpic)}));

    auto* chest = dynamic_cast<UIResultItemChest*>(
        GamePopupManager::Instance()->OpenPopup(PopupId(GAME_UI_ID::UI_RESULT_ITEM_CHEST)));
    ASSERT_NE(chest, nullptr);
    // The same rule seen from outside: an owned Epic piece from the supply crate leads to the clip
    // with the _Special ending.
    chest->SetInfo(&supply, {gain(71, kEquipEpic)});
    EXPECT_EQ(chest->m_aniOpenClose->currentClipName(), "Shop_Box_Open_Blue_Special");
}

// ---- Get-item flight --------------------------------------------------------------------------------

TEST_F(UIItemsTest, FlightIconCountsAndAmounts) {
    struct Case {
        int64_t count;
        double split;
        std::vector<int64_t> amounts;
    };
    // The count divided by the split gives the number of icons, and each carries its share in
    // whole numbers. 100 by 12.5 makes 8 icons that alternate between 13 and 12 and add up to 100
    // again. 25 by 2 makes 13 icons. A split of 0 or a count of 0 or less makes none. The round
    // brackets of the vectors mean ten times 10 and thirteen times 2.
    for (const Case& c :
         {Case{100, 10, std::vector<int64_t>(10, 10)}, Case{100, 12.5, {13, 12, 13, 12, 13, 12, 13, 12}},
          Case{25, 2, std::vector<int64_t>(13, 2)}, Case{7, 0, {}}, Case{0, 0, {}}, Case{-40, 10, {}}}) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(UIGetItemManager::GetIconAmounts(c.count, c.split), c.amounts);
        EXPECT_EQ(UIGetItemManager::GetIconCount(c.count, c.split), static_cast<int>(c.amounts.size()));
    }
}

// A counter for icons to land on. It remembers the shown value and how often it was set, so a test
// can tell one write per icon from a single final write.
struct Counter : Component, IGetItemTarget {
    int64_t shown = 0;
    int sets = 0;
    // Left empty, so the test alone decides when and in which order the counters are registered.
    void Register() override {}
    void SetCount(int64_t count) override {
        shown = count;
        ++sets;
    }
    int64_t GetCount() override { return shown; }
    Vector3 GetTargetPos() override { return {0, 500, 0}; }
};

TEST_F(UIItemsTest, IconsLandOnTheFirstCounterOfTheirTypeAndTheLastCallsTheUpdate) {
    UIGetItemManager* layer = UIGetItemManager::Instance();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(UIGetItemManager::Instance(), layer);
    EXPECT_TRUE(layer->IsOpened());
    EXPECT_TRUE(layer->IsDisableAndroidBackKey());
    t->Step();
    auto* first = (*t)->CreateObject("Gold")->AddComponent<Counter>();
    auto* second = (*t)->CreateObject("Gold2")->AddComponent<Counter>();
    // Both counters ask for the same target type. The first one keeps the place, so every icon
    // flies to it and the second must stay untouched.
    layer->OnRegisterGetItemTarget(GetItemTargetType::GITT_LobbyTopInfoGold, first);
    layer->OnRegisterGetItemTarget(GetItemTargetType::GITT_LobbyTopInfoGold, second);
    first->shown = 1000;

    int updates = 0;
    // The return value is the number of icons started: 100 gold at 10 apiece makes 10.
    const int n = layer->OnShowGetItems(
        GetItemType::GIT_Gold, GetItemTargetType::GITT_LobbyTopInfoGold, "icon_gold", 100, [&] { ++updates; },
        Vector3(), 10, 100, 0.1f, 0.8f, 1.1f, 1.0f, 0.4f);
    EXPECT_EQ(n, 10);
    ASSERT_EQ(layer->GetFlyingItems().size(), 10u);
    int marked = 0, k = 0;
    for (const auto& icon : layer->GetFlyingItems()) {
        // The arrival effect and sound go on every third icon, starting with the first. Of ten
        // icons these are 0, 3, 6 and 9, which makes the four counted below.
        const bool every3rd = k++ % 3 == 0;
        marked += every3rd;
        EXPECT_EQ(icon->GetArriveEffect(), every3rd ? "UI_Currency_Effect" : "");
        EXPECT_EQ(icon->GetArriveSound(), every3rd ? "sfx_ui_getGold" : "");
        // No picture for it: the icon takes the gold counter's colour, not a blank white.
        EXPECT_EQ(icon->m_imgIcon->color(), ItemArt::CurrencyColor(CurrencyType::CT_Gold));
    }
    EXPECT_EQ(marked, 4);

    // A call that starts nothing runs its own update at once and leaves the pending one.
    int other = 0;
    // No counter is registered for rubies, so no icon is started and the result is 0. The update
    // still has to run, as a caller may rely on it, while the one for the gold in flight must not
    // be run early.
    EXPECT_EQ(layer->OnShowGetItems(
                  GetItemType::GIT_Ruby, GetItemTargetType::GITT_LobbyTopInfoRuby, "icon_ruby", 50, [&] { ++other; },
                  Vector3(), 5, 100, 0.1f, 0.8f, 1.1f, 1.0f, 0.4f),
              0);
    EXPECT_EQ(other, 1);

    t->StepSeconds(0.6f);
    // Changes the value directly, past SetCount, so it does not add to the number of sets.
    first->shown += 5;  // someone else changes the counter mid-flight
    ASSERT_TRUE(t->RunUntil([&] { return !layer->IsShowGetItems(); }, 600));
    // 1000 at the start, 100 from the icons and the 5 added in between. This comes out only if
    // each landing adds its share to the counter's present value; a total worked out at the start
    // would lose the 5.
    EXPECT_EQ(first->shown, 1105);
    // One write for each icon, and the update below runs a single time for the whole flight, after
    // the last icon.
    EXPECT_EQ(first->sets, 10);
    EXPECT_EQ(second->sets, 0);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(other, 1);
    EXPECT_FALSE(UIGetItemManager_old::IsShowGetItems());

    // A destroyed counter gives its place to the next registration.
    (*t)->Destroy(first->sceneObject());
    t->Step();
    layer->OnRegisterGetItemTarget(GetItemTargetType::GITT_LobbyTopInfoGold, second);
    // Here no update is passed, which has to be accepted. 20 gold at 10 apiece makes two icons.
    EXPECT_EQ(layer->OnShowGetItems(GetItemType::GIT_Gold, GetItemTargetType::GITT_LobbyTopInfoGold, "icon_gold", 20,
                                    nullptr, Vector3(), 10, 100, 0.1f, 0.8f, 1.1f, 1.0f, 0.4f),
              2);
    ASSERT_TRUE(t->RunUntil([&] { return !layer->IsShowGetItems(); }, 600));
    // The second counter was still at 0, so the 20 shows that both icons of this flight landed on
    // it.
    EXPECT_EQ(second->shown, 20);
}

}  // namespace
