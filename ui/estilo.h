// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The desktop's own widget style, less the work it does before it is asked.
#pragma once

namespace teselario {

// After the application is made and before any window: the style the desktop chose, unchanged to the eye,
// whose standard icons are read only when one is first drawn. A menu bar asks for its overflow arrow as
// it is made, and reading that picture makes the toolkit load every picture plugin it has to find out
// which one reads it: a cost the first frame would pay for an arrow a fixed-size window never shows.
void PonEstiloDeLaInterfaz();

} // namespace teselario
