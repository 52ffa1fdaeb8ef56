#pragma once
// One step of a guided tutorial: how the player moves it on, where its
// anchor, finger and click area sit in the overlay, and which real screen
// elements are lifted above the backdrop while it shows. Built in code with
// the fluent setters.

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

enum class UserInteractType { UIT_None = 0, UIT_Click = 1, UIT_FingerClick = 2 };
enum class FingerArrowType { FAT_None = 0, FAT_Left = 1, FAT_Up = 2, FAT_Rright = 3, FAT_Down = 4 };

// A screen element lifted into the overlay: where it came from and where it goes.
struct TutorialTargetObject {
    eng::Ref<eng::Transform> m_tranOrgParent;
    eng::Ref<eng::Transform> m_tranObject;
    eng::Vector2 m_vOrgLocalPosition;
    eng::Vector2 m_vLocalPosition;
};

struct TutorialStep {
    int m_nStepType = -1;
    UserInteractType m_eInteractionType = UserInteractType::UIT_None;
    eng::Vector2 m_vPos;
    FingerArrowType m_eFingerArrow = FingerArrowType::FAT_None;
    eng::Vector2 m_vFingerLocalPos;
    eng::Rect m_rtFingerClick;
    std::vector<TutorialTargetObject> m_listTargetObject;
    std::string m_strSpeech;
    float m_fStartWaitTime = 0;
    float m_fEndWaitTime = 0;
    float m_fAutoCloseTime = 0;
    bool m_bMoveToTop = false;
    bool m_bHideBlack = false;

    TutorialStep& StepType(int n) { return m_nStepType = n, *this; }
    TutorialStep& UserInteract(UserInteractType t) { return m_eInteractionType = t, *this; }
    TutorialStep& Position(eng::Vector2 p) { return m_vPos = p, *this; }
    TutorialStep& FingerArrow(FingerArrowType a) { return m_eFingerArrow = a, *this; }
    TutorialStep& FingerClick(eng::Rect r) { return m_rtFingerClick = r, *this; }
    TutorialStep& FingerLocalPosition(eng::Vector2 p) { return m_vFingerLocalPos = p, *this; }
    // Records the element's parent and local position now, and where it goes in the overlay.
    TutorialStep& TargetObejct(eng::Transform* transform, eng::Vector2 localPosition);
    TutorialStep& MoveToTop() { return m_bMoveToTop = true, *this; }
    TutorialStep& HideBlack() { return m_bHideBlack = true, *this; }
    TutorialStep& AutoCloseTime(float s) { return m_fAutoCloseTime = s, *this; }
    TutorialStep& Speech(std::string s) { return m_strSpeech = std::move(s), *this; }
    TutorialStep& StartWaitTime(float s) { return m_fStartWaitTime = s, *this; }
    TutorialStep& EndWaitTime(float s) { return m_fEndWaitTime = s, *this; }
};
