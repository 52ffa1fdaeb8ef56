#pragma once
// The scene singleton of a patch system; it has no behaviour of its own.

#include "framework/core/ComponentSingleton.h"

class PatchSystemManager : public ComponentSingleton<PatchSystemManager> {};
