/* SPDX-License-Identifier: GPL-3.0-or-later
 * SPDX-FileCopyrightText: 2026 Valdorno
 * Licensed under the GNU GPL, version 3 or (at your option) any later version. */
/* Starts a program and times it until the top-level window with the given title shows its first frame on
 * the X display: mapped, and drawn into once. A window counts as drawn when the X server first reports
 * damage to it, which comes with the program's first paint (the toolkit leaves the server nothing to paint
 * for it). Then it reads the process's peak memory and ends it.
 * Prints "<ms to that window's first frame> <VmHWM kB> <ms to its map> <ms to the first frame of the
 * program's first window>"; the last is the first when the titled window is the program's only one. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double ahora(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static long picoMemoria(pid_t pid) {
    char ruta[64], linea[256];
    snprintf(ruta, sizeof ruta, "/proc/%d/status", (int)pid);
    FILE* f = fopen(ruta, "r");
    long kb = -1;
    if (!f) return kb;
    while (fgets(linea, sizeof linea, f))
        if (sscanf(linea, "VmHWM: %ld kB", &kb) == 1) break;
    fclose(f);
    return kb;
}

static int tieneTitulo(Display* x, Window w, const char* titulo) {
    char* nombre = NULL;
    int igual = 0;
    if (XFetchName(x, w, &nombre) && nombre) {
        igual = strcmp(nombre, titulo) == 0;
        XFree(nombre);
    }
    return igual;
}

/* An X error about a window that went away before we looked at it is no fault of the program measured. */
static int ignoraError(Display* x, XErrorEvent* e) {
    (void)x;
    (void)e;
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "uso: %s TITULO PROGRAMA [ARGS...]\n", argv[0]);
        return 2;
    }
    Display* x = XOpenDisplay(NULL);
    if (!x) {
        fprintf(stderr, "sin pantalla X\n");
        return 2;
    }
    int eventoDano, errorDano;
    if (!XDamageQueryExtension(x, &eventoDano, &errorDano)) {
        fprintf(stderr, "la pantalla X no tiene la extensión DAMAGE\n");
        return 2;
    }
    XSetErrorHandler(ignoraError);
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    XSync(x, True);
    const double inicio = ahora();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    /* Every top-level window is watched from its creation on, before the program can draw into it. */
    Window principal = None;
    double mapa = -1, cuadro = -1, primero = -1;
    /* Windows drawn before they were known as the titled one, with when. */
    enum { Vistas = 256 };
    Window dibujadas[Vistas];
    double cuando[Vistas];
    int nDibujadas = 0;
    while (cuadro < 0 && ahora() - inicio < 20000) {
        while (XPending(x)) {
            XEvent e;
            XNextEvent(x, &e);
            if (e.type == CreateNotify && e.xcreatewindow.parent == DefaultRootWindow(x)) {
                XDamageCreate(x, e.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (e.type == MapNotify && principal == None && tieneTitulo(x, e.xmap.window, argv[1])) {
                principal = e.xmap.window;
                mapa = ahora() - inicio;
                for (int i = 0; i < nDibujadas; ++i)
                    if (dibujadas[i] == principal) cuadro = mapa > cuando[i] ? mapa : cuando[i];
                if (cuadro >= 0) break;
            } else if (e.type == eventoDano + XDamageNotify) {
                const XDamageNotifyEvent* d = (const XDamageNotifyEvent*)&e;
                const double t = ahora() - inicio;
                if (primero < 0) primero = t;
                if (principal != None && d->drawable == principal) {
                    cuadro = t;
                    break;
                }
                if (nDibujadas < Vistas) {
                    dibujadas[nDibujadas] = d->drawable;
                    cuando[nDibujadas++] = t;
                }
            }
        }
        if (cuadro < 0) {
            XFlush(x);
            struct pollfd p = {.fd = ConnectionNumber(x), .events = POLLIN};
            poll(&p, 1, 50);
        }
    }
    usleep(300 * 1000); /* let start-up work that follows the first frame finish before reading the peak */
    const long kb = picoMemoria(pid);
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    printf("%.1f %ld %.1f %.1f\n", cuadro, kb, mapa, primero);
    return cuadro < 0;
}
