#include "browser/NoteRanking.h"

#include "platform/Unicode.h"

#include <algorithm>
#include <numeric>

namespace {

// Worth of one letter of the text, by where it falls.
constexpr int32_t kLetter = 1;
constexpr int32_t kAtWordStart = 10;
constexpr int32_t kAfterTheLetterBefore = 5;
constexpr int32_t kInTheName = 3;

bool isSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

char16_t fold(char16_t unit) {
    return isSurrogate(unit) ? unit : char16_t(platform::foldCase(unit));
}

bool isLetterOrDigit(char16_t unit) {
    return !isSurrogate(unit) && unit != u'_' && platform::isWordCharacter(unit);
}

bool isDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

bool isCapital(char16_t unit) {
    return fold(unit) != unit;
}

bool startsWord(std::u16string_view path, size_t at) {
    const char16_t c = path[at];
    if (!isLetterOrDigit(c))
        return false;
    if (at == 0)
        return true;
    const char16_t before = path[at - 1];
    return !isLetterOrDigit(before) || (isCapital(c) && !isCapital(before) && !isDigit(before)) ||
           (isDigit(c) && !isDigit(before));
}

std::u16string folded(std::u16string_view text) {
    std::u16string out(text);
    std::transform(out.begin(), out.end(), out.begin(), fold);
    return out;
}

// The score of the text's letters in s[0, length) in order, chosen to fall on word starts and
// to follow each other where they can; -1 when s does not hold them in order. nameStart: where
// the letters count as in the name.
int32_t lettersInOrder(const char16_t* s, const uint8_t* wordStart, size_t length, size_t nameStart,
                       std::u16string_view text, std::vector<size_t>& latest) {
    // The latest place each letter can take with the letters after it still to come.
    latest.resize(text.size());
    size_t end = length;
    for (size_t i = text.size(); i-- > 0;) {
        size_t at = end;
        while (at > 0 && s[at - 1] != text[i])
            --at;
        if (at == 0)
            return -1;
        latest[i] = at - 1;
        end = at - 1;
    }
    int32_t score = 0;
    size_t from = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Right after the letter before, else the first place at a word start, else the first.
        size_t chosen = from;
        if (i == 0 || s[from] != text[i]) {
            size_t first = latest[i];
            chosen = std::u16string_view::npos;
            for (size_t at = from; at <= latest[i] && chosen == std::u16string_view::npos; ++at) {
                if (s[at] != text[i])
                    continue;
                first = std::min(first, at);
                if (wordStart[at])
                    chosen = at;
            }
            if (chosen == std::u16string_view::npos)
                chosen = first;
        }
        score += kLetter + (wordStart[chosen] ? kAtWordStart : 0) +
                 (i > 0 && chosen == from ? kAfterTheLetterBefore : 0) +
                 (chosen >= nameStart ? kInTheName : 0);
        from = chosen + 1;
    }
    return score;
}

// Nobody types the ".txt" every note has, and its letters would make most texts match.
std::u16string_view withoutNoteExtension(std::u16string_view path) {
    for (std::u16string_view extension :
         {std::u16string_view(u".txt"), std::u16string_view(u".qv")}) {
        if (path.size() >= extension.size() &&
            folded(path.substr(path.size() - extension.size())) == extension)
            return path.substr(0, path.size() - extension.size());
    }
    return path;
}

// What is typed of a note's extension at the text's end ("Today.t", "Today.txt") goes too: the
// paths are ranked without theirs, so a name typed whole, as the list shows it, still finds its
// note. Something must be left before it.
std::u16string_view withoutTypedExtension(std::u16string_view folded) {
    const size_t dot = folded.rfind(u'.');
    if (dot == std::u16string_view::npos || dot == 0)
        return folded;
    const std::u16string_view typed = folded.substr(dot);
    for (std::u16string_view extension :
         {std::u16string_view(u".txt"), std::u16string_view(u".qv")}) {
        if (extension.starts_with(typed))
            return folded.substr(0, dot);
    }
    return folded;
}

} // namespace

NoteRanking::NoteRanking(std::vector<std::u16string> paths) : paths_(std::move(paths)) {
    prepared_.reserve(paths_.size());
    for (const std::u16string& whole : paths_) {
        const std::u16string_view path = withoutNoteExtension(whole);
        const size_t slash = path.rfind(u'/');
        const uint32_t start = uint32_t(folded_.size());
        prepared_.push_back({start, uint32_t(path.size()),
                             uint32_t(slash == std::u16string::npos ? 0 : slash + 1),
                             uint32_t(whole.size() - path.size())});
        folded_ += folded(whole);
        for (size_t at = 0; at < whole.size(); ++at)
            wordStarts_.push_back(startsWord(whole, at) ? 1 : 0);
    }
}

std::vector<size_t> NoteRanking::rank(std::u16string_view text, size_t limit) {
    const std::u16string wanted(withoutTypedExtension(folded(text)));
    if (wanted.empty()) {
        ranked_ = false;
        std::vector<size_t> first(std::min(limit, paths_.size()));
        std::iota(first.begin(), first.end(), size_t(0));
        return first;
    }
    const bool narrowing = ranked_ && wanted.starts_with(lastText_);
    std::vector<uint32_t> source;
    if (!narrowing) {
        source.resize(paths_.size());
        std::iota(source.begin(), source.end(), 0u);
    }
    const std::vector<uint32_t>& from = narrowing ? candidates_ : source;
    std::vector<Ranked> found;
    for (uint32_t place : from) {
        Ranked ranked{};
        if (rankOne(place, wanted, ranked))
            found.push_back(ranked);
    }
    std::vector<uint32_t> kept(found.size());
    std::transform(found.begin(), found.end(), kept.begin(),
                   [](const Ranked& r) { return r.place; });
    candidates_ = std::move(kept);
    lastText_ = wanted;
    ranked_ = true;

    const size_t shown = std::min(limit, found.size());
    std::partial_sort(found.begin(), found.begin() + std::ptrdiff_t(shown), found.end(),
                      [this](const Ranked& a, const Ranked& b) { return before(a, b); });
    std::vector<size_t> best(shown);
    for (size_t i = 0; i < shown; ++i)
        best[i] = found[i].place;
    return best;
}

bool NoteRanking::rankOne(uint32_t place, std::u16string_view text, Ranked& ranked) const {
    const Prepared& p = prepared_[place];
    const char16_t* path = folded_.data() + p.start;
    const uint8_t* wordStart = wordStarts_.data() + p.start;
    const std::u16string_view name(path + p.nameStart, p.length - p.nameStart);
    // The name as a link writes it: a text typed up to or into the extension is found too, but
    // never one that lies in the extension alone.
    const std::u16string_view written(path + p.nameStart, name.size() + p.extension);
    ranked.place = place;
    if (written.starts_with(text)) {
        ranked.tier = 0;
        return true;
    }
    size_t at = written.find(text);
    if (at < name.size()) {
        ranked.tier = 2;
        ranked.score = -int32_t(at);
        for (; at < name.size(); at = written.find(text, at + 1)) {
            if (wordStart[p.nameStart + at]) {
                ranked.tier = 1;
                ranked.score = -int32_t(at);
                break;
            }
        }
        return true;
    }
    thread_local std::vector<size_t> latest;
    int32_t score =
        lettersInOrder(path + p.nameStart, wordStart + p.nameStart, name.size(), 0, text, latest);
    ranked.tier = 3;
    if (score < 0) {
        score = lettersInOrder(path, wordStart, p.length, p.nameStart, text, latest);
        ranked.tier = 4;
    }
    ranked.score = score;
    return score >= 0;
}

bool NoteRanking::before(const Ranked& a, const Ranked& b) const {
    if (a.tier != b.tier)
        return a.tier < b.tier;
    if (a.score != b.score)
        return a.score > b.score;
    const Prepared& pa = prepared_[a.place];
    const Prepared& pb = prepared_[b.place];
    const uint32_t nameA = pa.length - pa.nameStart, nameB = pb.length - pb.nameStart;
    if (nameA != nameB)
        return nameA < nameB;
    if (pa.length != pb.length)
        return pa.length < pb.length;
    return a.place < b.place;
}
