/*
 * Makes each note's text from its number alone, so every run gets the same memo. The memo is built
 * on the first call of notes() and shared by later calls.
 */
#include "MeetingNotes.h"

#include <iterator>
#include <string>

namespace meeting {
namespace {

constexpr int kThirdNoteNumber = 2;

// Lines of a meeting note; a note holds a few of them, so notes differ in length.
constexpr const char* kLines[] = {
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

// Takes 2 to 20 consecutive lines, starting at number % 10 and wrapping around. Number 25 gives 2
// + 25 % 19 = 8 lines: 5 to 9, then 0 to 2.
std::string meetingNote(int number) {
    std::string text;
    int lines = 2 + number % 19;
    for (int i = 0; i < lines; ++i)
        text += kLines[(number + i) % std::size(kLines)];
    if (number == kThirdNoteNumber)
        text += std::string(kThirdNoteText) + "\n";
    // Number 0 counts too, so 100,000 notes give 100 linking ones.
    if (number % kLinkingEvery == 0)
        text += "See [[/" + std::string(kLinkedNote) + "|the kick-off]].\n";
    return text;
}

} // namespace

const LargeMemo& notes() {
    static LargeMemo memo(meetingNote);
    return memo;
}

} // namespace meeting
