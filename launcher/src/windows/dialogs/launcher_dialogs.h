// The dialogs as the main window reaches them: the secondary windows' table
// filled with this folder's windows.
#pragma once

#include "windows/kit/secondary_windows.h"

extern const SecondaryWindows kLauncherDialogs;
