// The Equip tab in the real lobby scene against the local server: wearing an
// item over a taken slot sends the old tile flying before the refresh, the
// totals count up with a change label on the tab and jump while it is hidden,
// and the level-down popup opens the refund popup only after its own reply.

#include <gtest/gtest.h>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Equip/UIEquip.h"
#include "Script/Equip/UIEquipItemInfo.h"
#include "Script/Equip/UIEquipLevelDown.h"
#include "Script/Equip/UIEquipLists.h"
#include "Script/Equip/UIEquipStatus.h"
#include "Script/Equip/UIMyEquipInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/UILobbyManager.h"
#include "Script/Lobby/UIUnderMenu.h"
#include "TitleTestSupport.h"
#include "framework/ui/UICountAnimation.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace server_test {
namespace {

using tamrelData::CommDefine::EquipType;
using tamrelData::CommDefine::ItemType;
using tamrelData::CommDefine::UnlockContentsType;

// The starter set plus a spare elite weapon at level 3 and weapon chips.
void SpareWeapon(Json& config) {
    config["starterItems"].push_back({{"idx", 101004}, {"count", 1}, {"level", 3}});
    config["starterItems"].push_back({{"idx", 2001}, {"count", 10}});
}

struct EquipFixture {
    EquipFixture() : f(SpareWeapon) {
        RegisterGamePopupTemplates(f.t->engine().resources());
        f.server->SignInAndLogin("title-device-1");
        f.StartTitle();
        EXPECT_TRUE(f.RunUntil([&] { return f.t->engine().ActiveSceneName() == "Lobby"; }, 4000));
        PlayerGameInfo::Instance()->UpdateGameInfo(
            std::make_shared<Json>(Json{{"userBM", {{"bmOpen", 12}, {"bmUse", 0}}}}));
        EXPECT_TRUE(f.FinishArrival());
        f.t->Step(2);
        manager = f.t->engine().FindObjectOfType<UILobbyManager>();
        popups = GamePopupManager::Instance();
        player = PlayerGameInfo::Instance();
        player->UpdateGameInfo(std::make_shared<Json>(
            Json{{"user", {{"unlockContents", int64_t{1} << static_cast<int>(UnlockContentsType::UCT_Equip)}}}}));
        popups->AllCloseOpenPopup();
        Frames(30);
        equip = manager->m_UIEquip.Get();
    }
    void Frames(int n) {
        f.RunUntil([] { return false; }, n);
    }
    void ShowTab(UnderMenuType tab) {
        manager->m_UIUnderMenu->OnChangeMenu(tab);
        Frames(5);
    }
    std::shared_ptr<ItemEquipInfo> Spare() const {
        for (const auto& item : player->GetItemEquipInfoList())
            if (item && item->GetItemIndex() == 101004) return item;
        return nullptr;
    }

    TitleFixture f;
    UILobbyManager* manager = nullptr;
    GamePopupManager* popups = nullptr;
    PlayerGameInfo* player = nullptr;
    UIEquip* equip = nullptr;
};

TEST(LobbyEquip, WearingOverATakenSlotFliesTheOldTileThenRefreshesWithTheTotalsChange) {
    EquipFixture l;
    ASSERT_TRUE(l.equip);
    l.ShowTab(UnderMenuType::UMT_Equip);
    ASSERT_TRUE(l.equip->GetActive());
    UIMyEquipInfo* mine = l.equip->m_UIMyEquipInfo.Get();
    UIMyEquipInfoItem* tile = mine->GetTile(EquipType::ET_Weapon);
    ASSERT_TRUE(tile && tile->GetItemEquipInfo());
    EXPECT_EQ(tile->GetItemEquipInfo()->GetItemIndex(), 101001);
    const double attackBefore = mine->m_UITotalAtkCount->m_UITotalCount->GetTargetCount();
    // The spare is in the equipment grid's first slot.
    ASSERT_TRUE(l.equip->GetUIEquipItemForTutorial());
    EXPECT_EQ(l.equip->GetUIEquipItemForTutorial()->m_ItemInfo->GetItemIndex(), 101004);

    l.equip->OnEquipItem(l.Spare());
    ASSERT_TRUE(l.f.RunUntil([&] { return mine->m_bLeaving; }, 600));
    // Flying: out of its slot, moving down and fading.
    l.Frames(6);
    EXPECT_LT(tile->m_rectTran->anchoredPosition().y, 0.0f);
    EXPECT_LT(tile->m_canvasGroup->alpha(), 1.0f);
    ASSERT_TRUE(l.f.RunUntil([&] { return !mine->m_bLeaving; }, 120));
    l.Frames(2);
    UIMyEquipInfoItem* now = mine->GetTile(EquipType::ET_Weapon);
    ASSERT_TRUE(now && now->GetItemEquipInfo());
    EXPECT_EQ(now->GetItemEquipInfo()->GetItemIndex(), 101004);
    EXPECT_FLOAT_EQ(now->m_canvasGroup->alpha(), 1.0f);
    // The elite weapon hits harder: the change label says so in blue.
    const double attackAfter = mine->m_UITotalAtkCount->m_UITotalCount->GetTargetCount();
    ASSERT_GT(attackAfter, attackBefore);
    eng::TextLabel* change = mine->m_UITotalAtkCount->m_textChangeCount.Get();
    EXPECT_EQ(change->text(), UIEquipStatus::ChangeText(static_cast<int64_t>(attackAfter - attackBefore)));
    EXPECT_EQ(change->text().front(), '(');
    EXPECT_EQ(change->text()[1], '+');

    // Taken off while the tab is hidden: the totals jump, no counting.
    l.ShowTab(UnderMenuType::UMT_Lobby);
    ASSERT_FALSE(l.equip->GetActive());
    mine->OnUnEquipItem(l.Spare());
    ASSERT_TRUE(l.f.RunUntil([&] { return !l.player->GetItemEquipedInfo(EquipType::ET_Weapon); }, 600))
        << testing::PrintToString(l.f.GamePaths());
    ASSERT_TRUE(l.f.RunUntil([&] { return !mine->m_bLeaving; }, 120));
    l.Frames(2);
    UICountAnimation* count = mine->m_UITotalAtkCount->m_UITotalCount.Get();
    EXPECT_LT(count->GetTargetCount(), attackAfter);
    EXPECT_EQ(count->GetCurCount(), count->GetTargetCount());
}

TEST(LobbyEquip, TheRefundPopupFollowsOnlyAReplyOfThisOpening) {
    EquipFixture l;
    l.ShowTab(UnderMenuType::UMT_Equip);
    const auto spare = l.Spare();
    ASSERT_TRUE(spare);
    auto* info = dynamic_cast<UIEquipItemInfo*>(l.popups->OpenPopup(PopupId(GAME_UI_ID::UI_EQUIP_ITEM_INFO)));
    ASSERT_TRUE(info);
    info->SetEvent([&] { l.manager->UpdateUI(); }, [](std::shared_ptr<ItemEquipInfo>) {}, nullptr);
    info->SetInfo(spare);
    l.Frames(20);
    // Level 3 with an equip action: level up, max level up, level down and equip show.
    EXPECT_TRUE(info->m_btnEquipLevelDown->sceneObject()->activeSelf());
    EXPECT_TRUE(info->m_btnEquip->sceneObject()->activeSelf());
    EXPECT_FALSE(info->m_btnUnequip->sceneObject()->activeSelf());

    info->OnClickLevelDown();
    l.Frames(20);
    auto* down = dynamic_cast<UIEquipLevelDown*>(l.popups->GetPopup(PopupId(GAME_UI_ID::UI_EQUIP_LEVEL_DOWN)));
    ASSERT_TRUE(down);
    // Closed before any request: no refund popup.
    down->Close();
    l.Frames(30);
    EXPECT_FALSE(l.popups->IsOpenedPopup(PopupId(GAME_UI_ID::UI_EQUIP_LEVEL_DOWN)));
    EXPECT_FALSE(l.popups->IsOpenedPopup(PopupId(GAME_UI_ID::UI_REFUND_ITEM)));

    info->OnClickLevelDown();
    l.Frames(20);
    down = dynamic_cast<UIEquipLevelDown*>(l.popups->GetPopup(PopupId(GAME_UI_ID::UI_EQUIP_LEVEL_DOWN)));
    ASSERT_TRUE(down);
    // Level 3 comes back as the item, the gold and the chips of two levels, 150 apart around the centre;
    // an elite has no downgrade rule, so that tab shows only its not-possible state.
    std::vector<float> xs;
    for (const auto& tile : down->m_arrUIEquipLevelDownWindow[0]->m_listUIItem)
        if (tile && tile->sceneObject()->activeSelf())
            xs.push_back(eng::UIRect::Of(tile->sceneObject())->anchoredPosition().x);
    EXPECT_EQ(xs, (std::vector<float>{-150, 0, 150}));
    UIEquipLevelDownWindowBase* downgrade = down->m_arrUIEquipLevelDownWindow[1].Get();
    EXPECT_FALSE(downgrade->m_objActiveBtn->activeSelf());
    EXPECT_TRUE(downgrade->m_textDisable->sceneObject()->activeSelf());
    down->OnClickLevelDown();
    ASSERT_TRUE(l.f.RunUntil([&] { return l.popups->IsOpenedPopup(PopupId(GAME_UI_ID::UI_REFUND_ITEM)); }, 900));
    EXPECT_FALSE(l.popups->IsOpenedPopup(PopupId(GAME_UI_ID::UI_EQUIP_ITEM_INFO)));
    EXPECT_FALSE(l.popups->IsOpenedPopup(PopupId(GAME_UI_ID::UI_EQUIP_LEVEL_DOWN)));
    EXPECT_EQ(l.Spare()->GetItemLevel(), 1);
}

}  // namespace
}  // namespace server_test
