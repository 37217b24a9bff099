// A module's manifest: the TOML file that names its overlay image, load base and entry list. Errors
// carry the file position of the bad key or value.
#pragma once

#include "psx_translator/emitted_forms.h"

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
    std::vector<ManifestFunction> functions;

    std::vector<uint32_t> entry_addresses() const;
    std::vector<FormRequest> form_requests() const;
    // "path:line:column" of the [[function]] table for address, or the path alone.
    std::string position_of_function(uint32_t address) const;
    // "path:line:column" of the entry at address, or the path alone when no entry has it.
    std::string position_of(uint32_t address) const;
};

class ManifestError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// path only names the manifest in messages; text is its content.
Manifest parse_manifest(std::string_view text, const std::string &path);

} // namespace psx::translator
