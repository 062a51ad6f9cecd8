#include "editor/WikiModeEditor.h"

#include "resources/ResourceIds.h"

void WikiModeEditor::createWindow(Shell& shell) {
    createModeWindow(shell, res::IDC_MODE_EDITOR);
}
