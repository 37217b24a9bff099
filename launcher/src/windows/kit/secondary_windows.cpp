// The table through which the main window reaches the secondary windows.
#include "windows/kit/secondary_windows.h"

SecondaryWindows g_secondaryWindows;
