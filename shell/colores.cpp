// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "colores.h"

namespace teselario {

namespace {

QPalette::ColorRole PapelDeSistema(int indice) {
    switch (indice) {
    case 1:
        return QPalette::Window; // desktop
    case 2:
        return QPalette::Highlight; // active caption
    case 4:
        return QPalette::Window; // menu
    case 5:
        return QPalette::Base; // window background
    case 6:
        return QPalette::Shadow; // window frame
    case 7:
        return QPalette::WindowText; // menu text
    case 8:
        return QPalette::Text; // window text
    case 9:
        return QPalette::HighlightedText; // caption text
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 15:
        return QPalette::Button;
    case 16:
        return QPalette::Dark;
    case 17:
        return QPalette::PlaceholderText; // grey text
    case 18:
        return QPalette::ButtonText;
    case 20:
        return QPalette::Light;
    case 21:
        return QPalette::Shadow;
    case 22:
        return QPalette::Midlight;
    case 23:
        return QPalette::ToolTipText;
    case 24:
        return QPalette::ToolTipBase;
    default:
        // An index with no case, such as 3 or 19, gets the plain text role rather than failing.
        return QPalette::WindowText;
    }
}

} // namespace

QColor TraduceColor(int32_t color, const QPalette& paleta) {
    const auto valor = static_cast<uint32_t>(color);
    // The whole top byte must match: 0x80000012 gives index 18 and so ButtonText.
    if ((valor & 0xFF000000u) == 0x80000000u)
        return paleta.color(PapelDeSistema(static_cast<int>(valor & 0xFFu)));
    // Red is the lowest byte: 0x006000 gives red 0, green 96, blue 0.
    return QColor(static_cast<int>(valor & 0xFFu), static_cast<int>((valor >> 8) & 0xFFu),
                  static_cast<int>((valor >> 16) & 0xFFu));
}

} // namespace teselario
