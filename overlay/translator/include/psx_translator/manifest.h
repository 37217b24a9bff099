// A module's manifest: the TOML file that names its overlay image, load base, entry list and the
// dispatch lists of register jumps. Errors carry the file position of the bad key or value.
#pragma once

#include "psx_translator/emitted_forms.h"
#include "psx_translator/overlay.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace psx::translator {

struct ManifestEntry {
    uint32_t address = 0;
    unsigned line = 0, column = 0; // where the manifest lists it
};

// A [[dispatch]] table: the JR at site and the addresses it can reach in its function.
struct ManifestDispatch {
    ManifestEntry site;
    std::vector<ManifestEntry> targets;
};

// A [[function]] table: the forms asked for one function.
struct ManifestFunction {
    FormRequest request;
    unsigned line = 0, column = 0; // where its table starts
};

struct Manifest {
    std::string path;
    std::string name;
    uint32_t load_base = 0;
    std::optional<std::string> image; // as written, relative to the manifest's folder
    std::vector<ManifestEntry> entries;
    std::vector<ManifestDispatch> dispatch;
    std::vector<ManifestFunction> functions;

    std::vector<uint32_t> entry_addresses() const;
    std::vector<DispatchList> dispatch_lists() const;
    std::vector<FormRequest> form_requests() const;
    // "path:line:column" of the [[function]] table for address, or the path alone.
    std::string position_of_function(uint32_t address) const;
    // What the translator starts from for this manifest and the overlay image: load base, entries,
    // dispatch lists and form requests; the build and the tests both take it from here.
    OverlayInput overlay_input(std::vector<uint8_t> image) const;
    // "path:line:column" of the entry at address, or the path alone when no entry has it.
    std::string position_of(uint32_t address) const;
    // "path:line:column" of the last table's site, or of the last listing of target in the last table of
    // site (the second of a site or target listed twice is the one at fault); the path alone if none.
    std::string position_of_dispatch(uint32_t site, std::optional<uint32_t> target) const;
};

class ManifestError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// path only names the manifest in messages; text is its content.
Manifest parse_manifest(std::string_view text, const std::string &path);

} // namespace psx::translator
