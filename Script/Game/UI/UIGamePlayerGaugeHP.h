#pragma once
// The small gauges of the craft (UIGamePlayerGauge.h holds the set that
// follows it): HP gauges of several kinds, the league's lives display, and
// the ultimate gauge. They read the craft through the run record.

#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/Object.h"
#include "platform/UI.h"

class GamePlayInfo;
class UnitPlayer;

// Fill and percent text of an ultimate gauge: images filled to the rate, the
// text trunc(rate x 100) followed by "%" (single precision, so 0.999 is 99%).
void ShowUltimateRate(const std::vector<eng::Ref<eng::Image>>& images, eng::TextLabel* text, float rate,
                      std::string& buffer);

class UIGamePlayerGaugeHP : public eng::Component {
public:
    GamePlayInfo* m_GamePlayInfo = nullptr;
    eng::Ref<eng::TextLabel> m_textHPCount;
    eng::Ref<eng::Animation> m_aniHP;

    void Awake() override { Init(); }
    // The creation hook.
    virtual void Init() {}
    virtual void OnShowPlayerHp();
    // Text = the craft's HP truncated.
    virtual void OnUpdatePlayerHp();

protected:
    UnitPlayer* GetUnitPlayer() const;
};

class UIGamePlayerGaugeHPDefault : public UIGamePlayerGaugeHP {
public:
    std::vector<eng::Ref<eng::Image>> m_arrImgGaugeHP;

    void Init() override;
    // The base text, the images filled to the craft's HP rate.
    void OnUpdatePlayerHp() override;
};

// Shown for its show time (3 s) at each show, then hidden.
class UIGmaePlayerGaugeHPForPlay : public UIGamePlayerGaugeHPDefault {
public:
    float m_fShowTime = 3.0f;

    void OnShowPlayerHp() override;
    void Update() override;
    float GetTimeLeft() const { return m_fTime; }

private:
    float m_fTime = 0;
};

class UIGamePlayerGaugeHPChampionItem : public eng::Component {
public:
    eng::Ref<eng::Animation> m_ani;
    std::vector<eng::Ref<eng::Image>> m_arrImgGaugeHP;

    void Awake() override { OnLife(true); }
    void OnLife(bool alive);
    void OnHit();
};

// The league's lives: "x" + lives; item i full while i < lives; a hit plays
// the first item at or above the lives (the life just lost).
class UIGamePlayerGaugeHPChampion : public UIGamePlayerGaugeHP {
public:
    std::vector<eng::Ref<UIGamePlayerGaugeHPChampionItem>> m_arrHPItem;

    void Init() override;
    void OnUpdatePlayerHp() override;
    void OnPlayerHit();

private:
    int GetLives() const;
    void ShowLives(int lives);
};

class UIGamePlayerGaugeSP : public eng::Component {
public:
    GamePlayInfo* m_GamePlayInfo = nullptr;
    std::vector<eng::Ref<eng::Image>> m_arrImgGaugeUltimate;
    eng::Ref<eng::TextLabel> m_textUltimateCount;
    eng::Ref<eng::Animation> m_aniUltimate;
    bool m_bUltimateLock = false;

    void SetInfo(GamePlayInfo* record) { m_GamePlayInfo = record; }
    // Nothing while locked.
    void OnUpdateUltimate();
    void OnUseUltimateAni(bool on);
    // Stored; the text cleared.
    void SetUltimateLock(bool locked);

private:
    std::string m_strText;
};
