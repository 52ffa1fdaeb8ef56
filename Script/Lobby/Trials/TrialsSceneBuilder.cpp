/*
 * Builds the trials tab and its enter popup in code and wires their parts to the components that
 * run them. BuildTrialsWindow makes the scrolling list and hands it BuildRow, which the list can
 * call for each row it needs. BuildEnter is registered under a name and builds the popup on the
 * root it is given. Click handlers hold references and check them before use, because a tap may
 * come after its component is gone.
 */
#include "Script/Lobby/Trials/TrialsSceneBuilder.h"

#include <string>

#include "Script/Common/PopupParts.h"
#include "Script/Common/PopupWindow.h"
#include "Script/Common/TextSizes.h"
#include "Script/Lobby/Trials/UITrials.h"
#include "Script/Lobby/Trials/UITrialsMainStageDifficultyItem.h"
#include "Script/Lobby/Trials/UITrialsMainStageEnter.h"
#include "Script/Lobby/Trials/UITrialsMainStageList.h"
#include "Script/Lobby/Trials/UITrialsMainStageListItem.h"
#include "Script/Lobby/Trials/UITrialsMainStageListItemNext.h"
#include "Script/Lobby/Trials/UITrialsMainStageRewardItem.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using eng::Color;
using eng::SceneObject;
using eng::Vector2;
using popup_parts::Part;

// The step from row to row. The row itself is 20 lower, 230, which leaves a gap between
// neighbours.
constexpr float kRowHeight = 250;
// Shows a little over four rows at a time, 1060 / 250 = 4.24.
constexpr float kViewHeight = 1060;
constexpr int kSmallFont = 24;
constexpr size_t kConditionLines = 4;
constexpr size_t kRewardCells = 2;

// A plain coloured rectangle that takes no taps, so it can lie over a button without blocking it.
SceneObject* Box(SceneObject& parent, const std::string& name, Vector2 size, Vector2 at, Color color) {
    SceneObject* o = Part(parent, name, size, at);
    auto* image = o->AddComponent<eng::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return o;
}

// Text that takes no taps; a label meant to be tapped must turn its raycast target on again.
eng::TextLabel* Label(SceneObject& parent, const std::string& name, Vector2 size, Vector2 at, int font) {
    auto* label = Part(parent, name, size, at)->AddComponent<eng::TextLabel>();
    label->SetFontSize(font);
    label->SetRaycastTarget(false);
    return label;
}

// Makes one row with its name and three difficulty buttons, and leaves stage data and button
// states to be filled in later.
UITrialsMainStageListItem* BuildRow(SceneObject& content) {
    SceneObject* o = Part(content, "TrialsRow", {700, kRowHeight - 20}, {}, {0.5f, 1}, {0.5f, 0.5f});
    o->AddComponent<eng::Image>()->SetColor(Color(0.18f, 0.14f, 0.14f));
    auto* row = o->AddComponent<UITrialsMainStageListItem>();
    row->m_textStageName = Label(*o, "StageName", {660, 50}, {0, 75}, kSmallLabelFontSize);
    const char* names[] = {"I", "II", "III"};
    for (size_t i = 0; i < row->m_arrDiffiicultyItem.size(); ++i) {
        // The buttons stand at x -215, 0 and 215. Each is 190 wide, so 25 stays free between them.
        SceneObject* b = Part(*o, "Difficulty_" + std::to_string(i + 1), {190, 130},
                              {-215.0f + 215.0f * static_cast<float>(i), -30});
        b->AddComponent<eng::Image>()->SetColor(Color(0.55f, 0.30f, 0.20f));
        auto* item = b->AddComponent<UITrialsMainStageDifficultyItem>();
        item->m_textName = Label(*b, "Name", {180, 50}, {0, 30}, kSmallLabelFontSize);
        item->m_textName->SetText(names[i]);
        // The lock covers the whole button as a dark veil, yet taps pass through it, so a locked
        // button can still answer with a message.
        item->m_objLock = Box(*b, "Lock", {190, 130}, {}, Color(0, 0, 0, 0.6f));
        // Being a child of the lock, this text appears and disappears with it.
        row->m_arrTextLock[i] = Label(*item->m_objLock.Get(), "Text", {180, 40}, {0, -30}, kSmallFont);
        // The reward box and the claimed label share one place. A record has a single state, so
        // only one of them is due at a time.
        item->m_objReward = Box(*b, "RewardBox", {70, 50}, {0, -30}, Color(0.95f, 0.75f, 0.20f));
        row->m_arrTextClaimed[i] = Label(*b, "Claimed", {180, 40}, {0, -30}, kSmallFont);
        // The row holds the label for its text, while the button item holds the same object to
        // show or hide it.
        item->m_objClaimed = row->m_arrTextClaimed[i]->sceneObject();
        eng::Ref<UITrialsMainStageDifficultyItem> self(item);
        b->AddComponent<eng::Button>()->onClick().AddListener([self] {
            if (UITrialsMainStageDifficultyItem* d = self.Get()) d->OnClick();
        });
        row->m_arrDiffiicultyItem[i] = item;
    }
    return row;
}

// Builds the enter popup on the given root: frame, stage name, conditions, rewards and the two
// buttons.
void BuildEnter(SceneObject& root) {
    auto* popup = root.AddComponent<UITrialsMainStageEnter>();
    SceneObject& canvas = PopupWindow(root, popup, "trials_enter");
    SceneObject* frame = PopupPart(canvas, "Frame", {620, UITrialsMainStageEnter::kFrameBase});
    frame->AddComponent<eng::Image>()->SetColor(Color(0.12f, 0.14f, 0.22f));
    // The popup keeps the frame's rectangle, which starts at the height kFrameBase.
    popup->m_rectTranFrameSize = eng::UIRect::Of(frame);
    popup->m_textStageName = PopupLabel(canvas, "StageName", {0, 330});
    // Labels go into m_textLocalize as condition heading, reward heading, start caption. The list
    // carries nothing but that order, so a new label must not be put between them without changing
    // the texts to match.
    popup->m_textLocalize.emplace_back(Label(canvas, "ConditionHead", {560, 44}, {0, 260}, kSmallLabelFontSize));
    // Each condition on two lines, its name over what it does, the four lines 60 apart.
    for (size_t i = 0; i < kConditionLines; ++i)
        popup->m_listConditionItem.emplace_back(Label(canvas, "Condition_" + std::to_string(i), {560, 60},
                                                      {0, 200.0f - 60.0f * static_cast<float>(i)}, kSmallFont));
    popup->m_textLocalize.emplace_back(Label(canvas, "RewardHead", {560, 44}, {0, -60}, kSmallLabelFontSize));
    eng::Ref<UITrialsMainStageEnter> self(popup);
    // Both cells are built on the same spot and need to be placed apart before two rewards can be
    // read.
    for (size_t i = 0; i < kRewardCells; ++i) {
        eng::TextLabel* label = Label(canvas, "Reward_" + std::to_string(i), {118, 60}, {0, -120}, kSmallFont);
        // Label turned this off; the cell's button needs it on, as the label is the only graphic
        // here that can catch the tap.
        label->SetRaycastTarget(true);
        auto* cell = label->sceneObject()->AddComponent<UITrialsMainStageRewardItem>();
        cell->m_textItem = label;
        eng::Ref<UITrialsMainStageRewardItem> tapped(cell);
        label->sceneObject()->AddComponent<eng::Button>()->onClick().AddListener([tapped] {
            if (UITrialsMainStageRewardItem* c = tapped.Get()) c->OnClickItem();
        });
        popup->m_listRewardItem.emplace_back(cell);
    }
    // PopupButton hands back its caption through this pointer, so it can join the localized labels
    // after the call.
    eng::TextLabel* caption = nullptr;
    PopupButton(canvas, "Start", {120, -250}, &caption)->onClick().AddListener([self] {
        if (UITrialsMainStageEnter* p = self.Get()) p->OnGamePlayStart();
    });
    popup->m_textLocalize.emplace_back(caption);
    eng::TextLabel* close = nullptr;
    PopupButton(canvas, "Close", {-140, -250}, &close)->onClick().AddListener([self] {
        if (UITrialsMainStageEnter* p = self.Get()) p->Close();
    });
    // The caption is used without a check, so PopupButton has to have set it. An X needs no
    // translation and stays out of m_textLocalize.
    close->SetText("X");
}

}  // namespace

// Builds the tab under the parent and returns its window component. The list component sits on the
// view, while rows and the closing line belong to the scroll's content.
UITrials* BuildTrialsWindow(SceneObject& parent) {
    SceneObject* o = popup_parts::FilledWindow(parent, "Trials", Color(0.20f, 0.12f, 0.10f));
    auto* window = o->AddComponent<UITrials>();
    SceneObject* view = Part(*o, "TrialsList", {720, kViewHeight}, {0, 10});
    view->AddComponent<eng::Image>()->SetColor(Color(0, 0, 0, 0.15f));
    eng::ScrollView* scroll = popup_parts::TopHungScroll(*view, {720, kViewHeight});
    SceneObject* content = scroll->content()->sceneObject();
    auto* list = view->AddComponent<UITrialsMainStageList>();
    list->m_scrollRect = scroll;
    // The list must use the same height the rows were designed for, or they would overlap or drift
    // apart.
    list->m_fItemHeight = kRowHeight;
    list->m_makeRow = BuildRow;
    eng::TextLabel* next = Label(*content, "Next", {660, 60}, {}, kSmallLabelFontSize);
    // Both anchors are at the top middle, so the closing line's position counts from the content's
    // top edge even when the content grows.
    eng::UIRect::Of(next->sceneObject())->SetAnchorMin({0.5f, 1});
    eng::UIRect::Of(next->sceneObject())->SetAnchorMax({0.5f, 1});
    auto* closing = next->sceneObject()->AddComponent<UITrialsMainStageListItemNext>();
    closing->m_textNext = next;
    list->m_UITrialsMainStageListItemNext = closing;
    window->m_UITrialsMainStageList = list;
    return window;
}

// The builder's name must be the same in both calls, as the template finds its builder by it.
void RegisterTrialsTemplates(eng::Resources& store) {
    store.RegisterBuilder("UITrialsMainStageEnter", BuildEnter);
    store.AddTemplate("UI/Popup/UITrialsMainStageEnter", "UITrialsMainStageEnter");
}
