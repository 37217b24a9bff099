// Reading module manifests: the keys, entry positions, and errors at the line and column at fault.
#include "psx_translator/manifest.h"

#include <gtest/gtest.h>

namespace psx::translator {
namespace {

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
    EXPECT_EQ(m.position_of(0x80100048), "m.toml:6:12");
    EXPECT_EQ(m.position_of(0x80100000), "m.toml");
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
    EXPECT_EQ(requests[0].forms, (std::array<std::optional<Form>, kFormSiteCount>{
                                     Form::Called, std::nullopt, std::nullopt, Form::Inline}));
    EXPECT_EQ(requests[1].forms, (std::array<std::optional<Form>, kFormSiteCount>{
                                     std::nullopt, Form::Inline, Form::Called, Form::Called}));
    EXPECT_EQ(m.position_of_function(0x80100040), "m.toml:8:1");
}

TEST(Manifest, DispatchTablesAndWhereTheirAddressesStand) {
    const Manifest m = parse_manifest("name = \"x\"\nload_base = 0x80100000\nentries = [0x80100000]\n"
                                      "[[dispatch]]\n"
                                      "site = 0x80100010\n"
                                      "targets = [0x80100018, 0x80100020, 0x80100018]\n",
                                      "m.toml");
    ASSERT_EQ(m.dispatch_lists().size(), 1u);
    EXPECT_EQ(m.dispatch_lists()[0].site, 0x80100010u);
    EXPECT_EQ(m.dispatch_lists()[0].targets, (std::vector<uint32_t>{0x80100018, 0x80100020, 0x80100018}));
    EXPECT_EQ(m.position_of_dispatch(0x80100010, std::nullopt), "m.toml:5:8");
    EXPECT_EQ(m.position_of_dispatch(0x80100010, 0x80100018), "m.toml:6:36"); // the second listing
    EXPECT_EQ(m.position_of_dispatch(0x80100014, std::nullopt), "m.toml");
}

TEST(Manifest, ImageIsOptional) {
    EXPECT_FALSE(
        parse_manifest("name = \"x\"\nload_base = 0x80100000\nentries = [0x80100000]\n", "m.toml").image);
}

TEST(Manifest, ErrorsNameTheFilePosition) {
    struct Case {
        const char *text;
        const char *message;
    };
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
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parse_manifest(c.text, "m.toml");
            ADD_FAILURE() << "no error";
        } catch (const ManifestError &error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace psx::translator
