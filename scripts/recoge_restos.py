# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
"""Runs a command as the reaper of everything it starts, and fails if it leaves a process running.
    python3 recoge_restos.py ORDEN [ARGUMENTO...]
A process whose parent ends is handed to its nearest reaper instead of to init, so a server that a test
started and forgot (a session bus autolaunched by a helper, say) comes to this program once the command
is over. Those are named, ended, and the exit status is 1 even if the command itself succeeded; otherwise
it is the command's.
The caller's home and temporary folder ($HOME, and $TMPDIR or /tmp) are also compared before and after:
anything the command added, removed or rewrote there is named and fails the run the same way. The
folder the command runs in, the sources this program belongs to and the folders named in
TESELARIO_FUERA (separated by ":") are left out, being where a build and its tests write."""
import ctypes
import os
import stat
import signal
import subprocess
import sys
import time

PR_SET_CHILD_SUBREAPER = 36


def hijos():
    """Our children still running, as (pid, command line); the dead ones are reaped on the way."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return []
        if pid == 0:
            break
    propio = os.getpid()
    encontrados = []
    for nombre in os.listdir("/proc"):
        if not nombre.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % nombre) as f:
                estado = f.read()
            # The command name in parentheses may hold spaces; the parent's pid is the second field after it.
            padre = int(estado[estado.rindex(")") + 2:].split()[1])
            if padre != propio:
                continue
            with open("/proc/%s/cmdline" % nombre, "rb") as f:
                orden = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except (OSError, ValueError, IndexError):
            continue
        encontrados.append((int(nombre), orden[:160]))
    return encontrados


# The folders an X server, a session manager or an input method makes in /tmp for the sockets of all of
# them: the first server on a fresh system makes them, and they stay, as they would for any program.
CARPETAS_COMUNES = {".X11-unix", ".ICE-unix", ".XIM-unix", ".font-unix", ".Test-unix"}


def foto(raiz, fuera):
    """What stands under `raiz`: each path with its kind, and a file's size and last change. Folders in
    `fuera` are not entered, and the shared socket folders in /tmp count only by what is in them; what
    can't be read is left as it is."""
    vista = {}
    for carpeta, subcarpetas, archivos in os.walk(raiz, onerror=lambda _: None):
        subcarpetas[:] = [c for c in subcarpetas if os.path.join(carpeta, c) not in fuera]
        for nombre in subcarpetas + archivos:
            if carpeta == "/tmp" and nombre in CARPETAS_COMUNES:
                continue
            ruta = os.path.join(carpeta, nombre)
            try:
                st = os.lstat(ruta)
            except OSError:
                continue
            if stat.S_ISDIR(st.st_mode):
                vista[ruta] = ("carpeta",)
            elif stat.S_ISREG(st.st_mode):
                vista[ruta] = ("archivo", st.st_size, st.st_mtime_ns)
            else:
                vista[ruta] = ("otro", stat.S_IFMT(st.st_mode))
    return vista


def fotos(raices, fuera):
    return {raiz: foto(raiz, fuera) for raiz in raices}


def abiertos_fuera():
    """The files that processes other than the command's own hold open: the log the caller writes our
    output to, say, which grows while the tests run and is the caller's doing, not theirs."""
    padres = {}
    for nombre in os.listdir("/proc"):
        if nombre.isdigit():
            try:
                with open("/proc/%s/stat" % nombre) as f:
                    estado = f.read()
                padres[int(nombre)] = int(estado[estado.rindex(")") + 2:].split()[1])
            except (OSError, ValueError, IndexError):
                continue
    propio = os.getpid()

    def del_orden(pid):
        vistos = set()
        while pid in padres and pid not in vistos:
            vistos.add(pid)
            pid = padres[pid]
            if pid == propio:
                return True
        return False

    abiertos = set()
    for pid in padres:
        if del_orden(pid):
            continue
        try:
            descriptores = os.listdir("/proc/%d/fd" % pid)
        except OSError:
            continue
        for fd in descriptores:
            try:
                abiertos.add(os.path.realpath(os.readlink("/proc/%d/fd/%s" % (pid, fd))))
            except OSError:
                continue
    return abiertos


def cambios(antes, despues):
    """The paths added, removed or rewritten between two looks, each with what happened to it."""
    lista = []
    for raiz in antes:
        a, d = antes[raiz], despues[raiz]
        for ruta in sorted(set(a) | set(d)):
            if ruta not in a:
                lista.append("nuevo: " + ruta)
            elif ruta not in d:
                lista.append("borrado: " + ruta)
            elif a[ruta] != d[ruta]:
                lista.append("cambiado: " + ruta)
    return lista


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        sys.exit("FALLO: no se pudo recoger los procesos huérfanos: %s" % os.strerror(ctypes.get_errno()))
    # The home and the temporary folder of whoever runs the tests; a build folder or a clone inside them
    # is the tests' own. Real paths, so a link to either compares the same.
    raices = []
    for raiz in (os.environ.get("HOME"), os.environ.get("TMPDIR") or "/tmp"):
        if raiz and os.path.isdir(raiz) and os.path.realpath(raiz) not in raices:
            raices.append(os.path.realpath(raiz))
    fuera = {os.getcwd(), os.path.join(os.path.dirname(__file__), "..")}
    fuera |= set(c for c in os.environ.get("TESELARIO_FUERA", "").split(":") if c)
    fuera = {os.path.realpath(c) for c in fuera}
    antes = fotos(raices, fuera)
    orden = subprocess.Popen(sys.argv[1:])
    for senal in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(senal, lambda s, _: orden.send_signal(s))
    # Orphans that end while the command runs come here too, and are reaped as they go.
    while True:
        pid, crudo = os.wait()
        if pid == orden.pid:
            break
    estado = os.waitstatus_to_exitcode(crudo)
    if estado < 0:
        estado = 128 - estado

    # A process ended as its test finished may take a moment to go.
    limite = time.time() + 5
    quedan = hijos()
    while quedan and time.time() < limite:
        time.sleep(0.1)
        quedan = hijos()
    tocados = cambios(antes, fotos(raices, fuera))
    if tocados:
        ajenos = abiertos_fuera()
        tocados = [t for t in tocados if os.path.realpath(t.split(": ", 1)[1]) not in ajenos]
    if tocados:
        print("FALLO: las pruebas tocaron lo de quien las corre (%s):" % ", ".join(raices), file=sys.stderr)
        for linea in tocados[:50]:
            print("  " + linea, file=sys.stderr)
        if len(tocados) > 50:
            print("  y %d más" % (len(tocados) - 50), file=sys.stderr)
        estado = estado or 1
    if not quedan:
        sys.exit(estado)
    print("FALLO: las pruebas dejaron procesos en marcha:", file=sys.stderr)
    for pid, texto in quedan:
        print("  %d %s" % (pid, texto), file=sys.stderr)
    # Ended, and so are whatever they started in turn, which come here as they lose their parent.
    for senal in (signal.SIGTERM, signal.SIGKILL):
        for _ in range(3):
            for pid, _ in quedan:
                try:
                    os.kill(pid, senal)
                except ProcessLookupError:
                    pass
            time.sleep(1)
            quedan = hijos()
            if not quedan:
                break
    sys.exit(estado or 1)


main()
