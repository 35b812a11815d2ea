// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// Replacing a file so that a crash or a power cut leaves the old file or the new one, never a torn one.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace teselario {

struct ResultadoEscritura {
    int error = 0;        // errno of the first failure, 0 on success
    bool leyendo = false; // the failure was reading the old file's tail, not writing
    bool Correcto() const { return error == 0; }
};

// Writes bytes at an offset of an open file, as pwrite(2) does (an empty one is pwrite); a test hands in
// one that runs out of disk.
using FuncionEscritura = std::function<ssize_t(int fd, const void* datos, std::size_t cuantos, off_t en)>;

// The name every temporary file of `nombre` starts with: a fixed prefix and the target's name (cut to fit
// the folder's limit), so a later write knows the ones a killed write left behind.
std::string PrefijoTemporal(const std::string& nombre);

// Removes the temporary files of `nombre` in the folder open as `carpeta` that no write holds any more.
void BorraTemporalesAbandonados(int carpeta, const std::string& nombre);

// Writes `cabeza` as the first bytes of carpeta/nombre, then, when `viejo` is an open descriptor of the old
// file, its bytes past cabeza.size() up to `largoViejo`, holes kept as holes, so the cost follows what the
// tail holds, not its length. Goes through a temporary file in the same folder, synced, renamed over the old
// one; then the folder is synced so the new name survives a power cut. Stale temporary files of the same
// name go first. On failure nothing is left behind and the old file is as it was. With soloSiFalta the
// file is only created: if another file took the name meanwhile, it is left as it is and the error is
// EEXIST.
ResultadoEscritura ReemplazaArchivo(const std::string& carpeta, const std::string& nombre,
                                    std::string_view cabeza, mode_t modo, int viejo, off_t largoViejo,
                                    bool soloSiFalta = false, const FuncionEscritura& escribe = {});

} // namespace teselario
