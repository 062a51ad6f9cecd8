#pragma once

// The program's version, as the build gives it: what --version prints and the About box shows.
namespace res {

inline constexpr char kVersion[] = QV_VERSION;

} // namespace res
