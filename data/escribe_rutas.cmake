# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Valdorno
# Licensed under the GNU GPL, version 3 or (at your option) any later version.
# Run by `cmake --install`: writes the menu entry and the manual pages with the folders the program and its
# data go to under the prefix of this install. A relative folder hangs from that prefix.
foreach(carpeta BINDIR DATADIR)
  if(IS_ABSOLUTE "${TESELARIO_${carpeta}}")
    set(TESELARIO_${carpeta}_INSTALADO "${TESELARIO_${carpeta}}")
  else()
    set(TESELARIO_${carpeta}_INSTALADO "${CMAKE_INSTALL_PREFIX}/${TESELARIO_${carpeta}}")
  endif()
endforeach()
foreach(archivo IN LISTS TESELARIO_ARCHIVOS)
  configure_file("${TESELARIO_PLANTILLAS}/${archivo}.in" "${TESELARIO_PLANTILLAS}/al_instalar/${archivo}")
endforeach()
