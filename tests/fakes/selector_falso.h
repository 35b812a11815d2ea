// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The open-file dialog answered by the test: the file it "chose", or nothing.
#pragma once

#include "dlg_abrir.h"

namespace teselario {

class SelectorFalso : public SelectorArchivo {
public:
    void ShowOpen(QWidget*) override { ++abierto; }
    QString FileName() const override { return archivo; }
    void AbreEn(const QString& c) override { carpeta = c; }
    QString archivo;
    QString carpeta; // where the dialog would open next
    int abierto = 0;
};

} // namespace teselario
