// Where the credits window's controls lie for a client area: the text field
// takes what the buttons and titles leave, the close button keeps to the right.
#pragma once

#include "core/layout/window_geometry.h"

#include <array>

// The title, subtitle, text field, copy, framework page and close buttons, in
// creation order, for a client area of `width` × `height` pixels.
std::array<PixelRect, 6> CreditsControlRects(int width, int height);

// The client area the credits window opens with.
inline constexpr int kCreditsClientWidth = 720;
inline constexpr int kCreditsClientHeight = 650;
