// The analysis as JSON, for people debugging a module and for tests: per function its kind, blocks,
// resume points, exits, hook sites per kind, i-cache fetch addresses and (empty until register-jump
// dispatch exists) its dispatch sites.
#pragma once

#include "psx_translator/analysis.h"

#include <string>

namespace psx::translator {

std::string analysis_json(const Analysis &analysis);

} // namespace psx::translator
