/*
 * Makes longer notes from the meeting notes' lines, and gives two of them a word to search for.
 */
#include "WordyNotes.h"

#include "MeetingNotes.h"

#include <iterator>
#include <string>

namespace wordy {
namespace {

std::string wordyNote(int number) {
    std::string text;
    const int lines = 40 + number % 67;
    // Starts at the line the number picks and wraps round: note 7 begins with kLines[7] and
    // reaches kLines[0] at i = 3.
    for (int i = 0; i < lines; ++i)
        text += meeting::kLines[(number + i) % std::size(meeting::kLines)];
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
