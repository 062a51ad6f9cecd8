#pragma once

class QWidget;

namespace platform {

// The colours of the bars along the top and the bottom of a full-screen window: white text
// and buttons on the system blue.
void applyBarColours(QWidget* bar);

} // namespace platform
