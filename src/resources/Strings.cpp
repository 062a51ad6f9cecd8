/*
 * Finds a program text by its number in a fixed table; the views returned point at string
 * literals, so they stay valid throughout the run.
 */
#include "resources/Strings.h"

#include "resources/FindById.h"
#include "resources/ResourceIds.h"

namespace res {
namespace {

struct StringResource {
    uint16_t id;
    std::u16string_view text;
};

constexpr StringResource kStrings[] = {
    {IDS_APP_TITLE, u"Quorvane"},
    {IDS_WINDOW_CLASS, u"QUORVANE"},
};

} // namespace

std::u16string_view loadString(uint16_t id) {
    const StringResource* s = findById<StringResource>(kStrings, id);
    return s ? s->text : std::u16string_view();
}

} // namespace res
