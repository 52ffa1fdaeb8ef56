/*
 * Builds the object trees of the profile popup and of one portrait entry in code, and registers
 * both as templates. Each builder adds its component, creates the parts and stores them in the
 * component's fields, which is how the popup's methods reach them later. The nickname panel is
 * built inside the popup's frame and shares its table of localized labels. Taps are bound to
 * component methods here, while the callbacks from the list and the panel back to the popup are
 * set later by UIProfile::SetEvent.
 */
#include "Script/Lobby/Profile/ProfileSceneBuilder.h"

#include <string>

#include "Script/Common/PopupParts.h"
#include "Script/Common/PopupWindow.h"
#include "Script/Common/TextSizes.h"
#include "Script/Lobby/Profile/UIProfile.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using namespace popup_parts;

using eng::Color;
using eng::SceneObject;
using eng::Vector2;

const Color kFrame{0.12f, 0.14f, 0.22f};
const Color kPanel{0.16f, 0.19f, 0.30f};
const Color kButton{0.20f, 0.32f, 0.55f};
const Color kOn{0.2f, 0.62f, 0.32f};
const Color kOff{0.35f, 0.36f, 0.42f};
const Color kPay{0.75f, 0.45f, 0.15f};
const Color kTitle{1, 0.85f, 0.3f};
const Color kPortrait{0.55f, 0.6f, 0.75f};

// One list cell of 110 by 140, with the portrait area 15 above the centre. The equipped plate and
// the unlock plate share the strip at -52; UIProfileListItem shows the first only for an owned
// portrait and the second only for one that is not owned, so they do not appear together.
void BuildListItem(SceneObject& root) {
    eng::UIRect::Of(&root)->SetSize({110, 140});
    auto* item = root.AddComponent<UIProfileListItem>();
    item->m_objSelectedFrame =
        Box(root, "SelectedFrame", {110, 110}, {0, 15}, Color(0.95f, 0.75f, 0.2f))->sceneObject();
    item->m_objEquipedFrame = Box(root, "EquipedFrame", {110, 110}, {0, 15}, kOn)->sceneObject();
    // At 96 inside frames of 110 the portrait leaves a rim of 7 on each side, (110 - 96) / 2,
    // where the frame colour can show.
    item->m_imgProfile = Box(root, "Portrait", {96, 96}, {0, 15}, kPortrait);
    item->m_imgProfile->SetRaycastTarget(false);
    item->m_objLockIcon = Box(root, "Lock", {36, 44}, {0, 15}, Color(0.2f, 0.2f, 0.25f))->sceneObject();
    SceneObject* equiped = Box(root, "TextEquiped", {110, 30}, {0, -52}, Color(0, 0, 0, 0.5f))->sceneObject();
    item->m_textEquiped = Text(*equiped, "Text", {108, 28}, {}, kCompactCountFontSize);
    item->m_objTextEquiped = equiped;
    SceneObject* unlock = Box(root, "UnlockCondition", {118, 30}, {0, -52}, Color(0, 0, 0, 0.5f))->sceneObject();
    item->m_textUnlockCondition = Text(*unlock, "Text", {116, 28}, {}, kCompactCountFontSize);
    item->m_objTextUnlockCondition = unlock;
    root.AddComponent<eng::Button>()->onClick().AddListener(Bind(item, &UIProfileListItem::OnClickProfile));
}

// Needs popup->m_textLocalize to hold 8 slots already, because slots 2 to 7 are written by index.
// The panel is returned inactive and stays so until UIProfileNicknameEdit::OnOpenEditName.
UIProfileNicknameEdit* BuildNicknamePanel(SceneObject& frame, UIProfile* popup) {
    SceneObject* o = PopupPart(frame, "NicknameEdit", {620, 560}, {0, 0});
    // A cover that keeps taps from the profile behind the panel.
    Box(*o, "Cover", {660, 1060}, {}, Color(0.02f, 0.02f, 0.05f, 0.75f));
    Box(*o, "BG", {600, 520}, {}, kPanel);
    auto* edit = o->AddComponent<UIProfileNicknameEdit>();
    auto* ani = o->AddComponent<eng::Animation>();
    // No clip starts by itself; the panel's methods play them by name. The second argument of each
    // clip has to match a name registered in the UIProfileNicknameEdit constructor, since the end
    // of Popup_Close is what hides the panel and runs the pending callback.
    ani->SetAutoPlay(false);
    ani->AddClip(PopupClip("Popup_Open", "OnOpenAnimationComplete"));
    ani->AddClip(PopupClip("Popup_Close", "OnCloseAnimationComplete"));
    edit->m_ani = ani;
    eng::TextLabel* title = Text(*o, "Title", {460, 60}, {0, 210}, kLabelFontSize);
    title->SetColor(kTitle);
    popup->m_textLocalize[2] = title;
    // This goes to the popup's OnCloseEditNickname, which closes the panel. The method of the same
    // name on the panel ends typing instead and serves the input field below.
    CloseMark(*o, {250, 210}, Bind(popup, &UIProfile::OnCloseEditNickname), 70);
    edit->m_textGuide = Text(*o, "Guide", {560, 44}, {0, 140}, kSmallLabelFontSize);
    // The name field: a tap opens typing; what was typed shows on the field.
    SceneObject* box = Clickable(*o, "NameField", {520, 80}, {0, 50}, Color(0.05f, 0.06f, 0.1f),
                                 Bind(edit, &UIProfileNicknameEdit::OnClickNickname));
    edit->m_textPlaceHolder = Text(*box, "Placeholder", {500, 60}, {});
    edit->m_textPlaceHolder->SetColor(Color(0.6f, 0.62f, 0.7f));
    edit->m_textChangeNickname = Text(*box, "Entered", {500, 60}, {});
    SceneObject* input = PopupPart(*box, "Input", {520, 80}, {});
    auto* field = input->AddComponent<eng::InputField>();
    field->SetLabel(Text(*input, "Text", {500, 60}, {}));
    // The text passed in is ignored because OnCloseEditNickname reads the field itself. The
    // handler holds a Ref rather than a bare pointer, so it does nothing once the panel is gone.
    field->onEditEnd().AddListener([e = eng::Ref<UIProfileNicknameEdit>(edit)](const std::string&) {
        if (UIProfileNicknameEdit* p = e.Get()) p->OnCloseEditNickname();
    });
    edit->m_inputFieldNickname = field;
    popup->m_textLocalize[3] = Text(*o, "Condition", {560, 40}, {0, -20}, kSmallLabelFontSize);
    // Makes one of four confirm buttons that lie on the same spot; UpdateConfirmButton shows one
    // at a time. All four, the Off ones included, call OnEditNickname, which checks the name. A
    // paid button narrows its text from 280 to 160 and moves it 60 to the left, to make room for
    // the icon at 50 and the count at 105.
    auto enter = [&](const char* name, Color color, size_t slot, bool pay) {
        SceneObject* b =
            Clickable(*o, name, {300, 90}, {0, -140}, color, Bind(edit, &UIProfileNicknameEdit::OnEditNickname));
        popup->m_textLocalize[slot] = Text(*b, "Text", {pay ? 160.0f : 280.0f, 70}, {pay ? -60.0f : 0.0f, 0});
        if (pay) {
            edit->m_arrImagePayIcon.emplace_back(Box(*b, "PayIcon", {40, 40}, {50, 0}, Color(0.9f, 0.2f, 0.35f)));
            edit->m_arrTextPayCount.emplace_back(Text(*b, "PayCount", {90, 60}, {105, 0}, kSmallLabelFontSize));
        }
        return b;
    };
    edit->m_objBtnEnterFreeOn = enter("EnterFreeOn", kOn, 4, false);
    edit->m_objBtnEnterFreeOff = enter("EnterFreeOff", kOff, 5, false);
    edit->m_objBtnEnterPayOn = enter("EnterPayOn", kPay, 6, true);
    edit->m_objBtnEnterPayOff = enter("EnterPayOff", kOff, 7, true);
    o->SetActive(false);
    return edit;
}

void BuildProfile(SceneObject& root) {
    auto* popup = root.AddComponent<UIProfile>();
    SceneObject& canvas = PopupWindow(root, popup, "");
    SceneObject* frame = Box(canvas, "Frame", {660, 1060}, {}, kFrame)->sceneObject();
    // The slots follow the key order in UIProfile::SetLocalize: 0 title, 1 confirm, 2 panel title,
    // 3 condition, 4 to 7 the enter buttons. The size must be set before the first write and
    // before BuildNicknamePanel.
    popup->m_textLocalize.resize(8);
    eng::TextLabel* title = Text(*frame, "Title", {500, 70}, {0, 470}, kHeadingFontSize - 16);
    title->SetColor(kTitle);
    popup->m_textLocalize[0] = title;
    CloseMark(*frame, {270, 470}, Bind(popup, &UIProfile::Close));
    popup->m_imgUserProfile = Box(*frame, "Portrait", {160, 160}, {-200, 320}, kPortrait);
    popup->m_textUserNickname = Text(*frame, "Nickname", {330, 60}, {40, 360});
    SceneObject* editName =
        Clickable(*frame, "EditName", {70, 60}, {260, 360}, kButton, Bind(popup, &UIProfile::OnOpenEditNickname));
    Text(*editName, "Text", {64, 56}, {}, kSmallLabelFontSize)->SetText("...");
    popup->m_objEditNameNoti = Box(*editName, "Noti", {20, 20}, {30, 26}, Color(0.9f, 0.12f, 0.2f))->sceneObject();
    popup->m_textUserID = Text(*frame, "PlayerId", {420, 44}, {80, 290}, kSmallLabelFontSize);
    popup->m_textProfileDescription = Text(*frame, "Description", {600, 80}, {0, 170}, kSmallLabelFontSize);

    SceneObject* list = PopupPart(*frame, "ProfileList", {620, 420}, {0, -100});
    Box(*list, "BG", {620, 420}, {}, Color(0, 0, 0, 0.25f))->SetRaycastTarget(false);
    // The grid is a point without size, 120 above the list's centre. UIProfileList centres the
    // first row on it and puts each further row 150 lower; five columns of 120 take 600 of the 620
    // width.
    SceneObject* grid = PopupPart(*list, "Grid", {0, 0}, {0, 120});
    auto* profileList = list->AddComponent<UIProfileList>();
    profileList->m_tranGrid = grid->transform();
    popup->m_UIProfileList = profileList;

    SceneObject* confirm =
        Clickable(*frame, "Confirm", {300, 90}, {0, -420}, kOn, Bind(popup, &UIProfile::OnClickChageProfile));
    popup->m_textLocalize[1] = Text(*confirm, "Text", {280, 70}, {});
    popup->m_objBtnConfirm = confirm;
    popup->m_UIProfileNicknameEdit = BuildNicknamePanel(*frame, popup);
}

}  // namespace

void RegisterProfileTemplates(eng::Resources& store) {
    // The builder name has to equal the second argument of AddTemplate. UIProfileList::SetInfo
    // asks for the entry as UI_ProfileListItem, so a rename must reach that call too.
    store.RegisterBuilder("UI_ProfileListItem", BuildListItem);
    store.AddTemplate("UI/Prefab/UI_ProfileListItem", "UI_ProfileListItem");
    store.RegisterBuilder("UIProfile", BuildProfile);
    store.AddTemplate("UI/Popup/UIProfile", "UIProfile");
}
