#pragma once

#include <string>
#include <string_view>

namespace res {

// A resource text as it is shown: each "&" mnemonic marker removed, "&&" shown as one "&".
std::u16string shownText(std::u16string_view stored);

} // namespace res
