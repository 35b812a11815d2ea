# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# The window managers the real-program checks run under, each started privately on the check's display.
# Sourced by a check after xvfb_comun.sh, with $gestor set: ninguno, openbox, mutter or xfwm4.

# What a window of fixed size that is not the board lets the player do: close it, never minimise, maximise
# or resize it.
ni_minimizar_ni_maximizar="MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE"
solo_cerrar() { comprueba_acciones "$1" "$2" CLOSE "$ni_minimizar_ni_maximizar"; } # ID WHAT

# The window manager on the display, once it has taken it; under openbox, a tint2 panel too ($panel is
# "si" then), which the program is started after, as a session's panel is up before its games.
arranca_gestor_y_panel() {
    arranca_gestor "$gestor"
    # Under openbox, a panel that draws each task as a block of its own colour, so its tasks can be counted.
    panel=no
    if [ "$gestor" = openbox ] && command -v tint2 >/dev/null; then
        cat >"$tmp/tint2rc" <<'FIN'
rounded = 0
border_width = 0
background_color = #000000 100
border_color = #000000 100
rounded = 0
border_width = 0
background_color = #ff00ff 100
border_color = #ff00ff 100
panel_items = T
panel_position = bottom center horizontal
panel_size = 100% 30
panel_background_id = 1
panel_padding = 0 0 0
taskbar_padding = 0 0 10
taskbar_background_id = 0
task_text = 0
task_icon = 0
task_centered = 0
task_maximum_size = 40 30
task_padding = 0 0
task_background_id = 2
task_active_background_id = 2
task_iconified_background_id = 2
task_urgent_background_id = 2
FIN
        tint2 -c "$tmp/tint2rc" >"$tmp/tint2.log" 2>&1 &
        otros_pids="$otros_pids $!"
        panel=si
        # A session's panel is up before its games. The toolkit reads the free area once before it listens for
        # changes to it, so a program started while the panel takes its strip would keep the whole screen.
        reservado() {
            local alto
            alto=$(xwininfo -root | awk '/Height:/ {print $2}')
            xprop -root _NET_WORKAREA 2>/dev/null | tr -d ',' | awk -v alto="$alto" '{ exit !(NF >= 6 && $6 + 0 < alto + 0) }'
        }
        # Generous: on a loaded machine of few cores tint2 takes seconds to start.
        espera 30 reservado || falla "el panel no reservó su franja: $(xprop -root _NET_WORKAREA 2>&1)"
    fi
}
