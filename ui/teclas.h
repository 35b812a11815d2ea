// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The key codes every window hands its key handlers: a key's character code and an arrow's key code.
#pragma once

#include <cstdint>

class QKeyEvent;

namespace teselario {

// The codes the key handlers compare against: Esc's character code and the arrows' key codes.
constexpr int16_t TeclaEscape = 27;
constexpr int16_t TeclaIzquierda = 37;
constexpr int16_t TeclaArriba = 38;
constexpr int16_t TeclaDerecha = 39;
constexpr int16_t TeclaAbajo = 40;

// The character code of a key press, or 0 for keys that produce none (Shift, the arrows).
int16_t CodigoTecla(const QKeyEvent* e);
// The key code of an arrow key pressed without Alt, Ctrl or the logo key, or 0 for every other key.
int16_t CodigoFlecha(const QKeyEvent* e);

} // namespace teselario
