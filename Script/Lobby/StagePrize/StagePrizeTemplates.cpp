// Popup 148 (the lobby's top bar over a column of stage cards) and popup 149
// (three milestone boxes with their clips, the current milestone's rewards,
// the claim), laid out in the design resolution.

#include "Script/Lobby/StagePrize/StagePrizeTemplates.h"

#include "Script/Common/PopupParts.h"
#include "Script/Common/PopupWindow.h"
#include "Script/Common/SimpleItemTile.h"
#include "Script/Common/UISimpleItem.h"
#include "Script/Lobby/LobbySceneBuilder.h"
#include "Script/Lobby/StagePrize/UIStageList.h"
#include "Script/Lobby/StagePrize/UIStageListList.h"
#include "Script/Lobby/StagePrize/UIStageListListItem.h"
#include "Script/Lobby/StagePrize/UIStagePrize.h"
#include "Script/Lobby/StagePrize/UIStagePrizeBoxItem.h"
#include "Script/Lobby/UILobbyTopInfo.h"
#include "platform/Animation.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using eng::Color;
using eng::SceneObject;
using eng::Vector2;
using popup_parts::Picture;
using popup_parts::Text;

const Color kFrame{0.12f, 0.14f, 0.22f};
// Also paints the stripe of the selected stage card, so a change here shows in both places.
const Color kTitle{1, 0.85f, 0.3f};

// Builds one stage card and fills the component's references to its parts; the texts are set
// later, through UIStageListListItem::SetInfo. The card is 640 wide, the same as the list's scroll
// area.
UIStageListListItem* BuildStageRow(SceneObject& parent) {
    SceneObject* root = PopupPart(parent, "StageRow", {640, 150});
    root->AddComponent<eng::Image>()->SetColor(Color(0.18f, 0.26f, 0.42f));
    auto* row = root->AddComponent<UIStageListListItem>();
    row->m_arrImgBG.emplace_back(Picture(*root, "Thumbnail", {180, 130}, {-220, 0}, Color(0.35f, 0.5f, 0.7f)));
    row->m_arrTextStageNum.emplace_back(Text(*root, "StageNum", {380, 44}, {90, 40}));
    row->m_textStageName = Text(*root, "StageName", {380, 40}, {90, 0}, kSmallLabelFontSize);
    row->m_textRecord = Text(*root, "Record", {380, 40}, {90, -42}, kSmallLabelFontSize);
    row->m_objOpen = Picture(*root, "Open", {24, 24}, {295, 50}, Color(0.2f, 0.85f, 0.3f))->sceneObject();
    row->m_objClear = Picture(*root, "Clear", {50, 26}, {280, -50}, Color(0.95f, 0.8f, 0.1f))->sceneObject();
    // The frame of the selected stage.
    SceneObject* selected = PopupPart(*root, "Selected", {12, 150}, {-314, 0});
    selected->AddComponent<eng::Image>()->SetColor(kTitle);
    row->m_arrObjAniDisable.emplace_back(selected);
    // The lock is as large as the card and made after the other parts so that it lies over them.
    // Its own button takes the click while it is shown, which leads to unlocking instead of
    // choosing the stage.
    SceneObject* lock = PopupPart(*root, "Lock", {640, 150});
    lock->AddComponent<eng::Image>()->SetColor(Color(0, 0, 0, 0.5f));
    Picture(*lock, "LockIcon", {50, 60}, {-220, 0}, Color(0.6f, 0.6f, 0.65f));
    row->m_objLock = lock;
    // Both listeners hold a Ref and look the card up at each click, so a click that comes after
    // the card is gone does nothing.
    eng::Ref<UIStageListListItem> self(row);
    lock->AddComponent<eng::Button>()->onClick().AddListener([self] {
        if (UIStageListListItem* r = self.Get()) r->OnClickUnlockStage();
    });
    root->AddComponent<eng::Button>()->onClick().AddListener([self] {
        if (UIStageListListItem* r = self.Get()) r->OnClickStage();
    });
    return row;
}

// Builds the stage list popup without any cards. They are made on demand through m_makeRow when
// UIStageListList is filled, so their number follows the stage table.
void BuildStageList(SceneObject& root) {
    auto* popup = root.AddComponent<UIStageList>();
    SceneObject& canvas = PopupWindow(root, popup, "");
    popup->m_UILobbyTopInfo = BuildTopInfo(canvas);
    // The frame's height of 1000 is shared out closely: the scroll area covers -400 to 400, while
    // the title and the close button, 70 high and centred at 445 and -445, start at 410 and -410.
    // A taller scroll area would run into them.
    SceneObject* frame = PopupPart(canvas, "Frame", {680, 1000}, {0, -60});
    frame->AddComponent<eng::Image>()->SetColor(kFrame);
    eng::TextLabel* title = Text(*frame, "Title", {600, 70}, {0, 445}, kHeadingFontSize);
    title->SetColor(kTitle);
    // UIStageList::SetLocalize writes the title through index 0, so this label has to be the first
    // one added.
    popup->m_textLocalize.emplace_back(title);
    // The cards scroll between the title and the close button.
    eng::ScrollView* scroll = popup_parts::TopHungScroll(*PopupPart(*frame, "Stages", {640, 800}, {0, 0}), {640, 800});
    // The list component sits on the scroll's content object because it hands its own scene object
    // to m_makeRow as the parent; on another object the cards would not scroll.
    auto* list = scroll->content()->sceneObject()->AddComponent<UIStageListList>();
    list->m_scrollRect = scroll;
    list->m_makeRow = [](SceneObject& parent) { return BuildStageRow(parent); };
    popup->m_UIStageListList = list;
    popup_parts::CloseButton(*frame, {0, -445}, {120, 70}, popup_parts::Bind(popup, &UIStageList::Close));
}

// The slot indexes the three names, so it must be 0, 1 or 2. The box is given no position here.
UIStagePrizeBoxItem* BuildBox(SceneObject& parent, int slot) {
    const char* names[] = {"BoxPrevious", "BoxCurrent", "BoxNext"};
    SceneObject* root = PopupPart(parent, names[slot], {240, 360});
    auto* box = root->AddComponent<UIStagePrizeBoxItem>();
    auto* ani = root->AddComponent<eng::Animation>();
    // Without auto play, neither clip starts until it is asked for.
    ani->SetAutoPlay(false);
    ani->AddClip(eng::AnimationClip::Make("StagePrize_Box_Idle", 1.0f, eng::WrapMode::Loop));
    auto open = eng::AnimationClip::Make("StagePrize_Box_Open", 0.5f);
    // The event is placed at 0.5 seconds, the full length of the clip, so it marks the end of the
    // opening. If the clip's length changes, this time has to change with it.
    open->AddEvent(0.5f, "OnBoxOpenDone");
    ani->AddClip(open);
    box->m_ani = ani;
    SceneObject* glow = PopupPart(*root, "RewardableEffect", {240, 280}, {0, 40});
    glow->AddComponent<eng::Image>()->SetColor(Color(1, 0.9f, 0.3f, 0.35f));
    box->m_arrObjRewardableEffect.emplace_back(glow);
    Picture(*root, "Body", {200, 170}, {0, 0}, Color(0.55f, 0.35f, 0.2f));
    eng::Image* lid = Picture(*root, "Lid", {220, 70}, {0, 110}, Color(0.75f, 0.5f, 0.25f));
    box->m_arrObjBoxLid.emplace_back(lid->sceneObject());
    box->m_arrGraphicBoxLid.emplace_back(lid);
    // Both black pictures start with alpha 0 and so are invisible until they are given another
    // colour. They are made after the body and lid in order to lie over them.
    box->m_graphicItemBlackBox = Picture(*root, "BlackBox", {220, 250}, {0, 30}, Color(0, 0, 0, 0));
    box->m_graphicItemBlackBody = Picture(*root, "BlackBody", {200, 170}, {0, 0}, Color(0, 0, 0, 0));
    // A side box is drawn at 0.55 of the row's 0.75: its labels still read 14 pixels at the default window.
    box->m_textStageNum = Text(*root, "StageNum", {300, 70}, {0, -125}, 58);
    box->m_textZoneNum = Text(*root, "ZoneNum", {300, 70}, {0, -190}, 58);
    return box;
}

// Builds the stage prize popup: the boxes exist from the start, while the reward cells are made
// later through m_makeReward.
void BuildStagePrize(SceneObject& root) {
    auto* popup = root.AddComponent<UIStagePrize>();
    SceneObject& canvas = PopupWindow(root, popup, "");
    SceneObject* frame = PopupPart(canvas, "Frame", {700, 900});
    frame->AddComponent<eng::Image>()->SetColor(kFrame);
    eng::TextLabel* title = Text(*frame, "Title", {600, 70}, {0, 390}, kHeadingFontSize);
    title->SetColor(kTitle);
    popup->m_textLocalize.emplace_back(title);
    // The boxes' row, drawn at 0.75 so the side boxes 350 apart stay inside the window.
    SceneObject* boxes = PopupPart(*frame, "Boxes", {700, 360}, {0, 170});
    // A side box 350 from the middle lands at 350 x 0.75 = 262.5. Its labels, 300 wide and drawn
    // at 0.55 of that scale, reach about 62 further, to 324, within the frame's half width of 350.
    boxes->transform()->SetLocalScale({0.75f, 0.75f, 1});
    for (int s = 0; s < 3; ++s) popup->m_arrUIStagePrizeBoxItem[static_cast<size_t>(s)] = BuildBox(*boxes, s);
    // The order of additions to m_textLocalize fixes the indices: the title is 0, this reward
    // title 1 and the claim caption 2. Adding a label in between would shift the later ones.
    popup->m_textLocalize.emplace_back(Text(*frame, "RewardTitle", {600, 50}, {0, -50}));
    popup->m_tranRewardGrid = PopupPart(*frame, "RewardGrid", {600, 130}, {0, -150});
    eng::Ref<UIStagePrize> self(popup);
    // Each reward cell gets a button that passes the cell itself to the popup, so one handler
    // serves all cells.
    popup->m_makeReward = [self](SceneObject& grid) {
        UISimpleItem* cell = BuildSimpleItemTile(grid, "Reward", {120, 120});
        eng::Ref<UISimpleItem> ref(cell);
        cell->sceneObject()->AddComponent<eng::Button>()->onClick().AddListener([self, ref] {
            if (UIStagePrize* p = self.Get()) p->OnShowItemDescription(ref.Get());
        });
        return cell;
    };
    // The condition text and the claim button share the same place, so only one of them should be
    // shown at a time; m_objClaim is kept to switch the button.
    popup->m_textRewardCondition = Text(*frame, "RewardCondition", {600, 50}, {0, -290});
    eng::TextLabel* caption = nullptr;
    eng::Button* claim = PopupButton(*frame, "Claim", {0, -290}, &caption);
    claim->onClick().AddListener([self] {
        if (UIStagePrize* p = self.Get()) p->OnClickReward();
    });
    popup->m_textLocalize.emplace_back(caption);
    popup->m_objClaim = claim->sceneObject();
    popup_parts::CloseButton(*frame, {0, -395}, {120, 70}, popup_parts::Bind(popup, &UIStagePrize::Close));
}

}  // namespace

// Each popup takes two steps: a builder is registered under a name, then a template path is tied
// to that name. The name has to be the same in both calls.
void RegisterStagePrizeTemplates(eng::Resources& store) {
    store.RegisterBuilder("UIStageList", BuildStageList);
    store.AddTemplate("UI/Popup/UIStageList", "UIStageList");
    store.RegisterBuilder("UIStagePrize", BuildStagePrize);
    store.AddTemplate("UI/Popup/UIStagePrize", "UIStagePrize");
}
