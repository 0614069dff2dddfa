// Characters that show nothing by themselves, so that a crossword cell
// holding one would look empty: spaces of every kind, line and paragraph
// separators, control and format characters (zero-width space, byte-order
// mark, direction marks), surrogates, combining marks (a lone accent) and
// every other character Unicode calls default ignorable (variation
// selectors, Hangul fillers, tags).  Unicode's data, from ICU.  Pure: no Qt.
#pragma once

namespace gridel {

bool IsUnseenCharacter(char32_t u);

}  // namespace gridel
