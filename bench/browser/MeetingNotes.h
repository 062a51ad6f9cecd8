#pragma once

#include "LargeMemo.h"

// The large memo of meeting notes that the search and the backlinks benchmarks share: 100,000
// notes of 0.1 to 1.3 KB (about 70 MB) in 2,000 folders, made once per run. Most notes hold
// links ("[[Projects/Roadmap|roadmap]]", "[[Inbox]]") that name no note.
namespace meeting {

// Only the third note in walk order holds this text.
inline constexpr char kThirdNoteText[] = "lighthouse keeper";
// Every thousandth note (from the first) links to this note, which no other note names.
inline constexpr char kLinkedNote[] = "Project 07/Topic 07/Meeting note 0007.txt";
inline constexpr char kLinkedNoteName[] = "Meeting note 0007";
inline constexpr int kLinkingEvery = 1000;

const LargeMemo& notes();

} // namespace meeting
