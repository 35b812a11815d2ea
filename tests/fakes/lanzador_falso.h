// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// A program launcher that starts nothing: remembers each path and answers as the test says. An empty
// path never starts, as on the platform.
#pragma once

#include "info_sistema.h"

#include <QStringList>

namespace teselario {

class LanzadorFalso : public LanzadorProgramas {
public:
    bool Lanza(const QString& programa) override {
        lanzados.push_back(programa);
        return lanza && !programa.isEmpty();
    }
    QStringList lanzados;
    bool lanza = true;
};

} // namespace teselario
