/*
 * Makes each note's text from its number alone, so every run searches the same notes; notes()
 * builds the memo on its first call.
 */
#include "MeetingNotes.h"

#include <iterator>
#include <string>

namespace meeting {
namespace {

constexpr int kThirdNoteNumber = 2;

std::string meetingNote(int number) {
    std::string text;
    // From 2 to 20 lines: note 18 gets 20, note 19 is back to 2.
    int lines = 2 + number % 19;
    for (int i = 0; i < lines; ++i)
        text += kLines[(number + i) % std::size(kLines)];
    if (number == kThirdNoteNumber)
        text += std::string(kThirdNoteText) + "\n";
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
