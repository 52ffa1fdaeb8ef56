#pragma once
// The battle scene root as the application system sees it: told once each
// time the app comes back from the background.

#include "platform/Object.h"

class IApplicationPauseDone : public eng::Component {
public:
    virtual void OnApplicationPauseDone() = 0;
};
