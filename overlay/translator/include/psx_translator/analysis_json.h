// The analysis as JSON, for people debugging a module and for tests: per function its kind, blocks,
// resume points, exits, hook sites per kind, i-cache fetch addresses and its register-jump dispatch sites
// (each target a block start or a landing, each list from the manifest or the image).
#pragma once

#include "psx_translator/analysis.h"

#include <string>

namespace psx::translator {

std::string analysis_json(const Analysis &analysis);

} // namespace psx::translator
