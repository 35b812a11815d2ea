// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// What the program asks of the desktop it starts on: which window system, and one font for every widget
// that has none of its own.
#pragma once

#include <thread>

namespace teselario {

// Before the application is made: unless the player chose a platform, X11 first (XWayland on a Wayland
// desktop, where the windows can be placed beside each other) and Wayland when there is no X server.
// True when it chose; then, once the application is made, DejaLaPlataforma gives the choice back so the
// programs the game starts see the player's own environment.
bool EligePlataforma();
void DejaLaPlataforma();

// Before the application is made: on X11 each paint travels in its request instead of through shared
// memory, whose completion event woke the program twice more for every second the clock shows; the game's
// paints are a tile or a label, which the request carries as fast. Unless the player set the toolkit's
// QT_XCB_NO_MITSHM. True when it was set here; then DejaLaMemoriaCompartida gives it back, as above.
bool PintaSinMemoriaCompartida();
void DejaLaMemoriaCompartida();

// After the application is made: menus, message boxes and the file chooser take the interface's font
// instead of whatever fontconfig's sans is on this machine; the designed windows keep their own.
void PonFuenteDeLaInterfaz();

// Right after the application is made: the toolkit asks fontconfig for the desktop's fonts on another
// core, some 10 ms of reading its configuration, while this one builds the splash, which waits for them
// only when it first lays out a text. The thread is joined when the result is dropped; when none can be
// started, the fonts are looked up on first use, as they would be without this.
std::jthread BuscaLasFuentesAparte();

// How many cores the program may run on, as the scheduler lets it (a `taskset` or a container's limit
// counts), at least 1. On one core a start-up helper only queues behind the work it was to run beside.
int CpusDelPrograma();

// Whether the program is a Wayland client: there the compositor places every window and draws no frame
// the program doesn't ask for.
bool EnWayland();

} // namespace teselario
