/* SPDX-License-Identifier: GPL-3.0-or-later
 * SPDX-FileCopyrightText: 2026 Valdorno
 * Licensed under the GNU GPL, version 3 or (at your option) any later version. */
/* Gives each named letter a key of its own on the virtual display's keyboard, lower case plain and upper
 * case with Shift, on keys that hold nothing. Without one, xdotool lends a spare key to the letter for the
 * instant of the key press and takes it back; a program that reads the press after that instant, as a busy
 * machine makes it do, reads a key with no letter, and the letter is lost. Run before the program starts,
 * so it loads the keyboard with these keys already in it.
 *   asigna_teclas LETRA...      (X keysym names: ntilde uacute) */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>

int main(int argc, char** argv) {
    Display* pantalla = XOpenDisplay(NULL);
    if (!pantalla) {
        fprintf(stderr, "asigna_teclas: no hay pantalla\n");
        return 1;
    }
    int primera, ultima, porTecla;
    XDisplayKeycodes(pantalla, &primera, &ultima);
    KeySym* mapa = XGetKeyboardMapping(pantalla, (KeyCode)primera, ultima - primera + 1, &porTecla);
    int libre = ultima;
    for (int i = 1; i < argc; ++i) {
        const KeySym letra = XStringToKeysym(argv[i]);
        if (letra == NoSymbol) {
            fprintf(stderr, "asigna_teclas: «%s» no es una tecla\n", argv[i]);
            return 1;
        }
        if (XKeysymToKeycode(pantalla, letra) != 0) continue;
        /* The highest key with no symbol at all: nothing the program or the check uses. */
        for (;; --libre) {
            if (libre < primera) {
                fprintf(stderr, "asigna_teclas: no queda ninguna tecla libre\n");
                return 1;
            }
            int vacia = 1;
            for (int j = 0; j < porTecla; ++j)
                if (mapa[(libre - primera) * porTecla + j] != NoSymbol) vacia = 0;
            if (vacia) break;
        }
        KeySym par[2];
        XConvertCase(letra, &par[0], &par[1]);
        XChangeKeyboardMapping(pantalla, libre, 2, par, 1);
        --libre;
    }
    XSync(pantalla, False);
    XFree(mapa);
    XCloseDisplay(pantalla);
    return 0;
}
