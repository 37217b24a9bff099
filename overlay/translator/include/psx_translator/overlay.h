// What one translation starts from: an overlay's code as it lies in RAM, its load base, the addresses
// the game enters as functions and the dispatch lists given for register jumps; and the error every bad
// input ends in.
#pragma once

#include "psx_translator/emitted_forms.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace psx::translator {

// The addresses a JR at site can reach inside its function, as given (by a module manifest): they take
// over from any list the translator derives from the image for that site.
struct DispatchList {
    uint32_t site = 0;
    std::vector<uint32_t> targets;
};

struct OverlayInput {
    uint32_t load_base = 0;
    std::vector<uint8_t> image;                 // the overlay from its load base on, little-endian words
    std::vector<uint32_t> entries;              // any order; duplicates are harmless
    std::vector<DispatchList> dispatch_lists{}; // may be left out of an initializer
    std::vector<FormRequest> form_requests{};   // at most one per function
};

// Read-only word access to an image at its load base.
class ImageView {
  public:
    ImageView(uint32_t base, std::span<const uint8_t> bytes) : base_(base), bytes_(bytes) {}

    uint32_t base() const { return base_; }
    uint64_t end() const { return uint64_t{base_} + bytes_.size(); }
    bool holds_word(uint32_t address) const { return address >= base_ && uint64_t{address} + 4 <= end(); }
    uint32_t word(uint32_t address) const; // the caller has checked holds_word

  private:
    uint32_t base_;
    std::span<const uint8_t> bytes_;
};

// Bad input: the message names the address (and the instruction word where there is one) in words a
// person can act on. No output is written once one is thrown.
class TranslateError : public std::runtime_error {
  public:
    // What is at fault: an entry of the entry list, a word of the image, a given dispatch list's site, one
    // of its targets (address) in the list of site, or a form request.
    enum class Fault { Entry, Word, DispatchSite, DispatchTarget, FormRequest };

    TranslateError(Fault fault, uint32_t address, const std::string &message, uint32_t site = 0)
        : std::runtime_error(message), fault_(fault), address_(address), site_(site) {}
    Fault fault() const { return fault_; }
    uint32_t address() const { return address_; }
    uint32_t site() const { return site_; } // DispatchTarget: the site whose list holds the target

  private:
    Fault fault_;
    uint32_t address_;
    uint32_t site_;
};

} // namespace psx::translator
