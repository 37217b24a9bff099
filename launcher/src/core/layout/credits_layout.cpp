// The credits window's layout rule.
#include "core/layout/credits_layout.h"

// Fixed margins and button sizes place six controls; at 720 × 650 the text field ends at 602,
// eight pixels above the buttons.
std::array<PixelRect, 6> CreditsControlRects(int width, int height) {
    return {{
        {18, 12, width - 36, 22},
        {18, 34, width - 36, 18},
        {18, 56, width - 36, height - 104},
        {18, height - 40, 180, 32},
        {206, height - 40, 190, 32},
        {width - 138, height - 40, 120, 32},
    }};
}
