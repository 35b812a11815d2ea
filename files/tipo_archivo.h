// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// What stands under a file's name when it is no ordinary file, in words a message can use.
#pragma once

#include <sys/types.h>

namespace teselario {

// The reason a file of this type can't be used, Spanish, UTF-8, to follow the file's name in a message
// ("es una carpeta, no un archivo común"); null for an ordinary file.
const char* DescribeTipoArchivo(mode_t modo);

} // namespace teselario
