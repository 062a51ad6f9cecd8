#pragma once

#include "platform/UserText.h"

// The captions of the program's message boxes; every question and report carries one of these.
// platform::messageBox takes them as they are and shows them in the user's language. The
// handheld had two warning captions, one of them in Korean; both are "Warning" in English, and
// the disambiguation keeps the Korean one apart.
namespace res {

inline constexpr platform::UserText kCaptionError = QV_TRANSLATE_NOOP("Captions", "Error");
inline constexpr platform::UserText kCaptionWarning = QV_TRANSLATE_NOOP("Captions", "Warning");
inline constexpr platform::UserText kCaptionInformation =
    QV_TRANSLATE_NOOP("Captions", "Information");
inline constexpr platform::UserText kCaptionSearch = QV_TRANSLATE_NOOP("Captions", "Search");
inline constexpr platform::UserText kCaptionConfiguration =
    QV_TRANSLATE_NOOP("Captions", "Configuration");
//: The caption over the refusal to delete the memo root and the missing last note at start.
inline constexpr platform::UserText kCaptionKoreanWarning =
    QV_TRANSLATE_NOOP3("Captions", "Warning", "the handheld's Korean warning caption");
//: The caption over the question before a note or folder is deleted.
inline constexpr platform::UserText kCaptionConfirm = QV_TRANSLATE_NOOP("Captions", "Confirm");

} // namespace res
