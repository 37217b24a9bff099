// A minimal PNG writer for test dumps, independent of the codec under test:
// 8-bit RGBA, no filter, deflate in stored blocks.
#pragma once

#include <string>

#include "core/sharp_font/epx.h"

std::string EncodeStoredPng(const Argb &image);
