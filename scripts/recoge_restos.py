# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
"""Runs a command as the reaper of everything it starts, and fails if it leaves a process running.
    python3 recoge_restos.py ORDEN [ARGUMENTO...]
A process whose parent ends is handed to its nearest reaper instead of to init, so a server that a test
started and forgot (a session bus autolaunched by a helper, say) comes to this program once the command
is over. Those are named, ended, and the exit status is 1 even if the command itself succeeded; otherwise
it is the command's."""
import ctypes
import os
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


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        sys.exit("FALLO: no se pudo recoger los procesos huérfanos: %s" % os.strerror(ctypes.get_errno()))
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
