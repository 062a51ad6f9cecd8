#pragma once

class QToolButton;
class QWidget;

namespace platform {

// The colours of the bars along the top and the bottom of a full-screen window: white text
// and buttons on the system blue.
void applyBarColours(QWidget* bar);

// A button on such a bar keeps its white label on blue in every state: a lighter blue under
// the pointer, a darker one while it is pressed or its menu is open, and a white frame while
// it has the keyboard focus. The style's own hover panel would be white under the white label.
void applyBarButtonColours(QToolButton* button);

} // namespace platform
