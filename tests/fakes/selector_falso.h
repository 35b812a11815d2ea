// The open-file dialog answered by the test: the file it "chose", or nothing.
#pragma once

#include "dlg_abrir.h"

namespace teselario {

class SelectorFalso : public SelectorArchivo {
public:
    void ShowOpen(QWidget*) override { ++abierto; }
    QString FileName() const override { return archivo; }
    QString archivo;
    int abierto = 0;
};

} // namespace teselario
