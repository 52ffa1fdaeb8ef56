#pragma once
// The sample game's stage backgrounds ("Stage/Background_01" to "_03", as the
// mode rows name them): two scroll layers (the far ground and the near
// cliffs at both sides) and three kinds of falling props (clouds, debris,
// rocks), with their textures and sprites.

namespace eng {
class Resources;
}

void RegisterStageBackgroundTemplates(eng::Resources& store);
