// Reading a module manifest with toml++. The manifest is small and strict: known keys only, addresses
// as 32-bit integers, every mistake reported at its line and column.
#include "psx_translator/manifest.h"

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

std::string position(const std::string &path, const ManifestEntry &entry) {
    return path + ":" + std::to_string(entry.line) + ":" + std::to_string(entry.column);
}

ManifestEntry located_address(const std::string &path, const toml::node &node, const std::string &key) {
    return {address_value(path, node, key), node.source().begin.line, node.source().begin.column};
}

// The [[dispatch]] tables: each a site and a non-empty list of targets. Whether they fit the code is
// the translator's to say.
std::vector<ManifestDispatch> dispatch_tables(const std::string &path, const toml::node &node) {
    const toml::array *tables = node.as_array();
    if (!tables || !tables->is_array_of_tables())
        fail(path, node.source(), "dispatch must be an array of tables ([[dispatch]])");
    std::vector<ManifestDispatch> result;
    for (const toml::node &element : *tables) {
        const toml::table &table = *element.as_table();
        for (auto &&[key, value] : table)
            if (key != "site" && key != "targets")
                fail(path, key.source(),
                     "unknown key '" + std::string(key.str()) +
                         "' (a dispatch table holds site and targets)");
        ManifestDispatch dispatch{located_address(path, required(path, table, "site"), "site"), {}};
        const toml::node &targets = required(path, table, "targets");
        const toml::array *list = targets.as_array();
        if (!list || list->empty())
            fail(path, targets.source(), "targets must be a non-empty list of addresses");
        for (const toml::node &target : *list)
            dispatch.targets.push_back(located_address(path, target, "a target"));
        result.push_back(std::move(dispatch));
    }
    return result;
}

} // namespace

OverlayInput Manifest::overlay_input(std::vector<uint8_t> image) const {
    return {load_base, std::move(image), entry_addresses(), dispatch_lists()};
}

std::vector<DispatchList> Manifest::dispatch_lists() const {
    std::vector<DispatchList> lists;
    for (const ManifestDispatch &table : dispatch) {
        DispatchList list{table.site.address, {}};
        for (const ManifestEntry &target : table.targets)
            list.targets.push_back(target.address);
        lists.push_back(std::move(list));
    }
    return lists;
}

std::string Manifest::position_of_dispatch(uint32_t site, std::optional<uint32_t> target) const {
    std::optional<ManifestEntry> found;
    for (const ManifestDispatch &table : dispatch) {
        if (table.site.address != site) continue;
        found = table.site;
        if (!target) continue;
        found.reset();
        for (const ManifestEntry &listed : table.targets)
            if (listed.address == *target) found = listed;
    }
    return found ? position(path, *found) : path;
}

std::vector<uint32_t> Manifest::entry_addresses() const {
    std::vector<uint32_t> addresses;
    for (const ManifestEntry &entry : entries)
        addresses.push_back(entry.address);
    return addresses;
}

std::string Manifest::position_of(uint32_t address) const {
    for (const ManifestEntry &entry : entries)
        if (entry.address == address) return position(path, entry);
    return path;
}

Manifest parse_manifest(std::string_view text, const std::string &path) {
    toml::table table;
    try {
        table = toml::parse(text, path);
    } catch (const toml::parse_error &error) {
        fail(path, error.source(), std::string(error.description()));
    }
    for (auto &&[key, node] : table)
        if (key != "name" && key != "load_base" && key != "image" && key != "entries" && key != "dispatch")
            fail(path, key.source(),
                 "unknown key '" + std::string(key.str()) +
                     "' (a manifest holds name, load_base, image, entries and dispatch)");

    Manifest manifest;
    manifest.path = path;
    manifest.name = string_value(path, required(path, table, "name"), "name");
    manifest.load_base = address_value(path, required(path, table, "load_base"), "load_base");
    if (const toml::node *image = table.get("image")) manifest.image = string_value(path, *image, "image");

    const toml::node &entries = required(path, table, "entries");
    const toml::array *list = entries.as_array();
    if (!list || list->empty()) fail(path, entries.source(), "entries must be a non-empty list of addresses");
    for (const toml::node &entry : *list)
        manifest.entries.push_back(located_address(path, entry, "an entry"));
    if (const toml::node *dispatch = table.get("dispatch"))
        manifest.dispatch = dispatch_tables(path, *dispatch);
    return manifest;
}

} // namespace psx::translator
