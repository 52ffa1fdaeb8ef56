/*
 * Fills the portrait grid from the item table and marks each entry as owned, equipped or selected.
 * SetInfo can be called again at any time: it reuses the entries made earlier, makes new ones only
 * when the table needs more, and hides the rest. Taps travel from an entry through this list to
 * the callback that the popup has set.
 */
#include "Script/Lobby/Profile/UIProfileList.h"

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Info/ItemInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/TamrelFunction.h"
#include "platform/Engine.h"
#include "platform/UIRect.h"

namespace {
constexpr float kCellWidth = 120;
constexpr int kColumns = 5;
constexpr float kCellHeight = 150;
}  // namespace

void UIProfileList::SetInfo(int32_t selected) {
    m_nCurSelected = selected;
    const auto* method = QLDataManager::GetMethod();
    const auto* table = method ? method->GetTable(tamrelData::rtDataEnum::TABLE::ItemCharacter) : nullptr;
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    // Counts the entries filled, not the rows read, so a row that is no portrait leaves no gap in
    // the grid.
    size_t at = 0;
    eng::Ref<UIProfileList> self(this);
    if (table)
        for (const auto& [index, row] : *table) {
            const auto* data = dynamic_cast<const qlData::rtDataItemCharacter*>(row);
            if (!data) continue;
            if (at >= m_arrItem.size()) {
                GameResourceManager* resources = GameResourceManager::Instance();
                const eng::Template* made = resources ? resources->GetUIPrefab("UI_ProfileListItem") : nullptr;
                eng::SceneObject* o = made ? TamrelFunction::CreateObject(made, m_tranGrid.Get()) : nullptr;
                UIProfileListItem* item = o ? o->GetComponent<UIProfileListItem>() : nullptr;
                // When an entry cannot be made the filling stops; the entries before it stay
                // usable, and m_arrItem[at] below is never read past the end.
                if (!item) break;
                const int column = static_cast<int>(at) % kColumns, line = static_cast<int>(at) / kColumns;
                eng::UIRect::Of(o)->SetAnchoredPosition(
                    {(static_cast<float>(column) - (kColumns - 1) / 2.0f) * kCellWidth,
                     -static_cast<float>(line) * kCellHeight});
                // The list's own callback is looked up at the time of the tap, so the popup may
                // set it before or after the entries are made.
                item->EventClickProfile = [self](int32_t idx) {
                    if (UIProfileList* list = self.Get())
                        if (list->EventClickProfile) list->EventClickProfile(idx);
                };
                m_arrItem.emplace_back(item);
            }
            bool owned = false, equiped = false;
            if (player)
                for (const auto& info : player->GetItemCharacterInfoList())
                    if (info && info->GetItemIndex() == data->Index) {
                        owned = true;
                        equiped = info->IsEquiped();
                    }
            if (UIProfileListItem* item = m_arrItem[at].Get()) {
                item->sceneObject()->SetActive(true);
                item->SetInfo(data, owned, equiped, data->Index == selected);
            }
            ++at;
        }
    // Entries left over from a longer earlier fill are hidden and kept for reuse.
    for (; at < m_arrItem.size(); ++at)
        if (UIProfileListItem* item = m_arrItem[at].Get()) item->sceneObject()->SetActive(false);
}

void UIProfileList::OnLanguageChange() {
    // Only the texts change here; ownership and selection stay as the last SetInfo left them.
    for (auto& ref : m_arrItem)
        if (UIProfileListItem* item = ref.Get()) item->SetLocalize();
}

UIProfileListItem* UIProfileList::Find(int32_t itemIndex) const {
    // Entries whose object is gone or that have no data yet are passed over.
    for (const auto& ref : m_arrItem)
        if (UIProfileListItem* item = ref.Get(); item && item->m_data && item->m_data->Index == itemIndex) return item;
    return nullptr;
}
