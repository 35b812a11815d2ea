/* SPDX-License-Identifier: GPL-3.0-or-later
 * SPDX-FileCopyrightText: 2026 Valdorno
 * Licensed under the GNU GPL, version 3 or (at your option) any later version. */
/* Drags a list of URIs onto a window and drops it there through XDND, as a file manager does: it owns
 * the XdndSelection with a text/uri-list, enters the window, moves over a point of it and reads the
 * window's status, which is what the pointer shows; it drops only when the window takes the drag, and
 * then waits for the window's word that the drop is over. It prints "tomado ACCIÓN" or "rechazado", then
 * "soltado" once the drop is finished.
 *   arrastra_archivo [--mueve] ID X Y URI...
 * ID is the target's window (decimal or 0x hexadecimal), X and Y a point inside it; --mueve offers a
 * move alone instead of a copy or a move.
 * Once it has spoken to the window it never leaves without closing its display: a server that sees a
 * client hang up may drop what it had not read of it yet, and a lost XdndLeave leaves the window sure the
 * last drag still hovers, so that it answers the next one as it answered that one. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

static Display* pantalla;
static Window fuente;
static Atom aSeleccion, aUriList, aTargets, aEnter, aPosition, aStatus, aDrop, aLeave, aFinished, aCopia,
    aMueve;
static char* lista;

static double Ahora(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

/* The window reads the list whenever it wants to: while it decides on the status, or at the drop. */
static void Responde(const XSelectionRequestEvent* pedido) {
    XEvent r;
    memset(&r, 0, sizeof r);
    r.xselection.type = SelectionNotify;
    r.xselection.requestor = pedido->requestor;
    r.xselection.selection = pedido->selection;
    r.xselection.target = pedido->target;
    r.xselection.time = pedido->time;
    r.xselection.property = pedido->property ? pedido->property : pedido->target;
    if (pedido->target == aUriList) {
        XChangeProperty(pantalla, pedido->requestor, r.xselection.property, aUriList, 8, PropModeReplace,
                        (const unsigned char*)lista, (int)strlen(lista));
    } else if (pedido->target == aTargets) {
        const Atom tipos[] = {aTargets, aUriList};
        XChangeProperty(pantalla, pedido->requestor, r.xselection.property, XA_ATOM, 32, PropModeReplace,
                        (const unsigned char*)tipos, 2);
    } else {
        r.xselection.property = None;
    }
    XSendEvent(pantalla, pedido->requestor, False, NoEventMask, &r);
    XFlush(pantalla);
}

/* Waits up to `segundos` for a client message of `tipo`, answering requests for the list meanwhile. */
static int Espera(Atom tipo, XClientMessageEvent* mensaje, double segundos) {
    const double limite = Ahora() + segundos;
    for (;;) {
        while (XPending(pantalla)) {
            XEvent e;
            XNextEvent(pantalla, &e);
            if (e.type == SelectionRequest) {
                Responde(&e.xselectionrequest);
            } else if (e.type == ClientMessage && e.xclient.message_type == tipo) {
                *mensaje = e.xclient;
                return 1;
            }
        }
        const double queda = limite - Ahora();
        if (queda <= 0) return 0;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(pantalla), &fds);
        struct timeval tv = {(time_t)queda, (suseconds_t)((queda - (time_t)queda) * 1e6)};
        select(ConnectionNumber(pantalla) + 1, &fds, NULL, NULL, &tv);
    }
}

/* Ends with `estado` once the server has handled all that was sent: closing the display waits for it. */
static int Termina(int estado) {
    XCloseDisplay(pantalla);
    return estado;
}

static void Envia(Window destino, Atom tipo, long l1, long l2, long l3, long l4) {
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = destino;
    e.xclient.message_type = tipo;
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)fuente;
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(pantalla, destino, False, NoEventMask, &e);
    XFlush(pantalla);
}

int main(int argc, char** argv) {
    int a = 1, mueve = 0;
    if (a < argc && strcmp(argv[a], "--mueve") == 0) {
        mueve = 1;
        ++a;
    }
    if (argc - a < 4) {
        fprintf(stderr, "uso: arrastra_archivo [--mueve] ID X Y URI...\n");
        return 2;
    }
    const Window destino = (Window)strtoul(argv[a], NULL, 0);
    const int x = atoi(argv[a + 1]), y = atoi(argv[a + 2]);
    size_t largo = 1;
    for (int i = a + 3; i < argc; ++i) largo += strlen(argv[i]) + 2;
    lista = calloc(largo, 1);
    for (int i = a + 3; i < argc; ++i) {
        strcat(lista, argv[i]);
        strcat(lista, "\r\n");
    }
    pantalla = XOpenDisplay(NULL);
    if (!pantalla) {
        fprintf(stderr, "arrastra_archivo: no hay pantalla\n");
        return 1;
    }
    aSeleccion = XInternAtom(pantalla, "XdndSelection", False);
    aUriList = XInternAtom(pantalla, "text/uri-list", False);
    aTargets = XInternAtom(pantalla, "TARGETS", False);
    aEnter = XInternAtom(pantalla, "XdndEnter", False);
    aPosition = XInternAtom(pantalla, "XdndPosition", False);
    aStatus = XInternAtom(pantalla, "XdndStatus", False);
    aDrop = XInternAtom(pantalla, "XdndDrop", False);
    aLeave = XInternAtom(pantalla, "XdndLeave", False);
    aFinished = XInternAtom(pantalla, "XdndFinished", False);
    aCopia = XInternAtom(pantalla, "XdndActionCopy", False);
    aMueve = XInternAtom(pantalla, "XdndActionMove", False);

    const Window raiz = DefaultRootWindow(pantalla);
    fuente = XCreateSimpleWindow(pantalla, raiz, -10, -10, 1, 1, 0, 0, 0);
    XSetSelectionOwner(pantalla, aSeleccion, fuente, CurrentTime);
    if (XGetSelectionOwner(pantalla, aSeleccion) != fuente) {
        fprintf(stderr, "arrastra_archivo: no se pudo tomar XdndSelection\n");
        return 1;
    }
    int rx = 0, ry = 0;
    Window hijo;
    if (!XTranslateCoordinates(pantalla, destino, raiz, x, y, &rx, &ry, &hijo)) {
        fprintf(stderr, "arrastra_archivo: la ventana 0x%lx no está en la pantalla\n", destino);
        return 1;
    }

    /* Version 5; the one type fits in the message itself. */
    Envia(destino, aEnter, 5L << 24, (long)aUriList, 0, 0);
    const Atom ofrecida = mueve ? aMueve : aCopia;
    Envia(destino, aPosition, 0, ((long)rx << 16) | ry, CurrentTime, (long)ofrecida);
    XClientMessageEvent estado;
    if (!Espera(aStatus, &estado, 10)) {
        fprintf(stderr, "arrastra_archivo: la ventana no respondió al arrastre\n");
        return Termina(1);
    }
    if (!(estado.data.l[1] & 1)) {
        Envia(destino, aLeave, 0, 0, 0, 0);
        printf("rechazado\n");
        return Termina(0);
    }
    const Atom accion = (Atom)estado.data.l[4];
    char* nombre = XGetAtomName(pantalla, accion);
    printf("tomado %s\n", nombre ? nombre : "?");
    fflush(stdout);
    Envia(destino, aDrop, 0, CurrentTime, 0, 0);
    XClientMessageEvent fin;
    if (!Espera(aFinished, &fin, 10)) {
        fprintf(stderr, "arrastra_archivo: la ventana no terminó de soltar\n");
        return Termina(1);
    }
    printf("soltado\n");
    return Termina(0);
}
