// Layout of generated programs into one image, and the program list's text form.
#include "program_set.h"

#include "psx_common/hex_text.h"

#include <charconv>
#include <stdexcept>

namespace oracle {

// Program i owns the bytes from i * stride up to the next multiple, and its record's entry is the
// address of that slot. With a load base of 0x80010000 and a stride of 1024, the third seed's
// program enters at 0x80010800. Records keep the order of the seeds, and a repeated seed gets a
// slot of its own.
ProgramSet generate_program_set(std::span<const uint64_t> seeds, uint32_t load_base, uint32_t stride,
                                const GeneratorOptions &options) {
    ProgramSet set;
    set.load_base = load_base;
    set.image.resize(seeds.size() * size_t{stride});
    for (size_t i = 0; i < seeds.size(); ++i) {
        const uint32_t entry = load_base + static_cast<uint32_t>(i * stride);
        const GeneratedProgram program = generate_program(seeds[i], entry, options);
        // Checked before the copy, since a longer program would run into the next slot or, for the
        // last one, past the end of the image. A stride of 1024 takes up to 256 words.
        if (4 * program.words.size() > stride)
            throw std::length_error("the program of seed " + std::to_string(seeds[i]) + " has " +
                                    std::to_string(program.words.size()) + " words, more than a stride of " +
                                    std::to_string(stride) + " bytes holds");
        // Shifting the bytes out gives little-endian words whatever the host's byte order:
        // 0x03E00008 is stored as 08 00 E0 03.
        for (size_t w = 0; w < program.words.size(); ++w)
            for (size_t byte = 0; byte < 4; ++byte)
                set.image[i * stride + 4 * w + byte] = static_cast<uint8_t>(program.words[w] >> (8 * byte));
        set.programs.push_back({entry, seeds[i], program.base_register});
    }
    return set;
}

std::string format_program_list(std::span<const ProgramRecord> programs) {
    std::string text;
    for (const ProgramRecord &p : programs)
        text +=
            psx::hex8(p.entry) + " " + std::to_string(p.seed) + " " + std::to_string(p.base_register) + "\n";
    return text;
}

namespace {

// Cuts the next field off the front of `line`, so successive calls walk through it: "  12 7"
// yields "12" and leaves " 7". An empty result means nothing is left. Only spaces separate; a tab
// or carriage return stays in the field and makes its number invalid.
std::string_view next_field(std::string_view &line) {
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    line.remove_prefix(start);
    const size_t end = line.find(' ');
    const std::string_view field = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    return field;
}

// The whole field has to be the number: "12x" fails because parsing stops before its end, and a
// value too large for T fails with an error code.
template <class T> bool parse_number(std::string_view field, T &value, int base) {
    const auto [end, err] = std::from_chars(field.data(), field.data() + field.size(), value, base);
    return err == std::errc() && end == field.data() + field.size() && !field.empty();
}

ProgramRecord parse_record(std::string_view line) {
    ProgramRecord record;
    std::string_view entry = next_field(line);
    // The prefix test comes first because substr(2) throws on a shorter field, and from_chars
    // takes no "0x" itself.
    const bool entry_ok = entry.starts_with("0x") && parse_number(entry.substr(2), record.entry, 16);
    const bool seed_ok = parse_number(next_field(line), record.seed, 10);
    const bool base_ok = parse_number(next_field(line), record.base_register, 10) &&
                         record.base_register > 0 && record.base_register < 31;
    if (!entry_ok || !seed_ok || !base_ok || !next_field(line).empty())
        throw std::invalid_argument("expected \"<0xENTRY> <seed> <base register 1-30>\"");
    return record;
}

} // namespace

std::vector<ProgramRecord> parse_program_list(std::string_view text) {
    std::vector<ProgramRecord> programs;
    size_t line_number = 0;
    while (!text.empty()) {
        ++line_number;
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a newline consumes the rest, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank lines are skipped but still counted, so the number in an error matches the text.
        if (line.find_first_not_of(' ') == std::string_view::npos) continue;
        try {
            programs.push_back(parse_record(line));
        } catch (const std::invalid_argument &e) {
            throw std::runtime_error("program list line " + std::to_string(line_number) + ": " + e.what() +
                                     ", found \"" + std::string(line) + "\"");
        }
    }
    return programs;
}

} // namespace oracle
