/*
 * Deals the skill cards of an opening and handles the pick or a re-deal. SetInfo has to come
 * first: it stores the run's pointers and resets the opening. OnNextSkillLevelUp then builds an
 * offer through MakeSkillLevelUpList, and ShowSkillItems reveals it card by card. Candidates are
 * gathered in working lists and reach m_listUsableSkillLevel only at the end of a deal, because
 * the previous offer filters the next one. A pick sets m_bPicked, which also shuts out shuffles,
 * and a shuffle reply is matched to its opening by m_nOpening before OnShuffleSuccess runs.
 */
#include "Script/Game/UI/UIGameSkillSelect.h"

#include <algorithm>
#include <array>

#include "Script/Common/Ads.h"
#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIMessageBoxGame.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Info/GamePlayInfo.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/UI/UIGameSkillSelectItem.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/TamrelFunction.h"
#include "framework/core/TamrelMath.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/IUITools.h"
#include "platform/Random.h"
#include "platform/Template.h"
#include "platform/UIRect.h"

namespace {

// The pause after each card, the last one included: three cards hold the screen block for about
// 0.6 seconds, six for 1.2.
constexpr float kSkillItemAppearSeconds = 0.2f;

std::string Text(const std::string& key) { return TamrelDataManager::ToLocalize(key); }

// A uniformly random order drawn from the engine's seeded source, so a seed repeats an offer.
// In place, so an offer reuses its lists' room.
void SeededShuffle(UIGameSkillSelect::SkillRowList& rows) {
    for (size_t i = rows.size(); i > 1; --i) {
        // The upper bound must be exclusive: j runs from 0 to i - 1, so an element may stay where
        // it is and rows[j] stays inside the list.
        const auto j = static_cast<size_t>(eng::Random().Range(0, static_cast<int>(i)));
        std::swap(rows[i - 1], rows[j]);
    }
}

bool Contains(const UIGameSkillSelect::SkillRowList& list, const qlData::rtDataSkillPlayer* row) {
    return std::find(list.begin(), list.end(), row) != list.end();
}

}  // namespace

void UIGameSkillSelect::EnsureSkillItems() {
    // Existing cards make every later call a no-op, so SetInfo can call this at each opening.
    // Without a card template nothing is made.
    if (!m_listUISkillSelectItem.empty() || !m_objSkillSelectItem) return;
    // Room for every skill row as a candidate: an offer made in the battle grows no list.
    const tamrelData::rtDataMethod* method = QLDataManager::GetMethod();
    const tamrelData::rtDataRowMap* rows =
        method ? method->GetTable(tamrelData::rtDataEnum::TABLE::SkillPlayer) : nullptr;
    // The longest name and description a card can show, so that the cards'
    // labels hold every offer's texts in the room they have.
    size_t longestName = 0, longestDescription = 0;
    if (rows) {
        std::string text;
        for (const auto& entry : *rows) {
            const auto* row = dynamic_cast<const qlData::rtDataSkillPlayer*>(entry.second);
            if (!row) continue;
            TamrelDataManager::ToLocalize(row->m_strViewName, text);
            longestName = std::max(longestName, text.size());
            TamrelDataManager::ToLocalize(row->m_strDescription, text);
            // Sizes are in bytes of the localized text, not in characters.
            longestDescription = std::max(longestDescription, text.size());
        }
    }
    if (const size_t most = rows ? rows->size() : 0) {
        for (SkillRowList* list : {&m_listUsableSkillLevel, &m_listTempUsableSkillLevel, &m_listTempFTUEOrderSkill,
                                   &m_listDataFTUEOrderSkill, &m_listTempUsableRandomSkillLevel, &m_listRanked})
            list->reserve(most);
        m_listTempUsableSkillLevelRatio.reserve(most);
        // The weighted draw's working lists too.
        tamrel_detail::ScratchList<const qlData::rtDataSkillPlayer*>::Reserve(most);
        tamrel_detail::ScratchList<int>::Reserve(most);
    }
    // The shuffle button asks whether an advert is ready: the advert service
    // is made and reads its settings now rather than at the first offer.
    if (Ads* ads = Ads::Instance()) ads->IsRewardedAdReady(GetShuffleAdsUnitId());
    SetSkillItemCount();
    // OpenSkillLevelUpItem copies one row per card into a fixed array of kMostSkillItems, so a
    // larger count from SetSkillItemCount would overrun it.
    m_nSkillItemCount = std::min(m_nSkillItemCount, kMostSkillItems);
    eng::SceneObject* parent = m_tranSkillSelectItemParent.Get();
    // The card callbacks hold this reference instead of a bare pointer and do nothing once the
    // popup is gone.
    eng::Ref<UIGameSkillSelect> self(this);
    for (int32_t i = 0; i < m_nSkillItemCount; ++i) {
        eng::SceneObject* object =
            TamrelFunction::CreateObject(m_objSkillSelectItem.get(), parent ? parent->transform() : transform());
        auto* item = object ? object->GetComponent<UIGameSkillSelectItem>() : nullptr;
        if (!item) continue;
        item->SetEvent([self](UIGameSkillSelectItem* card) {
            if (UIGameSkillSelect* popup = self.Get()) popup->OnClickSkillSelectItem(card);
        });
        item->ReserveTexts(longestName, longestDescription);
        IUITools::SetActive(item, false);
        m_listUISkillSelectItem.push_back(item);
    }
    IUITools::SetActive(std::array{m_objShuffleFree, m_objShuffleAds, m_objShuffleRuby, m_objShuffleRubyDisable},
                        false);
}

// Keeps pointers, not copies: the player, the record and the usable list must outlive the opening.
// It builds no offer and leaves the previous one in m_listUsableSkillLevel, where
// FindPreUsableSkillLevel still reads it.
void UIGameSkillSelect::SetInfo(GameModeType mode, int32_t zoneIndex, UnitPlayer* player, GamePlayInfo* record,
                                const SkillRowList* usableSkills) {
    EnsureSkillItems();
    // A shuffle reply still on its way from the last opening carries the old number and so deals
    // nothing into this one.
    ++m_nOpening;
    m_UnitPlayer = player;
    m_GamePlayInfo = record;
    m_eGameModeType = mode;
    m_nZoneIndex = zoneIndex;
    m_dataSkillPlayerSelect = nullptr;
    m_listUsableSkillInStage = usableSkills;
    m_nShuffleCount = 0;
    m_bPicked = false;
    m_bShuffleStateLost = false;
    // Points at the player's own list, so GetNextSkillLevel sees levels gained after this call.
    m_listMyHaveSkill = player ? &player->GetSkillList() : nullptr;
    IUITools::SetActive(m_objShuffle, false);
    IUITools::SetActive(std::array{m_objShuffleFree, m_objShuffleAds, m_objShuffleRuby, m_objShuffleRubyDisable},
                        false);
    // Has to follow the reset of m_bShuffleStateLost, since that flag keeps every shuffle button
    // hidden.
    UpdateShuffleButton();
    InactiveUISkillItem();
    PlayerGameInfo* model = PlayerGameInfo::Instance();
    const bool adFree = model && model->IsMembershipAdFree();
    for (const auto& icon : m_arrAdsIcon) IUITools::SetSprite(icon, adFree ? "icon_ad_stop" : "icon_ad");
}

// Only builds the offer; OnSkillSelectOpen shows it. The pick flag is not cleared here but in
// SetInfo, so another pick needs a new set-up.
bool UIGameSkillSelect::OnNextSkillLevelUp() {
    UpdateShuffleButton();
    if (MakeSkillLevelUpList()) return true;
    Close();
    return false;
}

const qlData::rtDataSkillPlayer* UIGameSkillSelect::GetNextSkillLevel(const qlData::rtDataSkillPlayer* row) const {
    if (!row) return nullptr;
    if (m_listMyHaveSkill) {
        for (const auto& skill : *m_listMyHaveSkill) {
            if (!skill || skill->GetSkillGroupId() != row->m_nGroupId) continue;
            // The owned level decides, not the level of the row passed in: a level 1 row of a
            // group owned at level 2 asks for level 3. A null result drops the group from the
            // offer.
            return QLDataManager::GetDataSkillPlayerLevel(row->m_nGroupId, skill->GetSkillLevel() + 1);
        }
    }
    return row;
}

// Relies on m_listUsableSkillLevel still holding the previous offer while the new one is gathered.
// Only a strictly higher level blocks: after a card of level 3, a level 3 candidate of that group
// may return but a level 2 one may not. The row must not be null.
bool UIGameSkillSelect::FindPreUsableSkillLevel(const qlData::rtDataSkillPlayer* row) const {
    return std::any_of(m_listUsableSkillLevel.begin(), m_listUsableSkillLevel.end(), [row](const auto* shown) {
        return shown && shown->m_nGroupId == row->m_nGroupId && shown->m_nLevel > row->m_nLevel;
    });
}

// Fills the candidates and, only for a weighted stage, their weights. The two lists are parallel:
// entry i of one belongs to entry i of the other.
void UIGameSkillSelect::CollectUsableSkillLevel() {
    if (!m_listUsableSkillInStage) return;
    const bool weighted = m_GamePlayInfo && m_GamePlayInfo->IsUseFTUESkillGroup();
    for (const auto* usable : *m_listUsableSkillInStage) {
        const auto* candidate = GetNextSkillLevel(usable);
        if (!candidate || FindPreUsableSkillLevel(candidate)) continue;
        if (weighted) {
            const auto* group = m_GamePlayInfo->GetDataStageSkillGroup(candidate->m_nGroupId);
            // A candidate without a group row still gets an entry, 0, or the later weights would
            // slide onto the wrong skills. Negative ratios are raised to 0.
            m_listTempUsableSkillLevelRatio.push_back(group ? std::max(0, group->m_nRatio) : 0);
        }
        m_listTempUsableSkillLevel.push_back(candidate);
    }
}

// Works on the lists CollectUsableSkillLevel has just filled, moving first-time-user skills out of
// the random draw. Applies only when the stage played is the one the player's progress stands at,
// up to stage 3: with progress at stage 3, a replay of stage 2 leaves the list empty.
void UIGameSkillSelect::GetFTUEOrderSkill() {
    m_listTempFTUEOrderSkill.clear();
    PlayerGameInfo* model = PlayerGameInfo::Instance();
    const GDUserGameStageInfo* progress = model ? model->GetUserGameStageInfo() : nullptr;
    const qlData::rtDataStage* stage = progress ? progress->GetDataStage() : nullptr;
    if (!stage || stage->m_nStageNum > 3 || !m_GamePlayInfo || stage->m_nStageNum != m_GamePlayInfo->GetStageNumber())
        return;
    SkillRowList& ranked = m_listRanked;
    ranked.clear();
    if (m_listUsableSkillInStage) {
        for (const auto* usable : *m_listUsableSkillInStage) {
            if (!usable || usable->m_nFTUEOrder == 0) continue;
            // The test for 0 reads the stage's listed row, while the sort and the lowest order
            // below read the row of the level on offer.
            const auto* candidate = GetNextSkillLevel(usable);
            if (candidate && !FindPreUsableSkillLevel(candidate)) ranked.push_back(candidate);
        }
    }
    if (ranked.empty()) return;
    // By order, ties kept as listed: a stable insertion sort (the list is a
    // few rows; the library's stable sort takes a buffer at every call).
    for (size_t i = 1; i < ranked.size(); ++i)
        for (size_t j = i; j > 0 && ranked[j]->m_nFTUEOrder < ranked[j - 1]->m_nFTUEOrder; --j)
            std::swap(ranked[j], ranked[j - 1]);
    // Every first-time-user candidate leaves the draw, whatever its rank; its weight goes with it.
    for (size_t i = m_listTempUsableSkillLevel.size(); i-- > 0;) {
        // The walk runs from the end, so an erase moves only entries already visited.
        const int32_t index = m_listTempUsableSkillLevel[i]->Index;
        if (std::none_of(ranked.begin(), ranked.end(), [index](const auto* r) { return r->Index == index; })) continue;
        m_listTempUsableSkillLevel.erase(m_listTempUsableSkillLevel.begin() + static_cast<std::ptrdiff_t>(i));
        // The weight list is empty when the draw is unweighted.
        if (i < m_listTempUsableSkillLevelRatio.size())
            m_listTempUsableSkillLevelRatio.erase(m_listTempUsableSkillLevelRatio.begin() +
                                                  static_cast<std::ptrdiff_t>(i));
    }
    // The sort put the smallest order first. Only rows sharing it are kept: of orders 1, 1 and 2,
    // the two rows with 1 stay, and the third is in neither this list nor the draw.
    const int32_t lowest = ranked.front()->m_nFTUEOrder;
    for (const auto* r : ranked)
        if (r->m_nFTUEOrder == lowest) m_listTempFTUEOrderSkill.push_back(r);
    // Shuffled before the cut below, so that chance decides which of the tied rows survive.
    if (m_listTempFTUEOrderSkill.size() > 1) SeededShuffle(m_listTempFTUEOrderSkill);
    const int32_t most = std::min<int32_t>(static_cast<int32_t>(m_listTempFTUEOrderSkill.size()), 2);
    // Keeps one or two rows. With three tied rows most is 2 and the range 1 to 3, upper bound
    // excluded, gives 1 or 2; a single row gives 1.
    const int32_t keep = eng::Random().Range(1, most + 1);
    m_listTempFTUEOrderSkill.resize(static_cast<size_t>(keep));
}

// Builds the offer in the working lists and replaces the shown one at the end, so a false return
// leaves it as it was. The current selection is cleared in either case.
bool UIGameSkillSelect::MakeSkillLevelUpList() {
    m_listTempUsableSkillLevel.clear();
    m_listTempUsableSkillLevelRatio.clear();
    m_listTempUsableRandomSkillLevel.clear();
    m_dataSkillPlayerSelect = nullptr;
    CollectUsableSkillLevel();
    // Tested before GetFTUEOrderSkill, which may empty this list: an offer of first-time-user
    // skills alone still counts as made.
    if (m_listTempUsableSkillLevel.empty()) return false;
    int32_t count = m_nSkillItemCount;
    GetFTUEOrderSkill();
    const auto ftue = static_cast<int32_t>(m_listTempFTUEOrderSkill.size());
    if (ftue >= 1 && ftue <= count) count -= ftue;
    // Never draws more than there are candidates. With three cards, two first-time-user skills and
    // five candidates left, one is drawn; with none left, the draw is skipped.
    count = std::min(count, static_cast<int32_t>(m_listTempUsableSkillLevel.size()));
    if (count > 0) {
        // Must be the same condition as in CollectUsableSkillLevel, because the weights exist only
        // when it held there.
        if (m_GamePlayInfo && m_GamePlayInfo->IsUseFTUESkillGroup())
            TamrelFunction::RandomList(count, m_listTempUsableSkillLevel,
                                       std::as_const(m_listTempUsableSkillLevelRatio),
                                       m_listTempUsableRandomSkillLevel);
        else
            TamrelFunction::RandomList(count, m_listTempUsableSkillLevel, m_listTempUsableRandomSkillLevel);
    }
    m_listDataFTUEOrderSkill = m_listTempFTUEOrderSkill;
    m_listUsableSkillLevel = m_listTempUsableRandomSkillLevel;
    // Only the drawn rows are shuffled. The first-time-user rows go in front afterwards, so they
    // take the first cards.
    SeededShuffle(m_listUsableSkillLevel);
    m_listUsableSkillLevel.insert(m_listUsableSkillLevel.begin(), m_listDataFTUEOrderSkill.begin(),
                                  m_listDataFTUEOrderSkill.end());
    return true;
}

// Compares row pointers, so it holds for rows taken from the offer itself, not for another level
// of the same group.
bool UIGameSkillSelect::IsRecommend(const qlData::rtDataSkillPlayer* row) const {
    return Contains(m_listDataFTUEOrderSkill, row);
}

std::pair<float, float> UIGameSkillSelect::GetSkillItemPosition(int32_t index, int32_t count, int32_t width,
                                                                int32_t height) {
    // The last row uses the same columns as a full one and is not centred by itself: of five
    // cards, index 4 lands in column 1 of row 1, one card height down.
    const int32_t perRow = std::min(count, 3);
    const int32_t row = index / 3;
    return {TamrelMath::GetPosForCenterSort(perRow, index % 3, static_cast<float>(width)),
            -static_cast<float>(row * height)};
}

void UIGameSkillSelect::OnSkillSelectOpen() { ShowSkillItems(m_listUsableSkillLevel); }

void UIGameSkillSelect::ShowSkillItems(const SkillRowList& offer) {
    // OnSkillSelectOpen passes this very member; assigning a vector to itself leaves it unchanged.
    m_listUsableSkillLevel = offer;
    StartRoutine(OpenSkillLevelUpItem());
}

eng::Routine UIGameSkillSelect::OpenSkillLevelUpItem() {
    ShowScreenBlock();
    // The offer as it was when the cards began to appear, in the routine's
    // own frame (no list taken from the heap at every opening).
    std::array<const qlData::rtDataSkillPlayer*, kMostSkillItems> offer{};
    const auto offered = static_cast<int32_t>(m_listUsableSkillLevel.size());
    // An offer may hold more rows than there are cards. The surplus is not shown, though the
    // positions are still worked out from the full offer size.
    const auto count = static_cast<int32_t>(std::min(m_listUsableSkillLevel.size(), m_listUISkillSelectItem.size()));
    std::copy_n(m_listUsableSkillLevel.begin(), count, offer.begin());
    for (int32_t i = 0; i < count; ++i) {
        UIGameSkillSelectItem* item = m_listUISkillSelectItem[static_cast<size_t>(i)];
        item->SetInfo(offer[static_cast<size_t>(i)]);
        item->OnRecommend(IsRecommend(offer[static_cast<size_t>(i)]));
        auto [x, y] = GetSkillItemPosition(i, offered, m_nItemWidth, m_nItemHeight);
        eng::UIRect::Of(item->sceneObject())->SetAnchoredPosition({x, y});
        IUITools::SetActive(item, true);
        item->OnOpenEffect();
        if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlayOneShot("sfx_skillAppear");
        co_await eng::WaitSeconds(kSkillItemAppearSeconds);
    }
    HideScreenBlock();
}

void UIGameSkillSelect::InactiveUISkillItem() {
    for (UIGameSkillSelectItem* item : m_listUISkillSelectItem) {
        item->SetInfo(nullptr);
        item->OnRecommend(false);
        item->OnSelected(false);
        IUITools::SetActive(item, false);
    }
}

// A refused card leaves the earlier selection untouched. Once set, the flag also makes CanShuffle
// false and turns away shuffle replies that arrive late.
bool UIGameSkillSelect::TakePick(UIGameSkillSelectItem* item) {
    if (!item || !item->GetDataPlayerSkill() || m_bPicked || IsClosing()) return false;
    m_bPicked = true;
    m_dataSkillPlayerSelect = item->GetDataPlayerSkill();
    return true;
}

// Reports the pick and nothing more; the popup is not closed from here.
void UIGameSkillSelect::OnClickSkillSelectItem(UIGameSkillSelectItem* item) {
    if (!TakePick(item)) return;
    if (EventPlayerSkillLevelUp) EventPlayerSkillLevelUp(m_dataSkillPlayerSelect);
}

eng::Routine UIGameSkillSelect::coCloseSkillLevelUpItem() {
    // References, because a card may be destroyed while the routine waits between frames; a card
    // that is gone counts as finished. With no visible card the popup closes at once.
    std::vector<eng::Ref<UIGameSkillSelectItem>> shown;
    for (UIGameSkillSelectItem* item : m_listUISkillSelectItem) {
        if (!item->sceneObject()->activeInHierarchy()) continue;
        item->OnCloseEffect();
        shown.emplace_back(item);
    }
    while (std::any_of(shown.begin(), shown.end(), [](const auto& item) { return item && item->IsAniPlaying(); }))
        co_await eng::NextFrame{};
    Close();
}

int32_t UIGameSkillSelect::GetShuffleRubyPrice(int32_t payCount) const {
    const std::vector<int32_t>& prices = GetShuffleRubyCount();
    if (prices.empty()) return 0;
    const auto last = static_cast<int32_t>(prices.size()) - 1;
    // With three prices, pay count 5 gives the third and a negative count the first.
    return prices[static_cast<size_t>(std::clamp(payCount, 0, last))];
}

// Shows at most one choice, in the order free, ad, ruby; all are hidden first so that an early
// return leaves none behind.
void UIGameSkillSelect::UpdateShuffleButton() {
    IUITools::SetActive(std::array{m_objShuffleFree, m_objShuffleAds, m_objShuffleRuby, m_objShuffleRubyDisable},
                        false);
    auto [state, payCount] = GetShuffleState();
    if (m_bShuffleStateLost || state == -1 || payCount == -1) return;
    // Bit 0 of the state rules out the free shuffle, bit 1 or 2 the ad. State 1 therefore moves on
    // to the ad, and state 3 goes straight to rubies.
    if (IsUsableShuffleFree() && (state & (1 << 0)) == 0) {
        IUITools::SetActive(m_objShuffleFree, true);
        return;
    }
    Ads* ads = Ads::Instance();
    if (m_objShuffleAds && IsUsableShuffleAds() && ads && ads->IsRewardedAdReady(GetShuffleAdsUnitId()) &&
        (state & ((1 << 1) | (1 << 2))) == 0) {
        IUITools::SetActive(m_objShuffleAds, true);
        return;
    }
    const std::string price = std::to_string(GetShuffleRubyPrice(payCount));
    for (const auto& label : m_arrTextRubyCount) IUITools::SetLabelText(label, price);
    UpdateShuffleRubyButton(payCount);
}

void UIGameSkillSelect::UpdateShuffleRubyButton(int32_t payCount) {
    if (!m_objShuffleRubyDisable) {
        IUITools::SetActive(m_objShuffleRuby, true);
        return;
    }
    const std::vector<int32_t>& prices = GetShuffleRubyCount();
    PlayerGameInfo* model = PlayerGameInfo::Instance();
    const int64_t rubies = model ? model->GetItemCurrencyCount(tamrelData::CommDefine::CurrencyType::CT_Ruby) : 0;
    // Unlike the label's price, this does not fall back to the last entry: with three prices, pay
    // count 3 still shows the third price but is not payable, however many rubies there are.
    const bool payable = payCount >= 0 && static_cast<size_t>(payCount) < prices.size() &&
                         rubies >= prices[static_cast<size_t>(payCount)];
    IUITools::SetActive(m_objShuffleRuby, payable);
    IUITools::SetActive(m_objShuffleRubyDisable, !payable);
}

bool UIGameSkillSelect::RubyShort() const {
    PlayerGameInfo* model = PlayerGameInfo::Instance();
    const int64_t rubies = model ? model->GetItemCurrencyCount(tamrelData::CommDefine::CurrencyType::CT_Ruby) : 0;
    // Uses the same clamped price as the label. Without a player model the rubies count as 0,
    // which is short unless the price is 0 too.
    if (rubies >= GetShuffleRubyPrice(GetShuffleState().second)) return false;
    GamePopupManager::OnToastMessage(Text("$strKey_NetworkError_Msg_ECT_WEB_ITEM_NOT_ENOUGH"),
                                     ToastMessageType::TMT_Center);
    return true;
}

void UIGameSkillSelect::ShowAdsNotReady() const {
    GamePopupManager::OnMessageBox(Text("$strKey_UI_NOTICE"), Text("$strKey_Message_ADS_Preparation"), "", {},
                                   MessageBoxType::MBT_Normal);
}

void UIGameSkillSelect::ShowShuffleAds(IngamePayItemType pay) {
    if (m_bShowAds || GetShuffleAdsUnitId().empty()) return;
    PlayerGameInfo* model = PlayerGameInfo::Instance();
    if (model && model->IsMembershipAdFree()) {
        StartShuffle(pay);
        return;
    }
    Ads* ads = Ads::Instance();
    eng::Ref<UIGameSkillSelect> self(this);
    // The flag set below blocks a second ad while one runs. The callback clears it with or without
    // a reward, so an ad that earned nothing can be tried again.
    const bool started = ads && ads->OnShowRewardedAd(GetShuffleAdsUnitId(), [self, pay](bool rewarded) {
        UIGameSkillSelect* popup = self.Get();
        if (!popup) return;
        popup->m_bShowAds = false;
        if (rewarded) popup->StartShuffle(pay);
    });
    if (started)
        m_bShowAds = true;
    else
        ShowAdsNotReady();
}

void UIGameSkillSelect::StartShuffle(IngamePayItemType pay) {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client || !CanShuffle()) return;
    eng::Ref<UIGameSkillSelect> self(this);
    // Copied into the callback, since m_nOpening may have moved on by the time the reply arrives.
    const uint32_t opening = m_nOpening;
    const bool sent = client->sendGameShuffle(
        GetShuffleUseContent(), pay,
        [self, opening, pay](const JsonPtr& reply) {
            UIGameSkillSelect* popup = self.Get();
            if (!popup) return;
            // Comes before the test below, so a reply that deals nothing still updates the
            // player's data, and the buttons are refreshed after it.
            if (PlayerGameInfo* model = PlayerGameInfo::Instance()) model->UpdateGameInfo(reply);
            // A reply for an earlier opening, or one that came after the pick, deals nothing.
            if (popup->m_nOpening != opening || popup->m_bPicked || !popup->IsOpened() || popup->IsClosing()) {
                popup->UpdateShuffleButton();
                return;
            }
            popup->OnShuffleSuccess(pay, reply);
        },
        {}, [] { GamePopupManager::HideLoading(); });
    if (sent) GamePopupManager::ShowLoading(false);
}

// Both fields must be integers other than -1, the value UpdateShuffleButton reads as no shuffle.
// State 1 with pay count 0 passes; a missing field or a number sent as text does not.
bool UIGameSkillSelect::ReplyCarriesShuffleState(const JsonPtr& reply, const char* record) const {
    if (!reply || !reply->is_object()) return false;
    auto it = reply->find(record);
    if (it == reply->end() || !it->is_object()) return false;
    auto state = it->find("shuffleState"), pay = it->find("shufflePayCount");
    return state != it->end() && pay != it->end() && state->is_number_integer() && pay->is_number_integer() &&
           *state != -1 && *pay != -1;
}
