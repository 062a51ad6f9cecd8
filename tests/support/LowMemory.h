#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/resource.h>

// A strong note that asks for the most memory a note may ask for to stretch its password, as a
// later version's save may write it: sound by every check that needs no password. (Its header
// was changed after the sealing, so no password opens it where that memory can be had.)
std::string strongNoteAskingTheMostMemory(std::u16string_view text, std::u16string_view password);

// The process's address space held to a little more than it uses now, as a system short of
// memory holds it: the stretch of strongNoteAskingTheMostMemory's note cannot get its memory,
// here or in a program started meanwhile, while everything smaller goes on. As it was again
// when this ends. Under AddressSanitizer, whose shadow memory takes far more address space than
// any limit leaves, nothing is held: held() says whether the limit is in force.
class AddressSpaceLimit {
public:
    AddressSpaceLimit();
    ~AddressSpaceLimit();
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

    bool held() const { return held_; }

private:
    rlimit before_{};
    bool held_ = false;
};
