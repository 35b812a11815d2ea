// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The program speaks Spanish whatever language the desktop was set to.
#pragma once

namespace teselario {

// The toolkit's own words ("Aceptar", "Cancelar", "Abrir") and its dates, numbers and file types in
// Spanish. Call once, at start-up, before any window and any thread that formats text.
void HablaEspanol();

} // namespace teselario
