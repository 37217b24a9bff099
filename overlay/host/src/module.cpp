// Loading one overlay module: interface exports, translated functions, extent.
#include "psx_host/module.h"

#include <algorithm>

#include "psx_common/hex_text.h"
#include "psx_host/export_names.h"
#include "shared_library.h"

namespace psx_host {
namespace {

// The cast trusts the caller to name the right function type, as a symbol carries no signature to
// check. The error text is a fragment that Module::load completes with the path.
template <typename Fn> Fn required_export(const SharedLibrary &library, const char *name) {
    void *symbol = library.symbol(name);
    if (!symbol) throw ModuleError(std::string("it does not export ") + name);
    return reinterpret_cast<Fn>(symbol);
}

std::vector<Function> translated_functions(const SharedLibrary &library, const ImageExports &exports) {
    std::vector<Function> functions;
    for (const std::string &name : exports.names) {
        const auto address = function_address_from_name(name);
        // Other exports, such as overlay_init, are skipped rather than refused.
        if (!address) continue;
        functions.push_back({*address, name, required_export<psx_translated_fn>(library, name.c_str())});
    }
    // Export tables are not ordered by address. The sort is what lets choose_load_base take
    // front() as the lowest address, and both lookups by address use binary search.
    std::sort(functions.begin(), functions.end(),
              [](const Function &a, const Function &b) { return a.address < b.address; });
    return functions;
}

std::uint32_t choose_load_base(const ModuleOptions &options, const ImageExports &exports,
                               const std::vector<Function> &functions) {
    // An explicit option beats the base in the module's internal name, which beats the lowest
    // function address. The name is the one stored in the image, so renaming the file does not
    // matter.
    if (options.base) return *options.base;
    if (auto base = load_base_from_module_name(exports.module_name)) return *base;
    if (functions.empty()) throw ModuleError("it has no func_ export and no load base was given");
    return functions.front().address;
}

} // namespace

std::unique_ptr<Module> Module::load(const std::filesystem::path &path, const ModuleOptions &options) {
    std::unique_ptr<Module> module(new Module);
    module->path_ = path;
    try {
        module->library_ = std::make_unique<SharedLibrary>(path);
        const SharedLibrary &library = *module->library_;
        module->abi_ = required_export<psx_overlay_abi_fn>(library, "overlay_abi");
        const std::uint32_t version = module->abi_();
        if (version != PSX_OVERLAY_ABI_VERSION)
            throw ModuleError("its overlay_abi answers " + psx::hex8(version) + ", this host speaks " +
                              psx::hex8(PSX_OVERLAY_ABI_VERSION));
        module->init_ = required_export<psx_overlay_init_fn>(library, "overlay_init");
        module->flush_ = required_export<psx_overlay_flush_cycles_fn>(library, "overlay_flush_cycles");
        module->pair_id_ = required_export<psx_overlay_pair_id_fn>(library, "overlay_pair_id");

        const ImageExports exports = library.exports();
        module->image_name_ = exports.module_name;
        module->functions_ = translated_functions(library, exports);
        const std::uint32_t base = choose_load_base(options, exports, module->functions_);
        // By default a module holds everything from its base to the end of main RAM in that segment.
        const std::uint32_t end = options.end.value_or((base & 0xE0000000u) + 0x00200000u);
        if (end <= base)
            throw ModuleError("its extent end " + psx::hex8(end) + " does not lie above its base " +
                              psx::hex8(base));
        module->extent_ = {base, end};
    } catch (const std::exception &error) {
        throw ModuleError(path.string() + ": cannot be used as an overlay module: " + error.what());
    }
    return module;
}

// Defined here because deleting the SharedLibrary needs its complete type.
Module::~Module() = default;

std::uint32_t Module::abi_version() const {
    return abi_();
}
std::uint64_t Module::pair_id() const {
    return pair_id_();
}
void Module::init(const psx_overlay_callbacks &table) const {
    init_(&table);
}
void Module::flush_cycles() const {
    flush_();
}

// The entry must match exactly; an address inside a function gives nullptr. function_holding
// handles that case.
const Function *Module::function_at(std::uint32_t entry) const {
    const auto found = std::lower_bound(functions_.begin(), functions_.end(), entry,
                                        [](const Function &f, std::uint32_t a) { return f.address < a; });
    return found != functions_.end() && found->address == entry ? &*found : nullptr;
}

const Function *Module::function_holding(std::uint32_t address) const {
    if (!extent_.contains(address)) return nullptr;
    // Finds the first function above the address, so the one before it is the candidate. With
    // functions at 0x80100000 and 0x80100400, address 0x80100404 gives the second. Sizes are
    // unknown, so the last function reaches to the end of the extent.
    const auto after = std::upper_bound(functions_.begin(), functions_.end(), address,
                                        [](std::uint32_t a, const Function &f) { return a < f.address; });
    // An explicit base can lie above some functions. Those below the extent do not hold addresses
    // inside it.
    if (after == functions_.begin() || std::prev(after)->address < extent_.begin) return nullptr;
    return &*std::prev(after);
}

} // namespace psx_host
