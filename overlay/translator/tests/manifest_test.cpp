// Reading module manifests: the keys, entry positions, and errors at the line and column at fault.
#include "psx_translator/manifest.h"

#include "manifest_text.h"

#include <gtest/gtest.h>

namespace psx::translator {
namespace {

// Parses manifests written as string literals and checks both the values read and the positions
// remembered for them. A Manifest hands out its entries, dispatch lists and form requests, and can
// later turn an address back into file, line and column, so that a fault found after parsing can
// still point into the text. The remaining tests cover the text check that runs ahead of the TOML
// parser and the messages of ManifestError. Lines and columns count from 1, so editing a literal
// usually means recounting the expected positions.
TEST(Manifest, ReadsItsKeysAndWhereEachEntryStands) {
    const Manifest m = parse_manifest("# a module\n"
                                      "name = \"ovl100-b\"\n"
                                      "load_base = 0x80100000\n"
                                      "image = \"ovl.bin\"\n"
                                      "entries = [0x80100004,\n"
                                      "           0x80100048]\n",
                                      "m.toml");
    EXPECT_EQ(m.name, "ovl100-b");
    EXPECT_EQ(m.load_base, 0x80100000u);
    EXPECT_EQ(m.image, "ovl.bin");
    EXPECT_EQ(m.entry_addresses(), (std::vector<uint32_t>{0x80100004, 0x80100048}));
    // The entry stands on the sixth line after eleven spaces, hence column 12.
    EXPECT_EQ(m.position_of(0x80100048), "m.toml:6:12");
    // This address is the load_base but not an entry, so no line is known for it and the file name
    // alone comes back.
    EXPECT_EQ(m.position_of(0x80100000), "m.toml");
}

TEST(Manifest, DispatchTablesAndWhereTheirAddressesStand) {
    const Manifest m = parse_manifest("name = \"x\"\nload_base = 0x80100000\nentries = [0x80100000]\n"
                                      "[[dispatch]]\n"
                                      "site = 0x80100010\n"
                                      "targets = [0x80100018, 0x80100020, 0x80100018]\n",
                                      "m.toml");
    ASSERT_EQ(m.dispatch_lists().size(), 1u);
    EXPECT_EQ(m.dispatch_lists()[0].site, 0x80100010u);
    // The repeated target is kept, in the order written. Parsing does not refuse it; translate()
    // does, as the error tests expect for a target listed twice.
    EXPECT_EQ(m.dispatch_lists()[0].targets, (std::vector<uint32_t>{0x80100018, 0x80100020, 0x80100018}));
    // Without a target the position is that of the site's value, after the seven characters of
    // "site = ".
    EXPECT_EQ(m.position_of_dispatch(0x80100010, std::nullopt), "m.toml:5:8");
    // For a repeated target the later listing is the useful one, as that is the one to remove. The
    // first value begins at column 12, and each value with its comma and space takes 12 columns,
    // so the third begins at 36.
    EXPECT_EQ(m.position_of_dispatch(0x80100010, 0x80100018), "m.toml:6:36"); // the second listing
    EXPECT_EQ(m.position_of_dispatch(0x80100014, std::nullopt), "m.toml");
}

TEST(Manifest, FunctionTablesAskForFormsAndLeaveTheRestOpen) {
    const Manifest m = parse_manifest("name = \"x\"\nload_base = 0x80100000\nentries = [0x80100000]\n"
                                      "[[function]]\naddress = 0x80100000\nstep = \"called\"\n"
                                      "unaligned = \"in_place\"\n"
                                      "[[function]]\naddress = 0x80100040\ninterrupt_check = \"inline\"\n"
                                      "timed_loads = \"called\"\nunaligned = \"helpers\"\n",
                                      "m.toml");
    const std::vector<FormRequest> requests = m.form_requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].function, 0x80100000u);
    // The array follows the order step, interrupt_check, timed_loads, unaligned. A key the table
    // does not give stays nullopt instead of taking a default, so the translator can still apply
    // its size rule there. For unaligned, "in_place" reads as Inline and "helpers" as Called.
    EXPECT_EQ(requests[0].forms, (std::array<std::optional<Form>, kFormSiteCount>{
                                     Form::Called, std::nullopt, std::nullopt, Form::Inline}));
    EXPECT_EQ(requests[1].forms, (std::array<std::optional<Form>, kFormSiteCount>{
                                     std::nullopt, Form::Inline, Form::Called, Form::Called}));
    // The position is that of the [[function]] header, not of the address key below it.
    EXPECT_EQ(m.position_of_function(0x80100040), "m.toml:8:1");
}

// Characters beyond ASCII stand in strings and comments, with or without a byte-order mark.
TEST(Manifest, StringsAndCommentsKeepEveryCharacter) {
    // The second text opens with a byte-order mark. The last two end in four quote marks: the
    // first belongs to the string and the other three close it, so a scan that stopped at the
    // first three would leave a stray quote behind.
    const char *const texts[] = {
        "# caf\xC3\xA9 \xE3\x80\x80\nname = \"\xC2\xA1ovl \xEF\xB6\xBF\" # \xEF\xBC\x81\nload_base = "
        "0\nentries = [0]\n",
        "\xEF\xBB\xBFname = '\xC2\xA1ovl \xEF\xB6\xBF'\nload_base = 0\nentries = [0]\n",
        "name = \"\"\"\xC2\xA1ovl \\\"\"\" \xEF\xB6\xBF\"\"\"\"\nload_base = 0\nentries = [0]\n",
        "name = '''\xC2\xA1ovl '' \xEF\xB6\xBF''''\nload_base = 0\nentries = [0]\n",
    };
    // The common start is five bytes long, two for the first character and three for "ovl". What
    // follows differs between the texts and is not compared.
    for (const char *text : texts)
        EXPECT_EQ(parse_manifest(text, "m.toml").name.substr(0, 5), "\xC2\xA1ovl") << text;
}

// The text check ahead of the parser lets characters beyond ASCII through wherever TOML has a string.
TEST(Manifest, TextCheckPassesStringsInEveryPlace) {
    // These texts lack the required keys, so they go to check_manifest_text() alone and not to
    // parse_manifest(). They place strings in nested arrays, inline tables, dotted keys and table
    // headers, and after a backslash that continues a line. The numbers 1e-5 and -16 contain a
    // minus sign but must not be taken for dates.
    const char *const texts[] = {
        "a = [\"\xC2\xA1\", '\xC2\xA1',\n  [\"\"\"\xC2\xA1\"\"\"], {b='\xC2\xA1', c.'\xC2\xA1' = "
        "\"\xC2\xA1\"}] # \xC2\xA1\n",
        "\"\xC2\xA1\".'\xC2\xA1' = 1\n[ \"\xC2\xA1\" . b ]\n[['\xC2\xA2']]\nx = '''\n\xC2\xA1'''\n",
        "a = \"\"\"\\\n   \\\"\xC2\xA1\"\"\"\nb = [1e-5, -16, +inf] # \xC2\xA1\n",
    };
    for (const char *text : texts)
        EXPECT_NO_THROW(check_manifest_text(text, "m.toml")) << text;
}

// The parser recurses once per part of a dotted key or table name, and tens of thousands of parts overflow
// its stack: keys and headers of more parts than any manifest needs are refused ahead of it, at their start.
TEST(Manifest, KeysOfManyPartsAreRefusedAtTheirPosition) {
    const auto dotted = [](const std::string &part, size_t parts, const std::string &dot = ".") {
        std::string key = part;
        for (size_t i = 1; i < parts; ++i)
            key += dot + part;
        return key;
    };
    const std::string head = "name = \"x\"\nload_base = 0\nentries = [0]\n";
    struct Case {
        std::string text;
        const char *message;
    };
    const Case cases[] = {
        {head + "[" + dotted("a", 40000) + "]\n",
         "m.toml:4:1: a key or table name of more than 8 dotted parts"},
        {head + "[[ " + dotted("a", 40000) + " ]]\n", "m.toml:4:1: a key or table name of more than 8"},
        {head + dotted("a", 40000) + " = 1\n", "m.toml:4:1: a key or table name of more than 8"},
        {head + "x = [{b = 1, " + dotted("\"a\"", 9, " . ") + " = 1}]\n", "m.toml:4:14: a key or table"},
        {head + "[function]\n" + dotted("'a'", 9) + " = 1\n", "m.toml:5:1: a key or table"},
        // As many parts as the check allows reach the parser, and the manifest's own keys are checked.
        {head + "[" + dotted("a", 8) + "]\n" + dotted("a", 8) + " = 1\n", "m.toml:4:2: unknown key 'a'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        try {
            parse_manifest(c.text, "m.toml");
            ADD_FAILURE() << "no error";
        } catch (const ManifestError &error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

TEST(Manifest, ImageIsOptional) {
    // Relies on an absent image testing as false; the three keys given here are enough for a
    // manifest.
    EXPECT_FALSE(
        parse_manifest("name = \"x\"\nload_base = 0x80100000\nentries = [0x80100000]\n", "m.toml").image);
}

TEST(Manifest, ErrorsNameTheFilePosition) {
    struct Case {
        const char *text;
        // Matched as a part of the message. The first case gives only "m.toml:2:", which leaves
        // the column and wording of a malformed number open.
        const char *message;
    };
    // A wrong value is reported at the value, an unknown key at the key. A key that is absent has
    // no place of its own, so the error points to 1:1 for the manifest and to the header for a
    // table, such as 4:1. The address limit is tested one past the 32-bit range with 0x100000000.
    // Among the byte cases, EF B6 BF differs from a byte-order mark only in its middle byte, C3
    // must be followed by a continuation byte and 28 is none, and ED A0 80 would encode a
    // surrogate, which UTF-8 does not allow.
    const Case cases[] = {
        {"name = \"x\"\nload_base = 0x8010000G\n", "m.toml:2:"},
        {"name = \"x\"\nload_base = 0x80100000\n", "m.toml:1:1: the manifest has no entries"},
        {"name = \"x\"\nentries = [1]\n", "the manifest has no load_base"},
        {"name = 3\nload_base = 0x80100000\nentries = [0]\n", "m.toml:1:8: name must be a string"},
        {"name = \"x\"\nload_base = -4\nentries = [0]\n", "m.toml:2:13: load_base must be an address"},
        {"name = \"x\"\nload_base = 0\nentries = []\n",
         "m.toml:3:11: entries must be a non-empty list of addresses"},
        {"name = \"x\"\nload_base = 0\nentries = [0, 0x100000000]\n",
         "m.toml:3:15: an entry must be an address"},
        {"name = \"x\"\nload_base = 0\nentries = [\"0x80100000\"]\n",
         "m.toml:3:12: an entry must be an address"},
        {"name = \"x\"\nload_base = 0\nentires = [0]\n", "m.toml:3:1: unknown key 'entires'"},
        {"name = \"x\"\nload_base = 0\nentries = [0]\ndispatch = 3\n",
         "m.toml:4:12: dispatch must be an array of tables"},
        {"name = \"x\"\nload_base = 0\nentries = [0]\n[[dispatch]]\nsite = 4\ntarget = [8]\n",
         "m.toml:6:1: unknown key 'target'"},
        {"name = \"x\"\nload_base = 0\nentries = [0]\n[[dispatch]]\ntargets = [8]\n",
         "m.toml:4:1: the manifest has no site"},
        {"name = \"x\"\nload_base = 0\nentries = [0]\n[[dispatch]]\nsite = 4\ntargets = []\n",
         "m.toml:6:11: targets must be a non-empty list of addresses"},
        {"name = \"x\"\nload_base = 0\nentries = [0]\n[[dispatch]]\nsite = 4\ntargets = [-8]\n",
         "m.toml:6:12: a target must be an address"},
        {"name = \"x\"\nload_base = 0\nentries = [0]\n[[function]]\nstep = \"called\"\n",
         "m.toml:4:1: the manifest has no address"},
        {"name = \"x\"\nload_base = 0\nentries = [0]\n[[function]]\naddress = 0\nstep = \"outline\"\n",
         "m.toml:6:8: step must be 'called' or 'inline', not 'outline'"},
        {"name = \"x\"\nload_base = 0\nentries = [0]\n[[function]]\naddress = 0\nunaligned = 1\n",
         "m.toml:6:13: unaligned must be 'helpers' or 'in_place'"},
        {"name = \"x\"\nload_base = 0\nentries = [0]\n[[function]]\naddress = 0\nsteps = \"inline\"\n",
         "m.toml:6:1: unknown key 'steps' in [[function]]"},
        {"name = \"x\"\nload_base = 0\nentries = [0]\nfunction = 3\n",
         "m.toml:4:12: function must be an array of tables"},
        {"name = \"x\"\nload_base = 0\nentries = [0]\n[[function]]\naddress = 0\n[[function]]\naddress = 0\n",
         "m.toml:6:1: a second [[function]] for 0x00000000 (the first is at m.toml:4:1)"},
        // What the TOML parser would mishandle is refused ahead of it.
        {"\xEF\xB6\xBF\x35", "m.toml:1:1: this character may stand only in a string or a comment"},
        {"name = \"x\" \xC2\xA1", "m.toml:1:12: this character may stand only in a string or a comment"},
        {"name = \"\"\"x\\\n  \xC2\xA1\"\"\"", "m.toml:2:3: this character may stand only"},
        {"name = \"\"\"x\\\xC2\xA1\"\"\"", "m.toml:1:13: this character may stand only"},
        {"name = 1'\xC7\xBF'", "m.toml:1:10: this character may stand only"}, // not a string: part of 1'
        {"name = 9['\xC7\xBF'", "m.toml:1:11: this character may stand only"},
        {"name = \"\xC3\x28\"", "m.toml:1:9: the manifest is not UTF-8 text"},
        {"name = \"\xED\xA0\x80\"", "m.toml:1:9: the manifest is not UTF-8 text"},
        {"name = \"x\"\n\n[%image]", "m.toml:3:2: a table header begins with a key"},
        {"entries = [\n  [0],\n]\n[[ \n", "m.toml:4:4: a table header begins with a key"},
        {"entries = [{a = [0]},\n}", "m.toml:2:1: '}' closes no inline table"},
        {"a = [1999-01-25 3]", "m.toml:1:6: a manifest holds no dates or times"},
        {"a = 2134-02-08Tz:3", "m.toml:1:5: a manifest holds no dates or times"},
        {"a = [-1e-5, 07:32:00]", "m.toml:1:13: a manifest holds no dates or times"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // The result is dropped, since only the exception matters; a return without one falls
            // through to the recorded failure.
            parse_manifest(c.text, "m.toml");
            ADD_FAILURE() << "no error";
        } catch (const ManifestError &error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace psx::translator
