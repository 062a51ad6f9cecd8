#include "WordyNotes.h"

#include <iterator>
#include <string>

namespace wordy {
namespace {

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

std::string wordyNote(int number) {
    std::string text;
    const int lines = 40 + number % 67;
    for (int i = 0; i < lines; ++i)
        text += kLines[(number + i) % std::size(kLines)];
    if (number == LargeMemo::kNotes / 2)
        text += std::string("Ask the ") + kInTheMiddle + " about the crates.\n";
    if (number == LargeMemo::kNotes - 1)
        text += std::string("The ") + kInTheLast + " wrote back.\n";
    return text;
}

} // namespace

const LargeMemo& notes() {
    static LargeMemo memo(wordyNote);
    return memo;
}

} // namespace wordy
