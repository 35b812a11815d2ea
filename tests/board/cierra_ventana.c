/* SPDX-License-Identifier: GPL-3.0-or-later
 * SPDX-FileCopyrightText: 2026 Valdorno
 * Licensed under the GNU GPL, version 3 or (at your option) any later version. */
/* Asks the window manager to close a window, as its close box does: the window manager then asks the
 * program, which closes the window its own way. (xdotool's windowclose destroys the window instead, which
 * the program never hears of as a close.)
 *   cierra_ventana ID          (the window's id, decimal or 0x hexadecimal) */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "uso: cierra_ventana ID\n");
        return 2;
    }
    char* fin = NULL;
    const unsigned long id = strtoul(argv[1], &fin, 0);
    if (!fin || *fin != '\0' || id == 0) {
        fprintf(stderr, "cierra_ventana: «%s» no es una ventana\n", argv[1]);
        return 2;
    }
    Display* pantalla = XOpenDisplay(NULL);
    if (!pantalla) {
        fprintf(stderr, "cierra_ventana: no hay pantalla\n");
        return 1;
    }
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = (Window)id;
    e.xclient.message_type = XInternAtom(pantalla, "_NET_CLOSE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = 2; /* asked for by a pager or the like, on the player's behalf */
    XSendEvent(pantalla, DefaultRootWindow(pantalla), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XCloseDisplay(pantalla);
    return 0;
}
