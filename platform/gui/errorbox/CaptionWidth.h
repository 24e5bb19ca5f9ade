#pragma once

class QFont;
class QString;

// The outer width, frame included, at which a window manager shows caption whole in a title
// bar titleBarHeight pixels high: the caption in the bold face of font, as title bars draw
// it, and beside it the window's icon and its three buttons, each about as wide as the bar
// is high, with the padding around them. The title bar is the window manager's, with its own
// font and theme, so this is an estimate with room to spare.
int OuterWidthForWholeCaption(const QString& caption, const QFont& font, int titleBarHeight);
