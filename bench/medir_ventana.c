/* Starts a program and times it until a top-level window with the given title is mapped on the X
 * display; then reads the process's peak memory and ends it. Prints "<milliseconds> <VmHWM kB>". */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    XSync(x, True);
    const double inicio = ahora();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    double ms = -1;
    while (ms < 0 && ahora() - inicio < 20000) {
        while (XPending(x)) {
            XEvent e;
            XNextEvent(x, &e);
            if (e.type == MapNotify && tieneTitulo(x, e.xmap.window, argv[1])) {
                ms = ahora() - inicio;
                break;
            }
        }
        if (ms < 0) usleep(200);
    }
    usleep(300 * 1000); /* let start-up work that follows the first frame finish before reading the peak */
    const long kb = picoMemoria(pid);
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    printf("%.1f %ld\n", ms, kb);
    return ms < 0;
}
