// psx-translate: reads a module manifest and its overlay image, translates, and writes the outputs.
#include "cli_options.h"
#include "file_io.h"
#include "file_roles.h"
#include "psx_common/hex_text.h"
#include "psx_translator/analysis_json.h"
#include "psx_translator/manifest.h"
#include "psx_translator/mips.h"
#include "psx_translator/translate.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <utility>

using namespace psx::translator;

namespace {

// The image the options name, or else the manifest's, found from the manifest's folder.
std::optional<std::string> image_path(const CliOptions &options, const Manifest &manifest) {
    // A path given with --image is used as written, so it is relative to the working directory,
    // unlike the manifest's own.
    if (options.image) return *options.image;
    if (!manifest.image) return std::nullopt;
    // An image "a.bin" in "mods/a.toml" becomes "mods/a.bin". An absolute image path replaces the
    // folder altogether, as path's operator/ does.
    return (std::filesystem::path(manifest.path).parent_path() / *manifest.image).string();
}

// Where a person fixes the fault: the manifest's line for an entry, a dispatch list or a [[function]]
// table, else the image.
std::string fault_position(const TranslateError &error, const Manifest &manifest, const std::string &image) {
    switch (error.fault()) {
    case TranslateError::Fault::Entry:
        return manifest.position_of(error.address());
    case TranslateError::Fault::DispatchSite:
        // Without a target the position is that of the site itself; the case below passes both,
        // since there address() is the target and site() the jump.
        return manifest.position_of_dispatch(error.address(), std::nullopt);
    case TranslateError::Fault::DispatchTarget:
        return manifest.position_of_dispatch(error.site(), error.address());
    case TranslateError::Fault::FormRequest:
        return manifest.position_of_function(error.address());
    // A word that cannot be translated has no place in the manifest, so the image's path is
    // returned.
    case TranslateError::Fault::Word:
        break;
    }
    return image;
}

// What the build reads when it configures a module, before the image may exist: one fact a line.
void print_facts(const Manifest &manifest, const std::optional<std::string> &image) {
    if (image && image->find('\n') != std::string::npos)
        throw FileError("the image's file name holds a line break, which the build cannot read: give the "
                        "image a name of one line");
    std::cout << "load_base " << psx::hex8(manifest.load_base) << "\nentries " << manifest.entries.size()
              << "\n";
    if (image) std::cout << "image " << *image << "\n";
    if (!std::cout.flush()) throw FileError("cannot write to standard output");
}

// One line per register jump that keeps no list: it leaves the function with every value it takes, which is
// right only where each of them is a block start, so the porter learns where a list may be needed.
void warn_of_unlisted_jumps(const Analysis &analysis, const std::string &image, const std::string &manifest) {
    for (const Function &function : analysis.functions)
        for (const UnlistedJump &jump : function.unlisted_jumps)
            std::cerr
                << image << ": warning: the JR at " << psx::hex8(jump.site) << " through "
                << register_name(jump.jump_register) << " keeps no dispatch list ("
                << no_list_reason_names(jump.reason).text
                << "): where it can reach an address inside a block, give its targets in a [[dispatch]] "
                   "table of "
                << manifest << "\n";
}

std::vector<FileRole> outputs_of(const CliOptions &options) {
    std::vector<FileRole> outputs;
    for (const std::string &source : options.sources)
        outputs.push_back({"--source", source});
    if (options.analysis) outputs.push_back({"--analysis", *options.analysis});
    return outputs;
}

int run(const CliOptions &options) {
    const Manifest manifest = parse_manifest(read_manifest_file(options.manifest), options.manifest);
    const std::optional<std::string> named_image = image_path(options, manifest);
    if (options.facts) {
        print_facts(manifest, named_image);
        return 0;
    }
    if (!named_image)
        throw ManifestError(manifest.path + ": the manifest names no image and none was given with --image");
    const std::string &image = *named_image;
    const std::vector<std::string> replaced = check_file_roles(
        {{"--manifest", options.manifest}, {options.image ? "--image" : "the manifest's image", image}},
        outputs_of(options));
    const OverlayInput input = manifest.overlay_input(read_image_file(image));
    Translation translation;
    try {
        translation =
            translate(input, manifest.name + " (" + std::filesystem::path(image).filename().string() + ")",
                      std::max<size_t>(options.sources.size(), 1));
    } catch (const TranslateError &error) {
        std::cerr << fault_position(error, manifest, image) << ": error: " << error.what() << "\n";
        return 1;
    }
    warn_of_unlisted_jumps(translation.analysis, image, manifest.path);
    std::vector<OutputFile> outputs; // in the order of outputs_of
    for (size_t part = 0; part < options.sources.size(); ++part)
        outputs.push_back({replaced[part], std::move(translation.sources[part])});
    if (options.analysis) outputs.push_back({replaced.back(), analysis_json(translation.analysis)});
    replace_files_if_changed(outputs);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    // Parsing the options stands inside the try, so a bad command line ends in the first handler.
    // That handler must come first: std::invalid_argument is itself a std::exception, and the
    // general one would leave out the usage text.
    try {
        return run(parse_cli_options({argv + 1, argv + argc}));
    } catch (const std::invalid_argument &error) {
        std::cerr << "psx-translate: " << error.what() << "\n" << kUsage;
    } catch (const std::exception &error) {
        std::cerr << "psx-translate: error: " << error.what() << "\n";
    }
    return 1;
}
