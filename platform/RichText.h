#pragma once
// The markup a label's text may carry: colour runs written
// "<color=#RRGGBB>...</color>" (or "#RRGGBBAA" with an alpha), nested as
// deep as the writer likes. Any other tag, a malformed one, or a closing tag
// with no run open stays in the text as written, so nothing a player should
// read is lost. Drawing, measuring and the widget list all use the runs, so
// what is laid out is what is shown.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace eng {

struct TextRun {
    std::string text;
    // Without a colour the run takes the label's own.
    bool coloured = false;
    Color color;
};

// The text split into runs of one colour, tags left out; neighbouring runs of
// the same colour are joined and empty runs dropped.
std::vector<TextRun> ParseRichText(std::string_view text);
// The text as shown: the runs' texts, without their tags.
std::string PlainRichText(std::string_view text);

}  // namespace eng
