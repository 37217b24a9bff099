// Reading a module manifest with toml++. The manifest is small and strict: known keys only, addresses
// as 32-bit integers, every mistake reported at its line and column.
#include "psx_translator/manifest.h"

#include "manifest_text.h"
#include "psx_common/hex_text.h"
#include "psx_translator/overlay.h"

#include <toml++/toml.h>

namespace psx::translator {
namespace {

// Being noreturn, it lets callers use a pointer right after testing it for null, and lets
// form_value end without a return.
[[noreturn]] void fail(const std::string &path, const toml::source_region &where, const std::string &what) {
    throw ManifestError(path + ":" + std::to_string(where.begin.line) + ":" +
                        std::to_string(where.begin.column) + ": " + what);
}

uint32_t address_value(const std::string &path, const toml::node &node, const std::string &key) {
    // as_integer gives null for any other type, so a quoted "0x80010000" is refused too. TOML
    // integers are signed 64-bit: 0x80010000 arrives as a positive number, and the range must be
    // checked before the cast, which would silently drop the upper half.
    const auto *value = node.as_integer();
    if (!value || value->get() < 0 || value->get() > 0xFFFFFFFFll)
        fail(path, node.source(), key + " must be an address, an integer from 0 to 0xFFFFFFFF");
    return static_cast<uint32_t>(value->get());
}

const toml::node &required(const std::string &path, const toml::table &table, const char *key) {
    const toml::node *node = table.get(key);
    // A missing key has no position of its own, so the error points at the table that should hold
    // it. The reference returned points into that table and lives no longer than it does.
    if (!node) fail(path, table.source(), std::string("the manifest has no ") + key);
    return *node;
}

std::string string_value(const std::string &path, const toml::node &node, const std::string &key) {
    const auto *value = node.as_string();
    if (!value) fail(path, node.source(), key + " must be a string");
    return value->get();
}

std::string position(const std::string &path, unsigned line, unsigned column) {
    return path + ":" + std::to_string(line) + ":" + std::to_string(column);
}

std::string position(const std::string &path, const ManifestEntry &entry) {
    return position(path, entry.line, entry.column);
}

// The position is kept beside the address because the translator finds faults only later, when the
// TOML tree is gone and nothing but the address comes back with the error.
ManifestEntry located_address(const std::string &path, const toml::node &node, const std::string &key) {
    return {address_value(path, node, key), node.source().begin.line, node.source().begin.column};
}

// The [[dispatch]] tables: each a site and a non-empty list of targets. Whether they fit the code is
// the translator's to say.
std::vector<ManifestDispatch> dispatch_tables(const std::string &path, const toml::node &node) {
    const toml::array *tables = node.as_array();
    // Past this check each element is a table, which is why as_table below is dereferenced without
    // a test.
    if (!tables || !tables->is_array_of_tables())
        fail(path, node.source(), "dispatch must be an array of tables ([[dispatch]])");
    std::vector<ManifestDispatch> result;
    for (const toml::node &element : *tables) {
        const toml::table &table = *element.as_table();
        // Unknown keys are looked for before the required ones, so a misspelt "sites" is reported
        // at the word itself and not as a missing site.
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
        // Each target keeps its own position, so that position_of_dispatch can point at one target
        // within a long list.
        for (const toml::node &target : *list)
            dispatch.targets.push_back(located_address(path, target, "a target"));
        result.push_back(std::move(dispatch));
    }
    return result;
}

std::optional<Form> form_value(const std::string &path, const toml::node &node, const FormSiteNames &names) {
    // The accepted words come from the names of the form site, so one function serves each key and
    // its messages list the right choices.
    const std::string choices = "'" + std::string(names.called) + "' or '" + std::string(names.inlined) + "'";
    const auto *value = node.as_string();
    if (!value) fail(path, node.source(), std::string(names.key) + " must be " + choices);
    // The result holds a value whenever the function returns; an empty optional in a request
    // therefore means that the manifest did not name that form.
    if (value->get() == names.called) return Form::Called;
    if (value->get() == names.inlined) return Form::Inline;
    fail(path, node.source(),
         std::string(names.key) + " must be " + choices + ", not '" + value->get() + "'");
}

std::optional<FormSite> form_site(std::string_view key) {
    // The index found here is also the slot in FormRequest::forms, so the names and the slots must
    // follow the same FormSite order.
    for (size_t i = 0; i < kFormSiteCount; ++i)
        if (form_site_names(static_cast<FormSite>(i)).key == key) return static_cast<FormSite>(i);
    return std::nullopt;
}

ManifestFunction function_table(const std::string &path, const toml::node &node) {
    const toml::table *table = node.as_table();
    if (!table) fail(path, node.source(), "each [[function]] must be a table");
    ManifestFunction function{{}, node.source().begin.line, node.source().begin.column};
    // The address is read before the other keys, so a table without one is reported as such even
    // if it also holds an unknown key.
    function.request.function = address_value(path, required(path, *table, "address"), "address");
    for (auto &&[key, value] : *table) {
        if (key == "address") continue;
        const std::optional<FormSite> site = form_site(key.str());
        if (!site)
            fail(
                path, key.source(),
                "unknown key '" + std::string(key.str()) +
                    "' in [[function]] (it holds address, step, interrupt_check, timed_loads and unaligned)");
        // Only the slots of keys present are filled; the others stay as the empty initialiser left
        // them. TOML allows a key once per table, so no slot is written twice.
        function.request.forms[static_cast<size_t>(*site)] = form_value(path, value, form_site_names(*site));
    }
    return function;
}

std::vector<ManifestFunction> function_tables(const std::string &path, const toml::node &node) {
    const toml::array *list = node.as_array();
    if (!list) fail(path, node.source(), "function must be an array of tables, each written [[function]]");
    std::vector<ManifestFunction> functions;
    for (const toml::node &item : *list) {
        ManifestFunction function = function_table(path, item);
        // Two tables for one function could ask for different forms, so the second is an error,
        // reported where it stands with the position of the first in the message. Comparing with
        // all earlier tables is quadratic, which matters little for lists written by hand.
        for (const ManifestFunction &earlier : functions)
            if (earlier.request.function == function.request.function)
                fail(path, item.source(),
                     "a second [[function]] for " + hex8(function.request.function) + " (the first is at " +
                         position(path, earlier.line, earlier.column) + ")");
        functions.push_back(function);
    }
    return functions;
}

} // namespace

OverlayInput Manifest::overlay_input(std::vector<uint8_t> image) const {
    // The image is moved in while the lists are built afresh from the manifest, which stays whole:
    // the caller still needs its positions if the translation fails.
    return {load_base, std::move(image), entry_addresses(), dispatch_lists(), form_requests()};
}

std::vector<DispatchList> Manifest::dispatch_lists() const {
    std::vector<DispatchList> lists;
    for (const ManifestDispatch &table : dispatch) {
        // The positions are dropped here, leaving plain addresses in manifest order;
        // position_of_dispatch later finds the way back from an address.
        DispatchList list{table.site.address, {}};
        for (const ManifestEntry &target : table.targets)
            list.targets.push_back(target.address);
        lists.push_back(std::move(list));
    }
    return lists;
}

std::string Manifest::position_of_dispatch(uint32_t site, std::optional<uint32_t> target) const {
    // The search goes through all tables, and each one for this site replaces what an earlier one
    // found, so the last decides. With a target, the site's own position is discarded and only a
    // listed target counts. If nothing is found, the bare path still tells the user which file to
    // open.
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

std::vector<FormRequest> Manifest::form_requests() const {
    std::vector<FormRequest> requests;
    for (const ManifestFunction &function : functions)
        requests.push_back(function.request);
    return requests;
}

std::string Manifest::position_of_function(uint32_t address) const {
    // At most one table can match in a parsed manifest, since function_tables refuses a second one
    // for the same address.
    for (const ManifestFunction &function : functions)
        if (function.request.function == address) return position(path, function.line, function.column);
    return path;
}

std::vector<uint32_t> Manifest::entry_addresses() const {
    std::vector<uint32_t> addresses;
    for (const ManifestEntry &entry : entries)
        addresses.push_back(entry.address);
    return addresses;
}

std::string Manifest::position_of(uint32_t address) const {
    // If an address is listed twice, the first entry gives the position.
    for (const ManifestEntry &entry : entries)
        if (entry.address == address) return position(path, entry);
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
        if (key != "name" && key != "load_base" && key != "image" && key != "entries" && key != "dispatch" &&
            key != "function")
            fail(path, key.source(),
                 "unknown key '" + std::string(key.str()) +
                     "' (a manifest holds name, load_base, image, entries, [[dispatch]] and [[function]] tables)");

    Manifest manifest;
    manifest.path = path;
    manifest.name = string_value(path, required(path, table, "name"), "name");
    const toml::node &load_base = required(path, table, "load_base");
    manifest.load_base = address_value(path, load_base, "load_base");
    if (manifest.load_base % 4 != 0) // instruction words would be read from the middle of the image's
        fail(path, load_base.source(), "load_base " + hex8(manifest.load_base) + " is not a multiple of 4");
    if (const toml::node *image = table.get("image")) manifest.image = string_value(path, *image, "image");

    const toml::node &entries = required(path, table, "entries");
    const toml::array *list = entries.as_array();
    if (!list || list->empty()) fail(path, entries.source(), "entries must be a non-empty list of addresses");
    for (const toml::node &entry : *list)
        manifest.entries.push_back(located_address(path, entry, "an entry"));
    if (const toml::node *dispatch = table.get("dispatch"))
        manifest.dispatch = dispatch_tables(path, *dispatch);
    if (const toml::node *functions = table.get("function"))
        manifest.functions = function_tables(path, *functions);
    return manifest;
}

} // namespace psx::translator
