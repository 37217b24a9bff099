// How each function of an analysis is emitted, decided after the analysis from its facts: the forms of its
// layer calls (the translator's rule for its size, then what the manifest asks) and, where it expands its
// steps, the runs of steps taken together.
#pragma once

#include "psx_translator/analysis.h"
#include "psx_translator/overlay.h"

namespace psx::translator {

// The analysis with its emission plan: what the module's sources are generated from. Throws TranslateError
// for bad input, a form request that names no function among it.
Analysis planned_analysis(const OverlayInput &input);

} // namespace psx::translator
