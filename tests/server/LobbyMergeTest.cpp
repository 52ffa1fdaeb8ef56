// The merge popups in the real lobby scene against the local server: a main
// item and two subs picked from the list fly into their slots, the merge
// opens the success popup with the items as they were before the player
// model takes the reply, closing is refused while its clips play, and the
// refund popup follows only when currency or chips came back. Merge-all
// reveals its results; a refused merge shows nothing as merged.

#include <gtest/gtest.h>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Common/UIItem.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Equip/UIEquip.h"
#include "Script/Equip/UIEquipMerge.h"
#include "Script/Equip/UIEquipMergeList.h"
#include "Script/Equip/UIEquipMergeSlotInfo.h"
#include "Script/Equip/UIEquipMergeSuccess.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/UILobbyManager.h"
#include "Script/Lobby/UIUnderMenu.h"
#include "TitleTestSupport.h"
#include "platform/UI.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

using tamrelData::CommDefine::ItemType;
using tamrelData::CommDefine::UnlockContentsType;

constexpr int kBasicWeapon = 101001;
constexpr int kNormalWeapon = 101002;

// The starter set (its worn basic weapon) plus two spare basic weapons, one at level 2.
void SpareBasics(Json& config) {
    config["starterItems"].push_back({{"idx", kBasicWeapon}, {"count", 1}, {"level", 2}});
    config["starterItems"].push_back({{"idx", kBasicWeapon}, {"count", 1}, {"level", 1}});
}

struct MergeFixture {
    MergeFixture() : f(SpareBasics) {
        RegisterGamePopupTemplates(f.t->engine().resources());
        f.server->SignInAndLogin("title-device-1");
        f.StartTitle();
        EXPECT_TRUE(f.RunUntil([&] { return f.t->engine().ActiveSceneName() == "Lobby"; }, 4000));
        PlayerGameInfo::Instance()->UpdateGameInfo(
            std::make_shared<Json>(Json{{"userBM", {{"bmOpen", 12}, {"bmUse", 0}}}}));
        EXPECT_TRUE(f.FinishArrival());
        manager = f.t->engine().FindObjectOfType<UILobbyManager>();
        popups = GamePopupManager::Instance();
        player = PlayerGameInfo::Instance();
        player->UpdateGameInfo(std::make_shared<Json>(
            Json{{"user", {{"unlockContents", int64_t{1} << static_cast<int>(UnlockContentsType::UCT_Equip)}}}}));
        popups->AllCloseOpenPopup();
        Frames(30);
        manager->m_UIUnderMenu->OnChangeMenu(UnderMenuType::UMT_Equip);
        Frames(5);
        manager->m_UIEquip->OnClickOpenEquipMerge();
        Frames(20);
        merge = dynamic_cast<UIEquipMerge*>(Open(GAME_UI_ID::UI_EQUIP_MERGE));
    }
    UIPopup* Open(GAME_UI_ID id) const {
        return popups->IsOpenedPopup(PopupId(id)) ? popups->GetPopup(PopupId(id)) : nullptr;
    }
    void Frames(int n) {
        f.RunUntil([] { return false; }, n);
    }
    UIEquipMergeList& List() { return *merge->m_UIEquipMergeList; }
    UIEquipMergeSlotInfo& Slots() { return *merge->m_UIEquipMergeInfo->m_UIEquipMergeSlotInfo; }
    // The list's entry of that record (unit 0), tapped as the player taps it.
    bool Tap(uint64_t id) {
        for (int i = 0; i < List().GetDataCount(); ++i) {
            const auto entry = List().EntryAt(i);
            if (!entry.item || entry.item->GetItemUID() != id) continue;
            if (List().IsLocked(entry) || List().IsSelected(entry)) return false;
            merge->OnSelectMergeItem({0, 0, 0}, entry.order, entry.item);
            return f.RunUntil([&] { return !Slots().IsMovingItemEffect(); }, 120);
        }
        return false;
    }
    std::vector<uint64_t> Basics() const {
        std::vector<uint64_t> ids;
        for (const auto& item : player->GetItemEquipInfoList())
            if (item && item->GetItemIndex() == kBasicWeapon) ids.push_back(item->GetItemUID());
        return ids;
    }
    int64_t DbIndex(uint64_t id) {
        auto row =
            f.server->server().database().QueryOne("SELECT idx FROM items WHERE id = ?1", {static_cast<int64_t>(id)});
        return row ? row->Int(0) : -1;
    }
    UIEquipMergeSuccess* Success() {
        return dynamic_cast<UIEquipMergeSuccess*>(Open(GAME_UI_ID::UI_EQUIP_MERGE_SUCCESS));
    }

    TitleFixture f;
    UILobbyManager* manager = nullptr;
    GamePopupManager* popups = nullptr;
    PlayerGameInfo* player = nullptr;
    UIEquipMerge* merge = nullptr;
};

TEST(LobbyMerge, AMergeShowsThePreMergeItemsThenTheResult) {
    MergeFixture m;
    ASSERT_TRUE(m.merge);
    const std::vector<uint64_t> basics = m.Basics();
    ASSERT_EQ(basics.size(), 3U);
    // The level-2 spare as main: the list narrows to weapons, the popup's own filter stays.
    uint64_t main = 0;
    for (uint64_t id : basics)
        if (m.player->GetItemInfo(ItemType::IT_Equip, id)->GetItemLevel() == 2) main = id;
    ASSERT_TRUE(m.Tap(main));
    EXPECT_EQ(m.List().m_eSortType, MergeListShowType::MLST_Weapon);
    EXPECT_EQ(m.merge->m_eSortType, MergeListShowType::MLST_ALL);
    eng::RichTextLabel* requirement = m.merge->m_UIEquipMergeInfo->m_textRequireMatInfo.Get();
    ASSERT_TRUE(requirement->sceneObject()->activeInHierarchy());
    EXPECT_EQ(requirement->text().find("$strKey"), std::string::npos) << requirement->text();
    // The chosen main cannot be tapped again; both other basics go in as subs.
    EXPECT_FALSE(m.Tap(main));
    std::vector<uint64_t> subs;
    for (uint64_t id : basics)
        if (id != main) subs.push_back(id);
    ASSERT_TRUE(m.Tap(subs[0]));
    EXPECT_FALSE(m.merge->m_UIEquipMergeInfo->m_objMergeButton->activeSelf());
    ASSERT_TRUE(m.Tap(subs[1]));
    EXPECT_TRUE(m.merge->m_UIEquipMergeInfo->m_objMergeButton->activeSelf());
    EXPECT_TRUE(m.List().m_bAllItemSelected);

    m.merge->OnMergeEquip();
    ASSERT_TRUE(m.f.RunUntil([&] { return m.Success() != nullptr; }, 600));
    UIEquipMergeSuccess* success = m.Success();
    // The model holds the merged item already; the popup shows the item as it went in.
    EXPECT_EQ(m.player->GetItemInfo(ItemType::IT_Equip, main)->GetItemIndex(), kNormalWeapon);
    EXPECT_EQ(m.DbIndex(main), kNormalWeapon);
    EXPECT_EQ(m.DbIndex(subs[0]), -1);
    EXPECT_EQ(success->m_UIItemMain->GetDataItemEquip()->Index, kBasicWeapon);
    EXPECT_TRUE(success->m_bPlayingAnimation);
    // The subs were at level 1: nothing comes back.
    EXPECT_TRUE(success->m_listRefundItem.empty());
    // The merge popup was reset by the lobby refresh.
    EXPECT_TRUE(m.Slots().IsMainSlotEmpty());

    // Closing (the back key too) is refused while the clips play.
    success->Close();
    success->OnUpdateAndroidKey(AndroidKeyReult::AKR_Back);
    m.Frames(5);
    EXPECT_TRUE(m.Success());
    ASSERT_TRUE(m.f.RunUntil([&] { return !success->m_bPlayingAnimation; }, 600));
    EXPECT_EQ(success->m_UIItemMain->GetDataItemEquip()->Index, kNormalWeapon);
    success->Close();
    m.Frames(30);
    EXPECT_FALSE(m.Success());
    EXPECT_FALSE(m.popups->IsOpenedPopup(PopupId(GAME_UI_ID::UI_REFUND_ITEM)));
}

TEST(LobbyMerge, MergeAllRevealsItsResultsAndARefusedMergeShowsNothingMerged) {
    MergeFixture m;
    ASSERT_TRUE(m.merge);
    const std::vector<uint64_t> basics = m.Basics();
    ASSERT_EQ(basics.size(), 3U);
    // A merge whose sub the server no longer holds: refused, nothing shown as merged.
    ASSERT_TRUE(m.Tap(basics[1]));
    ASSERT_TRUE(m.Tap(basics[2]));
    ASSERT_TRUE(m.Tap(basics[0]));
    m.f.server->server().database().Query("DELETE FROM items WHERE id = ?1", {static_cast<int64_t>(basics[2])});
    m.merge->OnMergeEquip();
    m.Frames(120);
    EXPECT_FALSE(m.Success());
    EXPECT_EQ(m.player->GetItemInfo(ItemType::IT_Equip, basics[1])->GetItemIndex(), kBasicWeapon);
    EXPECT_FALSE(m.Slots().IsMainSlotEmpty());
    m.popups->AllCloseOpenPopup();
    m.Frames(10);

    // Merge-all with the two basics left (the worn one and the level-2 spare) and a third granted now: no
    // sub is worn, so the worn main takes the two spares, and the level-2 one's price comes back.
    m.f.server->server().database().Query(
        "INSERT INTO items (account_id, idx, item_type, count, level, equiped) "
        "SELECT account_id, idx, item_type, 1, 1, 0 FROM items WHERE id = ?1",
        {static_cast<int64_t>(basics[1])});
    m.manager->m_UIEquip->OnClickOpenEquipMerge();
    m.Frames(20);
    m.merge->OnMergeEquipAll();
    ASSERT_TRUE(m.f.RunUntil([&] { return m.Success() != nullptr; }, 600));
    UIEquipMergeSuccess* success = m.Success();
    EXPECT_TRUE(success->m_bMergeAll);
    EXPECT_FALSE(success->m_listRefundItem.empty());
    ASSERT_TRUE(m.f.RunUntil([&] { return !success->m_bPlayingAnimation; }, 600));
    UIEquipMergeSucessAllList* list = success->m_UIEquipMergeSucessAllList.Get();
    ASSERT_TRUE(list->sceneObject()->activeInHierarchy());
    ASSERT_EQ(list->m_listItemEquipInfo.size(), 1U);
    EXPECT_EQ(list->m_listItemEquipInfo[0]->GetItemIndex(), kNormalWeapon);
    EXPECT_TRUE(list->m_listItemEquipInfo[0]->IsEquiped());
    success->Close();
    ASSERT_TRUE(m.f.RunUntil([&] { return m.popups->IsOpenedPopup(PopupId(GAME_UI_ID::UI_REFUND_ITEM)); }, 120));
}

}  // namespace
}  // namespace server_test
