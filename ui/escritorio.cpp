// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "escritorio.h"

#include "twips.h"

#include <QApplication>
#include <QByteArray>
#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <system_error>

#include <sched.h>

namespace teselario {

namespace {
constexpr const char* VariablePlataforma = "QT_QPA_PLATFORM";
constexpr const char* VariableSinMemoriaCompartida = "QT_XCB_NO_MITSHM";
} // namespace

bool EligePlataforma() {
    // Empty counts as unset, as it does to Qt.
    if (!qEnvironmentVariableIsEmpty(VariablePlataforma)) return false;
    // With no X display to reach, Qt would try X11 first only to warn the player that it found none.
    qputenv(VariablePlataforma,
            QByteArray(qEnvironmentVariableIsEmpty("DISPLAY") ? "wayland;xcb" : "xcb;wayland"));
    return true;
}

void DejaLaPlataforma() {
    qunsetenv(VariablePlataforma);
}

bool PintaSinMemoriaCompartida() {
    // Set at all, even to 0, is what the toolkit reads.
    if (qEnvironmentVariableIsSet(VariableSinMemoriaCompartida)) return false;
    qputenv(VariableSinMemoriaCompartida, QByteArray("1"));
    return true;
}

void DejaLaMemoriaCompartida() {
    qunsetenv(VariableSinMemoriaCompartida);
}

void PonFuenteDeLaInterfaz() {
    QFont fuente = FuenteDialogo();
    // The glyphs' widths follow the hinting, which each machine's fontconfig chooses: slight, the
    // desktops' usual choice, is asked for here so a menu is as wide on every machine.
    fuente.setHintingPreference(QFont::PreferVerticalHinting);
    // Without a class name this also drops the fonts the platform theme gave menus and message boxes.
    QApplication::setFont(fuente);
}

std::jthread BuscaLasFuentesAparte() {
    try {
        // The font database is shared by every thread and guarded, so the windows' texts find it filled.
        return std::jthread([] { QFontDatabase::families(); });
    } catch (const std::system_error&) {
        return {};
    }
}

bool EnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

int CpusDelPrograma() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) return 1;
    return std::max(1, CPU_COUNT(&cpus));
}

} // namespace teselario
