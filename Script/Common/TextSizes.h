#pragma once
// The text sizes of the game's labels, in the design resolution's pixels
// (720 wide): at the default 450 x 800 window a label of kLabelFontSize is
// 22 pixels tall, comfortably above the 14 a phone's text needs.

inline constexpr int kLabelFontSize = 36;
inline constexpr int kSmallLabelFontSize = 28;  // 17.5 pixels: version lines and the like
inline constexpr int kHeadingFontSize = 64;
// The smallest legible size (14.4 pixels at the default window): counts under item tiles.
inline constexpr int kTileCountFontSize = 23;
