// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The desktop's hyperlink service: opens a web or "mailto:" address in the handler for its scheme.
#pragma once

#include <QString>

namespace teselario {

class AbridorEnlaces {
public:
    virtual ~AbridorEnlaces() = default;
    // False when the desktop could not hand the address to any program.
    virtual bool Abre(const QString& destino) = 0;
};

class AbridorEnlacesEscritorio : public AbridorEnlaces {
public:
    bool Abre(const QString& destino) override;
};

} // namespace teselario
