#pragma once
// The scene's input-blocking overlay, hidden when it wakes and shown around
// sequences that must not be interrupted.

#include "platform/Object.h"

class UIScreenBlock : public eng::Component {
public:
    // The scene's overlay (found among all objects, inactive ones too, and cached); null when none.
    static UIScreenBlock* Instance();
    void Show();
    void Hide();
    bool IsShown() const;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<UIScreenBlock> m_Instance;
};
