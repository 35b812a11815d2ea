#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The real program heard move by move: on a virtual display and a sound server of the check's own
# (PulseAudio, or PipeWire with its PulseAudio service), with no animation, the arrow keys 100 ms apart
# move a tile back and forth; the sink plays into nothing and its monitor is recorded. Every move's sound
# must be there, each cut off by the next, and nothing the check started may outlive it.
#   bash xvfb_sonido.sh PROGRAMA VERSION pulseaudio|pipewire
programa=${1:?"uso: $0 PROGRAMA VERSION pulseaudio|pipewire"}
version=${2:?"uso: $0 PROGRAMA VERSION pulseaudio|pipewire"}
clase=${3:?"uso: $0 PROGRAMA VERSION pulseaudio|pipewire"}
case "$clase" in pulseaudio | pipewire) ;; *) echo "FALLO: servidor «$clase»: pulseaudio o pipewire" >&2; exit 1 ;; esac

. "$(dirname "$0")/../xvfb_comun.sh"

necesarios=(Xvfb xdotool xwininfo python3 pactl parec)
if [ "$clase" = pulseaudio ]; then necesarios+=(pulseaudio); else necesarios+=(pipewire wireplumber pipewire-pulse dbus-daemon); fi
for p in "${necesarios[@]}"; do
    command -v "$p" >/dev/null || { echo "Falta $p: se omite la comprobación." >&2; exit 77; }
done

# The server's every folder is the check's own, and its environment holds nothing of the caller's: no
# display to find a bus through, no other server's address. PipeWire's programs share a bus of their own
# that activates nothing; PulseAudio gets none.
s="$tmp/sonido"
mkdir -p "$s/config/wireplumber/main.lua.d" "$s/config/wireplumber/bluetooth.lua.d" \
    "$s/config/wireplumber/wireplumber.conf.d"
bus="unix:path=$s/ningun-bus"
[ "$clase" = pipewire ] && bus="unix:path=$s/bus"
servidor_env=(env -i PATH="$PATH" HOME="$s" XDG_RUNTIME_DIR="$s" XDG_CONFIG_HOME="$s/config"
    XDG_STATE_HOME="$s/estado" XDG_DATA_HOME="$s/datos" PULSE_RUNTIME_PATH="$s/pulse" PULSE_STATE_PATH="$s/pulse"
    PULSE_COOKIE="$s/cookie" DBUS_SESSION_BUS_ADDRESS="$bus" DBUS_SYSTEM_BUS_ADDRESS="$bus")
inicia() { "${servidor_env[@]}" "$@" >>"$tmp/servidor.log" 2>&1 & otros_pids="$otros_pids $!"; }

if [ "$clase" = pulseaudio ]; then
    socket="$s/nativo"
    inicia pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --realtime=no --high-priority=no \
        --log-target=stderr --log-level=error \
        "--load=module-native-protocol-unix auth-anonymous=1 socket=$socket" \
        "--load=module-null-sink sink_name=teselario_nulo rate=44100 channels=2"
else
    socket="$s/pulse/native"
    cat >"$s/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>session</type><listen>unix:path=$s/bus</listen><auth>EXTERNAL</auth>
<policy context="default"><allow send_destination="*"/><allow eavesdrop="true"/><allow own="*"/></policy></busconfig>
EOF
    # The session manager never takes the machine's sound cards; each WirePlumber reads its own form.
    echo 'alsa_monitor.enabled = false' >"$s/config/wireplumber/main.lua.d/51-teselario.lua"
    echo 'bluez_monitor.enabled = false' >"$s/config/wireplumber/bluetooth.lua.d/51-teselario.lua"
    printf 'wireplumber.profiles = {\n  main = {\n    monitor.alsa = disabled\n    monitor.bluez = disabled\n  }\n}\n' \
        >"$s/config/wireplumber/wireplumber.conf.d/51-teselario.conf"
    inicia dbus-daemon --config-file="$s/bus.conf" --nofork --nosyslog
    espera 10 test -S "$s/bus" || falla "el bus de sesión propio no arrancó"
    inicia pipewire
    espera 10 test -S "$s/pipewire-0" || falla "pipewire no arrancó: $(tail -5 "$tmp/servidor.log")"
    inicia wireplumber
    inicia pipewire-pulse
fi
pactl_() { "${servidor_env[@]}" timeout 5 pactl -s "unix:$socket" "$@"; }
espera 15 pactl_ info >/dev/null 2>&1 || falla "$clase no quedó listo: $(tail -5 "$tmp/servidor.log")"
if [ "$clase" = pipewire ]; then
    pactl_ load-module module-null-sink sink_name=teselario_nulo rate=44100 channels=2 >/dev/null ||
        falla "pipewire-pulse no creó el sumidero nulo"
    hay_sumidero() { pactl_ list short sinks | grep -q teselario_nulo; }
    espera 10 hay_sumidero || falla "el sumidero nulo no apareció"
    pactl_ set-default-sink teselario_nulo || falla "el sumidero nulo no quedó por omisión"
fi

arranca_xvfb
copia_programa "$programa"
# Each direction's sound is a tone after 20 ms of silence, so the recording shows where every play starts
# even when it cuts off the one before.
python3 - "$carpeta" <<'EOF' || falla "no se pudieron escribir los sonidos"
import math, struct, sys, wave
for nombre, hz in (("ltor.wav", 400), ("rtol.wav", 600), ("utod.wav", 900), ("dtou.wav", 1350)):
    with wave.open(f"{sys.argv[1]}/{nombre}", "wb") as w:
        w.setnchannels(1); w.setsampwidth(2); w.setframerate(22050)
        muestras = [0] * 441 + [int(10000 * math.sin(2 * math.pi * hz * i / 22050)) for i in range(3300)]
        w.writeframes(struct.pack(f"<{len(muestras)}h", *muestras))
EOF

"${servidor_env[@]}" parec -s "unix:$socket" -d teselario_nulo.monitor --raw --format=s16le --channels=1 \
    --rate=22050 --latency-msec=10 >"$tmp/grabado.raw" 2>>"$tmp/servidor.log" &
otros_pids="$otros_pids $!"
espera 10 test -s "$tmp/grabado.raw" || falla "la grabación del sumidero no empezó"

# The program reaches that server alone, and no bus: nothing of it may start one on the side.
arranca_programa "$copia" TESELARIO_SEMILLA=1 PULSE_SERVER="unix:$socket" PULSE_COOKIE="$s/cookie" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$s/ningun-bus" \
    QT_LOGGING_RULES="teselario.movidas.info=true"
espera 30 hay "$patron_principal" || falla "la ventana \"$titulo_principal\" no apareció"
tablero=$(ventana "$patron_principal")
mide_menu "$tablero"

# "Opciones" → "Vel. Animación" → "0 - Sin Animación", as a player picks it, so that every move is over
# well before the next key.
base=$(abiertas)
xdo mousemove --window "$tablero" 18 $((menu / 2)) click 1 || falla "no se pudo pulsar el menú"
espera 10 son $((base + 1)) || falla "el menú \"Juego\" no se abrió"
sleep 0.2
elige_sin_animacion "$base"
espera 10 enfocada "$tablero" || falla "el tablero no tomó el foco del teclado"

# From the shuffled board, → brings the tile left of the blank into it and ← takes it back.
veces=24
teclas=()
for ((i = 0; i < veces; i += 2)); do teclas+=(Right Left); done
desde=$(stat -c %s "$tmp/grabado.raw")
xdo key --delay 100 "${teclas[@]}" || falla "no se pudieron pulsar las flechas"
movidas() { grep -c "teselario.movidas: movida " "$tmp/programa.log"; }
llegan() { [ "$(movidas)" -ge "$veces" ]; }
espera 10 llegan || falla "las $veces flechas hicieron $(movidas) movidas"
sleep 1

python3 - "$tmp/grabado.raw" "$desde" "$veces" <<'EOF' || falla "no se oyó cada movida"
import array, sys
datos = open(sys.argv[1], "rb").read()[int(sys.argv[2]) // 2 * 2:]
m = array.array("h"); m.frombytes(datos[: len(datos) // 2 * 2])
umbral, hueco = 1500, 22050 * 10 // 1000
tramos, i = [], 0
while i < len(m):
    while i < len(m) and abs(m[i]) < umbral: i += 1
    if i == len(m): break
    a = ultimo = i
    while i < len(m) and i - ultimo < hueco:
        if abs(m[i]) >= umbral: ultimo = i
        i += 1
    tramos.append((a / 22050, (ultimo - a) / 22050))
texto = "; ".join(f"{a:.3f} s: {d:.3f} s" for a, d in tramos)
print(f"{len(tramos)} sonidos oídos de {sys.argv[3]}: {texto}")
sys.exit(0 if len(tramos) == int(sys.argv[3]) else 1)
EOF

# The old audio stack's backends reported themselves on the terminal; nothing of the kind is left.
grep -qi "ffmpeg\|qt.multimedia" "$tmp/programa.log" && falla "el programa escribió líneas de una biblioteca de audio"

kill "$pid_prog" 2>/dev/null
for p in $otros_pids; do kill "$p" 2>/dev/null; done
# Nothing started for the server, or by it, outlives the check.
quedan() {
    local p r=""
    for p in /proc/[0-9]*; do
        { tr '\0' '\n' <"$p/environ"; } 2>/dev/null | grep -qxF "XDG_RUNTIME_DIR=$s" && r="$r ${p#/proc/}:$(cat "$p/comm" 2>/dev/null)"
    done
    echo "$r"
}
nada_queda() { [ -z "$(quedan)" ]; }
espera 5 nada_queda || falla "quedaron procesos del servidor de sonido:$(quedan)"
echo "ok: $clase, $veces movidas con las flechas cada 100 ms, cada una oída"
