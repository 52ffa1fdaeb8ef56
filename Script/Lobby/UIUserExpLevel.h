#pragma once
// The top bar's account level and experience gauge. Flying experience makes
// the gauge run to the new total over 0.4 s, walking level by level through
// the account-level rows; it never walks past the highest account level.

#include <cstdint>

#include "Script/Common/UIGetItemManager.h"
#include "framework/ui/Fader.h"
#include "platform/Object.h"
#include "platform/UI.h"

namespace qlData {
class rtDataAccountLevel;
}

class UIUserExpLevel : public eng::Component, public IGetItemTarget {
public:
    static constexpr float kFlySeconds = 0.4f;

    eng::Ref<eng::Transform> m_tranExpIconTarget;
    eng::Ref<eng::TextLabel> m_textLevel;
    eng::Ref<eng::Image> m_imgExpGauge;

    // The latest level and experience, drawn without animation.
    void SetInfo();
    void Update() override;

    void SetCount(int64_t count) override;
    int64_t GetCount() override { return m_nTargetExp; }
    eng::Vector3 GetTargetPos() override;
    void Register() override {}

    // The row of that level; the table's last row when no row has it (null for an empty table).
    static const qlData::rtDataAccountLevel* FindLevelRow(int32_t level);

    int32_t GetLevel() const { return m_nLevel; }
    int64_t GetCurExp() const { return m_nCurExp; }
    float GetFill() const { return m_fFill; }
    const qlData::rtDataAccountLevel* GetLevelRow() const { return m_dataLevel; }

private:
    void Draw(int64_t exp);

    const qlData::rtDataAccountLevel* m_dataLevel = nullptr;
    Fader m_fader;
    int32_t m_nLevel = 1;
    int64_t m_nCurExp = 0;
    int64_t m_nTargetExp = 0;
    float m_fFill = 0;
};
