// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// A file look-up over the files the test says exist, remembering every path it was asked about.
#pragma once

#include "info_sistema.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace teselario {

class BuscadorFalso : public BuscadorArchivos {
public:
    QString BuscaArchivo(const QString& ruta) override {
        buscados.push_back(ruta);
        return existentes.contains(ruta) ? QFileInfo(ruta).fileName() : QString();
    }
    QSet<QString> existentes;
    QStringList buscados;
};

} // namespace teselario
