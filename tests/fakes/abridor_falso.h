// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The desktop's link handler as the test sets it: remembers every address and opens it or not.
#pragma once

#include "abridor_enlaces.h"

#include <QStringList>

namespace teselario {

class AbridorFalso : public AbridorEnlaces {
public:
    bool Abre(const QString& destino) override {
        abiertos.push_back(destino);
        return abre;
    }
    QStringList abiertos;
    bool abre = true;
};

} // namespace teselario
