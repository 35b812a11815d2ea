// What the program asks of the desktop it starts on: which window system, and one font for every widget
// that has none of its own.
#pragma once

namespace teselario {

// Before the application is made: unless the player chose a platform, X11 first (XWayland on a Wayland
// desktop, where the windows can be placed beside each other) and Wayland when there is no X server.
// True when it chose; then, once the application is made, DejaLaPlataforma gives the choice back so the
// programs the game starts see the player's own environment.
bool EligePlataforma();
void DejaLaPlataforma();

// After the application is made: menus, message boxes and the file chooser take the interface's font
// instead of whatever fontconfig's sans is on this machine; the designed windows keep their own.
void PonFuenteDeLaInterfaz();

} // namespace teselario
