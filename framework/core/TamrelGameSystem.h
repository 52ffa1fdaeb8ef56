#pragma once
// The application-system base: notes when the application goes to the
// background, re-applies the screen sleep setting when it comes back, and
// after an absence of 30 minutes or more asks the subclass to go to the title.

#include "framework/core/ComponentSingleton.h"
#include "framework/core/Tamrel.h"
#include "platform/DateTime.h"

class UIMessageBox;

template <class T>
class TamrelGameSystem : public ComponentSingleton<T> {
public:
    TamrelGameSystem() : m_dateSystemPauseTime(eng::Engine::Get().clock().NowLocal()) {}

    virtual void Init() { m_dateSystemPauseTime = eng::Engine::Get().clock().NowLocal(); }
    // The application came back after 30 minutes or more.
    virtual void OnTimeOverGotoTitle() = 0;
    // Go back to the title; the message box whose button led here is passed on.
    virtual void OnGotoTitle(UIMessageBox* messageBox) = 0;
    virtual void OnSystemPause(bool pause);
    void OnExit() { eng::Engine::Get().Quit(); }

    eng::DateTime m_dateSystemPauseTime;
    bool m_bSystemPause = false;
    bool m_bSystemPauseDone = false;

protected:
    void OnApplicationQuit() override { ComponentSingleton<T>::OnApplicationQuit(); }
    void OnApplicationPause(bool paused) override { OnSystemPause(paused); }
};

template <class T>
void TamrelGameSystem<T>::OnSystemPause(bool pause) {
    eng::WallClock& clock = eng::Engine::Get().clock();
    if (pause) {
        m_dateSystemPauseTime = clock.NowLocal();
        m_bSystemPause = true;
        m_bSystemPauseDone = false;
        return;
    }
    Tamrel::ResetSleepTimeOut();
    m_bSystemPause = false;
    m_bSystemPauseDone = true;
    // A clock set back while away gives a negative absence, which never times out.
    if ((clock.NowLocal() - m_dateSystemPauseTime).TotalMinutes() >= 30.0) OnTimeOverGotoTitle();
}
