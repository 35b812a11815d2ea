// What the program asks of the desktop it starts on.
#pragma once

namespace teselario {

// Before the application is made: unless the player chose a platform, X11 first (XWayland on a Wayland
// desktop, where the windows can be placed beside each other) and Wayland when there is no X server.
// True when it chose; then, once the application is made, DejaLaPlataforma gives the choice back so the
// programs the game starts see the player's own environment.
bool EligePlataforma();
void DejaLaPlataforma();

} // namespace teselario
