// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Choosing a picture file: the open-file dialog behind an interface that tests can answer.
#pragma once

#include <QString>

class QWidget;

namespace teselario {

class SelectorArchivo {
public:
    virtual ~SelectorArchivo() = default;
    // Shows the dialog modally; FileName() is empty afterwards when nothing was chosen.
    virtual void ShowOpen(QWidget* padre) = 0;
    virtual QString FileName() const = 0;
    // The folder the dialog opens in next: that of a picture played without it.
    virtual void AbreEn(const QString& carpeta) = 0;
};

class dlgAbrir : public SelectorArchivo {
public:
    void ShowOpen(QWidget* padre) override;
    QString FileName() const override { return archivo_; }
    void AbreEn(const QString& carpeta) override { carpeta_ = carpeta; }

private:
    QString archivo_;
    QString carpeta_;
};

} // namespace teselario
