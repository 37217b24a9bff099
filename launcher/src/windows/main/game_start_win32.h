// PLAY and the bonus-mode button.
#pragma once

// Starts the game runtime (bonus: the bonus mode), or offers the setup
// wizard when the installation is not complete.
void LaunchGame(bool bonus);
