#include "editor/MacroText.h"

#include "editor/TextCut.h"
#include "store/PatternExpander.h"

// One unit more than is kept, so that the cut sees whether the last unit kept has its partner
// after it.
std::u16string macroInsertText(const PatternExpander& expander, std::u16string_view pattern,
                               std::optional<std::u16string_view> folder) {
    std::u16string expanded = expander.expand(pattern, folder, kMacroTextUnits);
    return std::u16string(cutAtCharacter(expanded, kMacroTextUnits - 1));
}
