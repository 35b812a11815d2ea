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
