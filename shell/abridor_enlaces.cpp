// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "abridor_enlaces.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace teselario {

namespace {

// xdg-open answers at once when nothing on the desktop can open the address. A browser it starts itself
// may keep it waiting until the browser closes: by then the address has opened.
constexpr int EsperaRespuestaMs = 1500;

} // namespace

bool AbridorEnlacesEscritorio::Abre(const QString& destino) {
    // A relative address such as the unset target "0" would be taken for a file in the current folder.
    const QUrl url(destino, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) return false;
    // The desktop's own opener, run directly and waited for: Qt's service reports success as soon as the
    // opener has started, so a desktop with no browser said nothing at all to the player.
    const QString abridor = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (abridor.isEmpty()) return false;
    // Owned by no one while it runs: a browser it keeps waiting for must outlive the game, which a
    // process object destroyed at the game's end would kill.
    auto* proceso = new QProcess;
    // What the opener tries and fails at is for its own log, not the player's terminal.
    proceso->setStandardOutputFile(QProcess::nullDevice());
    proceso->setStandardErrorFile(QProcess::nullDevice());
    proceso->start(abridor, {url.toString(QUrl::FullyEncoded)});
    if (!proceso->waitForStarted()) {
        delete proceso;
        return false;
    }
    if (proceso->waitForFinished(EsperaRespuestaMs)) {
        const bool abrio = proceso->exitStatus() == QProcess::NormalExit && proceso->exitCode() == 0;
        delete proceso;
        return abrio;
    }
    QObject::connect(proceso, &QProcess::finished, proceso, &QObject::deleteLater);
    return true;
}

} // namespace teselario
