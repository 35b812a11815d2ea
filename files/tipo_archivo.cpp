// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
#include "tipo_archivo.h"

#include <sys/stat.h>

namespace teselario {

const char* DescribeTipoArchivo(mode_t modo) {
    if (S_ISREG(modo)) return nullptr;
    if (S_ISDIR(modo)) return "es una carpeta, no un archivo común";
    // Only a reader that does not follow links meets one: it could lead anywhere on the system.
    if (S_ISLNK(modo)) return "es un enlace simbólico, no un archivo común";
    if (S_ISFIFO(modo)) return "es una tubería (FIFO), no un archivo común";
    if (S_ISCHR(modo) || S_ISBLK(modo)) return "es un dispositivo, no un archivo común";
    if (S_ISSOCK(modo)) return "es un socket, no un archivo común";
    return "no es un archivo común";
}

} // namespace teselario
