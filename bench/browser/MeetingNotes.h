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

// Lines of a meeting note; a note holds a few of them, so notes differ in length.
inline constexpr const char* kLines[] = {
    "== Meeting note ==\n",
    "* agenda: budget review, hiring plan and the office move\n",
    "* 참석자: 김민준, 이서연, 박지훈\n",
    "# decide on the vendor for the new build machines\n",
    "Notes from the call with the design team about the **release** schedule.\n",
    "[[Projects/Roadmap|roadmap]] and [[Inbox]] need an update before Friday.\n",
    "----\n",
    "다음 회의는 목요일 오후 세 시에 열립니다.\n",
    "Action items: //send the minutes//, __book the room__, --cancel the old order--.\n",
    "* follow up with the supplier on the delayed shipment of monitors\n",
};

const LargeMemo& notes();

} // namespace meeting
