#pragma once
// The skill offer shared by every skill popup of a run: it builds the offer
// from the skills the stage allows and the ones the player owns (the
// first-time-user skills first on the first stages, the rest drawn at random,
// weighted by the stage's skill groups when it has them), lays the cards out,
// reports the pick, closes with the cards' animation, and re-deals the offer
// for a free, ad or ruby shuffle. A popup of each id is built once per battle
// scene and reset by SetInfo for every opening.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "framework/core/iWebNetworkGame.h"
#include "framework/ui/UIPopup.h"
#include "platform/Routine.h"

namespace eng {
class Template;
}
namespace qlData {
class rtDataSkill;
class rtDataSkillPlayer;
}  // namespace qlData
class GamePlayInfo;
class Skill;
class UIGameSkillSelectItem;
class UnitPlayer;

class UIGameSkillSelect : public UIPopup {
public:
    using GameModeType = tamrelData::CommDefine::GameModeType;
    using IngamePayItemType = tamrelData::CommDefine::IngamePayItemType;
    using ShuffleUseContent = tamrelData::CommDefine::ShuffleUseContent;
    using SkillRowList = std::vector<const qlData::rtDataSkillPlayer*>;
    using LevelUpEvent = std::function<void(const qlData::rtDataSkillPlayer*)>;

    // The most cards an offer shows (two rows of three).
    static constexpr int32_t kMostSkillItems = 6;

    // The card items, made once (the first set-up makes them otherwise).
    void EnsureSkillItems();

    UnitPlayer* m_UnitPlayer = nullptr;
    GamePlayInfo* m_GamePlayInfo = nullptr;
    const qlData::rtDataSkillPlayer* m_dataSkillPlayerSelect = nullptr;
    const SkillRowList* m_listUsableSkillInStage = nullptr;
    SkillRowList m_listUsableSkillLevel;
    SkillRowList m_listTempUsableSkillLevel;
    std::vector<int32_t> m_listTempUsableSkillLevelRatio;
    SkillRowList m_listTempFTUEOrderSkill;
    SkillRowList m_listDataFTUEOrderSkill;
    SkillRowList m_listTempUsableRandomSkillLevel;
    SkillRowList m_listRanked;  // GetFTUEOrderSkill's working list
    std::vector<UIGameSkillSelectItem*> m_listUISkillSelectItem;
    const std::vector<std::shared_ptr<Skill>>* m_listMyHaveSkill = nullptr;

    eng::Ref<eng::SceneObject> m_tranSkillSelectItemParent;
    std::shared_ptr<const eng::Template> m_objSkillSelectItem;
    eng::Ref<eng::SceneObject> m_objShuffle;
    eng::Ref<eng::SceneObject> m_objShuffleFree;
    eng::Ref<eng::SceneObject> m_objShuffleAds;
    eng::Ref<eng::SceneObject> m_objShuffleRuby;
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextRubyCount;
    eng::Ref<eng::SceneObject> m_objShuffleRubyDisable;
    std::vector<eng::Ref<eng::Image>> m_arrAdsIcon;

    int32_t m_nItemWidth = 230;
    int32_t m_nItemHeight = 416;
    int32_t m_nSkillItemCount = 3;
    GameModeType m_eGameModeType{};
    int32_t m_nZoneIndex = 0;
    int32_t m_nShuffleCount = 0;
    bool m_bShowAds = false;
    LevelUpEvent EventPlayerSkillLevelUp;

    virtual void SetSkillItemCount() = 0;
    virtual ShuffleUseContent GetShuffleUseContent() const = 0;
    virtual void OnClickShuffleFree() = 0;
    virtual void OnClickShuffleAds() = 0;
    virtual void OnClickShuffleAdsSkip() = 0;
    virtual void OnClickShuffleRuby() = 0;
    // (state, pay count); -1 in either: no shuffle at all.
    virtual std::pair<int32_t, int32_t> GetShuffleState() const = 0;
    virtual const std::string& GetShuffleAdsUnitId() const = 0;
    virtual const std::vector<int32_t>& GetShuffleRubyCount() const = 0;

    virtual void SetEvent(LevelUpEvent levelUp) { EventPlayerSkillLevelUp = std::move(levelUp); }
    virtual void SetInfo(GameModeType mode, int32_t zoneIndex, UnitPlayer* player, GamePlayInfo* record,
                         const SkillRowList* usableSkills);
    // Refreshes the shuffle buttons and makes an offer; closes the popup (false) when none can be made.
    virtual bool OnNextSkillLevelUp();
    // False, keeping the current offer, when there is no candidate.
    virtual bool MakeSkillLevelUpList();
    // The previous offer still shows a higher level of the row's group.
    virtual bool FindPreUsableSkillLevel(const qlData::rtDataSkillPlayer* row) const;
    virtual void OnClickSkillSelectItem(UIGameSkillSelectItem* item);
    virtual void OnSkillSelectOpen();
    virtual void InactiveUISkillItem();
    virtual void UpdateShuffleRubyButton(int32_t payCount);
    virtual bool IsUsableShuffleFree() const { return false; }
    virtual bool IsUsableShuffleAds() const { return true; }

    void UpdateShuffleButton();
    const SkillRowList& GetUsableSkillLevel() const { return m_listUsableSkillLevel; }
    const SkillRowList& GetFTUEOrderSkillDataList() const { return m_listDataFTUEOrderSkill; }
    int32_t GetShuffleCount() const { return m_nShuffleCount; }
    bool IsRecommend(const qlData::rtDataSkillPlayer* row) const;
    // The card's place: rows of three centred on the offer's width, each row one card height lower.
    static std::pair<float, float> GetSkillItemPosition(int32_t index, int32_t count, int32_t width, int32_t height);
    // The row one level above the owned level of the row's group, the row
    // itself for a group not owned, or none at the top level.
    const qlData::rtDataSkillPlayer* GetNextSkillLevel(const qlData::rtDataSkillPlayer* row) const;
    const std::vector<UIGameSkillSelectItem*>& GetSkillItems() const { return m_listUISkillSelectItem; }
    // The price the ruby button shows: the price at the pay count, the last one past the list.
    int32_t GetShuffleRubyPrice(int32_t payCount) const;

protected:
    // Sends the shuffle; the loading popup shows only when the request was
    // taken. The reply re-deals only the opening that sent it.
    void StartShuffle(IngamePayItemType pay);
    virtual void OnShuffleSuccess(IngamePayItemType pay, const JsonPtr& reply) = 0;
    // The reply's user record ("userGameStage" or "userChampionLeague") with both shuffle fields.
    bool ReplyCarriesShuffleState(const JsonPtr& reply, const char* record) const;
    // The ad shuffle: an ad-free membership shuffles at once, else a watched ad does.
    void ShowShuffleAds(IngamePayItemType pay);
    void ShowAdsNotReady() const;
    // Too few rubies for the next ruby shuffle: the toast, and true.
    bool RubyShort() const;
    void ShowSkillItems(const SkillRowList& offer);
    virtual eng::Routine OpenSkillLevelUpItem();
    eng::Routine coCloseSkillLevelUpItem();
    // A card is taken once per opening: later taps while the close runs do nothing.
    bool TakePick(UIGameSkillSelectItem* item);
    // No shuffle once a card is taken or the popup closes.
    bool CanShuffle() const { return !m_bPicked && IsOpened() && !IsClosing(); }
    bool m_bShuffleStateLost = false;
    uint32_t m_nOpening = 0;

private:
    void CollectUsableSkillLevel();
    void GetFTUEOrderSkill();
    bool m_bPicked = false;
};
