// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "ruta_local.h"

#include <QSysInfo>

namespace teselario {

std::optional<QString> RutaLocal(const QUrl& url) {
    if (!url.isLocalFile()) return std::nullopt;
    const QString maquina = url.host();
    if (!maquina.isEmpty() && maquina.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0 &&
        maquina.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // Without its host: a path of this machine's, however the URL named it.
    QUrl aqui = url;
    aqui.setHost(QString());
    const QString ruta = aqui.toLocalFile();
    if (ruta.isEmpty()) return std::nullopt;
    return ruta;
}

} // namespace teselario
