#pragma once

// The captions of the program's message boxes; every question and report carries one of these.
namespace res {

inline constexpr char16_t kCaptionError[] = u"Error";
inline constexpr char16_t kCaptionWarning[] = u"Warning";
inline constexpr char16_t kCaptionInformation[] = u"Information";
inline constexpr char16_t kCaptionSearch[] = u"Search";
inline constexpr char16_t kCaptionConfiguration[] = u"Configuration";
inline constexpr char16_t kCaptionKoreanWarning[] = u"경고";
inline constexpr char16_t kCaptionConfirm[] = u"확인";

} // namespace res
