// Reading a module manifest with toml++. The manifest is small and strict: four known keys, addresses
// as 32-bit integers, every mistake reported at its line and column.
#include "psx_translator/manifest.h"

#include "manifest_text.h"

#include <toml++/toml.h>

namespace psx::translator {
namespace {

[[noreturn]] void fail(const std::string &path, const toml::source_region &where, const std::string &what) {
    throw ManifestError(path + ":" + std::to_string(where.begin.line) + ":" +
                        std::to_string(where.begin.column) + ": " + what);
}

uint32_t address_value(const std::string &path, const toml::node &node, const std::string &key) {
    const auto *value = node.as_integer();
    if (!value || value->get() < 0 || value->get() > 0xFFFFFFFFll)
        fail(path, node.source(), key + " must be an address, an integer from 0 to 0xFFFFFFFF");
    return static_cast<uint32_t>(value->get());
}

const toml::node &required(const std::string &path, const toml::table &table, const char *key) {
    const toml::node *node = table.get(key);
    if (!node) fail(path, table.source(), std::string("the manifest has no ") + key);
    return *node;
}

std::string string_value(const std::string &path, const toml::node &node, const std::string &key) {
    const auto *value = node.as_string();
    if (!value) fail(path, node.source(), key + " must be a string");
    return value->get();
}

} // namespace

std::vector<uint32_t> Manifest::entry_addresses() const {
    std::vector<uint32_t> addresses;
    for (const ManifestEntry &entry : entries)
        addresses.push_back(entry.address);
    return addresses;
}

std::string Manifest::position_of(uint32_t address) const {
    for (const ManifestEntry &entry : entries)
        if (entry.address == address)
            return path + ":" + std::to_string(entry.line) + ":" + std::to_string(entry.column);
    return path;
}

Manifest parse_manifest(std::string_view text, const std::string &path) {
    check_manifest_text(text, path);
    toml::table table;
    try {
        table = toml::parse(text, path);
    } catch (const toml::parse_error &error) {
        fail(path, error.source(), std::string(error.description()));
    }
    for (auto &&[key, node] : table)
        if (key != "name" && key != "load_base" && key != "image" && key != "entries")
            fail(path, key.source(),
                 "unknown key '" + std::string(key.str()) +
                     "' (a manifest holds name, load_base, image and entries)");

    Manifest manifest;
    manifest.path = path;
    manifest.name = string_value(path, required(path, table, "name"), "name");
    manifest.load_base = address_value(path, required(path, table, "load_base"), "load_base");
    if (const toml::node *image = table.get("image")) manifest.image = string_value(path, *image, "image");

    const toml::node &entries = required(path, table, "entries");
    const toml::array *list = entries.as_array();
    if (!list || list->empty()) fail(path, entries.source(), "entries must be a non-empty list of addresses");
    for (const toml::node &entry : *list)
        manifest.entries.push_back(
            {address_value(path, entry, "an entry"), entry.source().begin.line, entry.source().begin.column});
    return manifest;
}

} // namespace psx::translator
