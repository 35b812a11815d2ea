// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Colour values as the layouts give them: &H00BBGGRR, or &H800000nn for the desktop's colour nn.
#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>

namespace teselario {

// System colour 18, the text of buttons.
constexpr int32_t ColorTextoBoton = static_cast<int32_t>(0x80000012u);

QColor TraduceColor(int32_t color, const QPalette& paleta);

} // namespace teselario
