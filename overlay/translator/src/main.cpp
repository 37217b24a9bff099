// psx-translate: reads a module manifest and its overlay image, translates, and writes the outputs.
#include "cli_options.h"
#include "file_io.h"
#include "psx_translator/analysis_json.h"
#include "psx_translator/manifest.h"
#include "psx_translator/translate.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

using namespace psx::translator;

namespace {

std::string image_path(const CliOptions &options, const Manifest &manifest) {
    if (options.image) return *options.image;
    if (!manifest.image)
        throw ManifestError(manifest.path + ": the manifest names no image and none was given with --image");
    return (std::filesystem::path(manifest.path).parent_path() / *manifest.image).string();
}

// Where a person fixes the fault: the manifest's line for an entry or a dispatch list, else the image.
std::string fault_position(const TranslateError &error, const Manifest &manifest, const std::string &image) {
    switch (error.fault()) {
    case TranslateError::Fault::Entry:
        return manifest.position_of(error.address());
    case TranslateError::Fault::FormRequest:
        return manifest.position_of_function(error.address());
    case TranslateError::Fault::DispatchSite:
        return manifest.position_of_dispatch(error.address(), std::nullopt);
    case TranslateError::Fault::DispatchTarget:
        return manifest.position_of_dispatch(error.site(), error.address());
    case TranslateError::Fault::Word:
        break;
    }
    return image;
}

int run(const CliOptions &options) {
    const Manifest manifest = parse_manifest(read_text_file(options.manifest), options.manifest);
    const std::string image = image_path(options, manifest);
    const OverlayInput input{manifest.load_base, read_binary_file(image), manifest.entry_addresses(),
                             manifest.dispatch_lists(), manifest.form_requests()};
    Translation translation;
    try {
        translation =
            translate(input, manifest.name + " (" + std::filesystem::path(image).filename().string() + ")",
                      std::max<size_t>(options.sources.size(), 1));
    } catch (const TranslateError &error) {
        std::cerr << fault_position(error, manifest, image) << ": error: " << error.what() << "\n";
        return 1;
    }
    for (size_t part = 0; part < options.sources.size(); ++part)
        replace_file_if_changed(options.sources[part], translation.sources[part]);
    if (options.analysis) replace_file_if_changed(*options.analysis, analysis_json(translation.analysis));
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    try {
        return run(parse_cli_options({argv + 1, argv + argc}));
    } catch (const std::invalid_argument &error) {
        std::cerr << "psx-translate: " << error.what() << "\n" << kUsage;
    } catch (const std::exception &error) {
        std::cerr << "psx-translate: error: " << error.what() << "\n";
    }
    return 1;
}
