#pragma once
// The text sizes of the game's labels, in the design resolution's pixels
// (720 wide): at the default 450 x 800 window a label of kLabelFontSize is
// 22 pixels tall, comfortably above the 14 a phone's text needs.

inline constexpr int kLabelFontSize = 36;
inline constexpr int kSmallLabelFontSize = 28;  // 17.5 pixels: version lines and the like
inline constexpr int kHeadingFontSize = 64;
// 19 pixels: the count on an item tile, over the tile's dark count strip.
inline constexpr int kTileCountFontSize = 30;
// 15 pixels, just above the smallest legible: counts on the small tiles of crowded grids.
inline constexpr int kCompactCountFontSize = 24;
