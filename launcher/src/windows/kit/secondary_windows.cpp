// The table through which the main window reaches the secondary windows.
#include "secondary_windows.h"

SecondaryWindows g_secondaryWindows;
