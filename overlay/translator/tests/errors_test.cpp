// Bad input: each kind gives a TranslateError that names the address (and word) at fault.
#include "psx_common/mips_encoding.h"
#include "psx_translator/translate.h"

#include <gtest/gtest.h>

namespace psx::translator {
namespace {

using namespace mips;
// Feeds translate() small programs that it must refuse and checks what the thrown TranslateError
// reports. Each row of one table holds the words, entries, dispatch lists and form requests of a
// case beside the expected address, fault kind, site and message. A single loop builds the image
// at B, runs the translation and compares the error with the row. An image that crosses the top of
// the address space has its own test, because it needs a different base.
constexpr uint32_t B = 0x80100000;

// The rows fill this by position, so a new field belongs at the end with a default; placed
// earlier, it would shift the values of the rows below. Rows that stop after the message expect a
// Word fault, no site and no dispatch lists or requests.
struct BadInput {
    const char *what;
    std::vector<uint32_t> words;
    std::vector<uint32_t> entries;
    uint32_t address; // the address the error names
    // A part of the expected text, not all of it, so a row can leave out the leading address or
    // the end of a long sentence.
    const char *message;
    TranslateError::Fault fault = TranslateError::Fault::Word;
    std::vector<DispatchList> dispatch = {};
    // Stays 0 for a fault in the site itself, where the site is already the address. Only the
    // dispatch target rows set it: there the address is the target and the site is the JR at B +
    // 4.
    uint32_t site = 0; // a target fault's site
    // A request counts even when it sets no form: {B + 4, {}} is refused because the functions
    // begin at B and B + 8.
    std::vector<FormRequest> requests = {};
};

constexpr auto kEntry = TranslateError::Fault::Entry;
constexpr auto kSite = TranslateError::Fault::DispatchSite;
constexpr auto kTarget = TranslateError::Fault::DispatchTarget;
// Gives ctc2(v0, 8) = 0x48C00000 | 0x20000 | 0x4000 = 0x48C24000, the word the message of that row
// quotes.
constexpr uint32_t ctc2(unsigned rt, unsigned control) {
    return 0x48C00000u | rt << 16 | control << 11;
}

// A function with a JR through v0 at +4 and a return at +0x10.
const std::vector<uint32_t> kRegisterJump = {addiu(v0, zero, 1), jr(v0), nop,
                                             addiu(v1, zero, 2), jr(ra), nop};

const BadInput kBadInputs[] = {
    {"syscall",
     {syscall, jr(ra), nop},
     {B},
     B,
     "0x80100000: instruction 0x0000000C (syscall 0x0) is of a kind no template translates"},
    {"divu",
     {0x0085001B, jr(ra), nop},
     {B},
     B,
     "instruction 0x0085001B (divu a0, a1) is of a kind no template"},
    {"mthi", {nop, 0x00400011, jr(ra), nop}, {B}, B + 4, "0x80100004: instruction 0x00400011 (mthi v0)"},
    {"geometry command", {0x4A180001, jr(ra), nop}, {B}, B, "instruction 0x4A180001 (cop2 0x180001)"},
    {"coprocessor-2 data move", {0x48020800, jr(ra), nop}, {B}, B, "instruction 0x48020800 (mfc2 v0, $1)"},
    {"control move past register 7",
     {ctc2(v0, 7), ctc2(v0, 8), jr(ra), nop},
     {B},
     B + 4,
     "0x80100004: instruction 0x48C24000 (ctc2 v0, $8) moves to coprocessor-2 control register 8"},
    {"forms for no function",
     {jr(ra), nop, jr(ra), nop},
     {B, B + 8},
     B + 4,
     "the forms asked for 0x80100004 name no function",
     TranslateError::Fault::FormRequest,
     {},
     0,
     {{B + 4, {}}}},
    {"delay slot too", {jr(ra), syscall}, {B}, B + 4, "0x80100004: instruction 0x0000000C (syscall 0x0)"},
    {"no MIPS I word",
     {0xFC000000, jr(ra), nop},
     {B},
     B,
     "instruction 0xFC000000 (.word 0xFC000000) is no MIPS I instruction"},
    {"entry not aligned", {jr(ra), nop}, {B + 2}, B + 2, "entry 0x80100002 is not a multiple of 4", kEntry},
    {"entry past the image",
     {jr(ra), nop},
     {B, B + 8},
     B + 8,
     "entry 0x80100008 lies outside the image (0x80100000 up to 0x80100008)",
     kEntry},
    {"entry below the base",
     {jr(ra), nop},
     {B - 4},
     B - 4,
     "entry 0x800FFFFC lies outside the image",
     kEntry},
    {"image ends before the final jump",
     {nop, nop},
     {B},
     B,
     "the function at 0x80100000 runs past the end of the image (0x80100000 up to 0x80100008)",
     kEntry},
    {"image ends in the delay slot",
     {nop, jr(ra)},
     {B},
     B,
     "the image is shorter than its entries need",
     kEntry},
    {"branch into a delay slot",
     {beq(a0, zero, B, B + 0x0C), nop, jal(0x80026BE8), nop, jr(ra), nop},
     {B},
     B,
     "0x80100000: instruction 0x10800002 (beq a0, zero, 0x8010000C) branches to 0x8010000C, the delay slot "
     "of the branch or jump at 0x80100008"},
    {"branch in a delay slot",
     {jal(0x80026BE8), beq(a0, zero, B + 4, B + 0x0C), nop, jr(ra), nop},
     {B},
     B + 4,
     "0x80100004: instruction 0x10800001 (beq a0, zero, 0x8010000C) stands in the delay slot of the branch "
     "or jump at 0x80100000"},
    {"secondary entry in a delay slot",
     {nop, jal(0x80026BE8), nop, jr(ra), nop},
     {B, B + 8},
     B + 8,
     "entry 0x80100008 lies in the delay slot of the branch or jump at 0x80100004 of the function at "
     "0x80100000",
     kEntry},
    {"dispatch site not a JR",
     kRegisterJump,
     {B},
     B,
     "dispatch site 0x80100000 holds instruction 0x24020001 (addiu v0, zero, 1), not a JR",
     kSite,
     {{B, {B + 0xC}}}},
    {"dispatch site a return",
     kRegisterJump,
     {B},
     B + 0x10,
     "dispatch site 0x80100010 is a JR through ra, a return, which takes no dispatch list",
     kSite,
     {{B + 4, {B + 0xC}}, {B + 0x10, {B + 0xC}}}}, // the first list brings the return into the body
    {"dispatch site in no function",
     kRegisterJump,
     {B},
     B + 0x40,
     "dispatch site 0x80100040 lies in no function",
     kSite,
     {{B + 0x40, {B + 0xC}}}},
    {"dispatch site not word aligned",
     kRegisterJump,
     {B},
     B + 6,
     "dispatch site 0x80100006 is not a multiple of 4",
     kSite,
     {{B + 6, {B + 0xC}}}},
    {"dispatch site listed twice",
     kRegisterJump,
     {B},
     B + 4,
     "dispatch site 0x80100004 is listed twice",
     kSite,
     {{B + 4, {B + 0xC}}, {B + 4, {B}}}},
    {"dispatch target outside the function",
     kRegisterJump,
     {B},
     B + 0x18,
     "dispatch target 0x80100018 of the JR at 0x80100004 lies outside the function at 0x80100000 (up to "
     "0x80100018)",
     kTarget,
     {{B + 4, {B + 0xC, B + 0x18}}},
     B + 4},
    {"dispatch target not word aligned",
     kRegisterJump,
     {B},
     B + 0xE,
     "dispatch target 0x8010000E of the JR at 0x80100004 is not a multiple of 4",
     kTarget,
     {{B + 4, {B + 0xE}}},
     B + 4},
    {"dispatch target listed twice",
     kRegisterJump,
     {B},
     B + 0xC,
     "dispatch target 0x8010000C of the JR at 0x80100004 is listed twice",
     kTarget,
     {{B + 4, {B + 0xC, B, B + 0xC}}},
     B + 4},
    {"dispatch target in a delay slot",
     kRegisterJump,
     {B},
     B + 0x14,
     "dispatch target 0x80100014 of the JR at 0x80100004 lies in the delay slot of the branch or jump at "
     "0x80100010",
     kTarget,
     {{B + 4, {B + 0x14}}},
     B + 4},
};

// The address after an image's last word must exist: at 2^32 it would wrap around to 0, and a body reaching
// it would end at 0.
TEST(Errors, ImageReachingTheEndOfTheAddressSpace) {
    for (const uint32_t base : {0xFFFFFFF8u, 0xFFFFFFF0u}) {
        SCOPED_TRACE(testing::Message() << std::hex << base);
        const std::vector<uint32_t> words =
            base == 0xFFFFFFF8u ? std::vector<uint32_t>{nop, j(0xFFFFFFF0), nop} // past the end
                                : std::vector<uint32_t>{nop, nop, jr(ra), nop};  // up to exactly 2^32
        EXPECT_THROW(translate({base, image_of(words), {base}}, "test"), TranslateError);
    }
}

// The bytes past the last whole word would be dropped unseen: an image of part words is refused where they
// begin.
TEST(Errors, ImageOfPartWords) {
    for (const size_t ragged : {1, 2, 3}) {
        std::vector<uint8_t> image = image_of({jr(ra), nop});
        image.resize(image.size() + ragged);
        try {
            translate({B, image, {B}}, "test");
            ADD_FAILURE() << "no error for " << ragged;
        } catch (const TranslateError &error) {
            EXPECT_EQ(error.fault(), TranslateError::Fault::Word);
            EXPECT_EQ(error.address(), B + 8);
            EXPECT_EQ(std::string(error.what()),
                      "the image ends in " + std::to_string(ragged) +
                          " bytes at 0x80100008 that make no whole word: an overlay "
                          "image is a whole number of 4-byte words");
        }
    }
}

TEST(Errors, EachKindOfBadInputNamesItsAddress) {
    for (const BadInput &bad : kBadInputs) {
        SCOPED_TRACE(bad.what);
        try {
            // The last two arguments are empty for most rows, which leaves the words and entries
            // as the only possible cause of the error.
            translate({B, image_of(bad.words), bad.entries, bad.dispatch, bad.requests}, "test");
            // Reached only when translate() returns normally. It records a failure without leaving
            // the loop, so the later rows still run.
            ADD_FAILURE() << "no error";
        } catch (const TranslateError &error) {
            EXPECT_EQ(error.address(), bad.address);
            EXPECT_EQ(error.fault(), bad.fault);
            EXPECT_EQ(error.site(), bad.site);
            // Searches for the row's text anywhere in the message and prints the full message when
            // it is not found.
            EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace psx::translator
