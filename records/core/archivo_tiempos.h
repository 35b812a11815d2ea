// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The per-picture best-times file: where it lives, reading it into the table and writing the table back.
#pragma once

#include "escritura_segura.h"
#include "reg_tiempo.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace teselario {

// Why a best-times file could not be used.
enum class Motivo {
    Ninguno,
    // Something else than a plain file stands under the name: ResultadoTiempos::tipo says what.
    NoEsArchivo,
    SinPermisoLectura,
    ErrorLectura,
    SoloLectura,
    SinPermisoEscritura,
    SinEspacio,
    CarpetaInexistente,
    NombreLargo,
    ErrorEscritura,
    // Another copy of the game held the file longer than a record waits for it.
    Ocupado,
    // The file is another user's: ResultadoTiempos::dueno says whose.
    DeOtroUsuario,
    // The folder is another user's: ResultadoTiempos::dueno says whose.
    CarpetaDeOtroUsuario,
};

enum class Operacion { Lectura, Escritura };

struct ResultadoTiempos {
    Motivo motivo = Motivo::Ninguno;
    Operacion operacion = Operacion::Lectura;
    // The file concerned, UTF-8.
    std::string archivo;
    // The table holds the file's records (completed with defaults) even if completing the file failed.
    bool tablaLeida = false;
    // With Motivo::NoEsArchivo, the type of what stands there (its st_mode).
    mode_t tipo = 0;
    // With Motivo::DeOtroUsuario and Motivo::CarpetaDeOtroUsuario, the owner.
    uid_t dueno = 0;

    bool Correcto() const { return motivo == Motivo::Ninguno; }
};

// How long a write waits for another copy of the game that holds the same file and stores nothing in it.
// Copies that store their records one after the other each replace the file, and every replacement
// starts the wait again: a queue of copies on slow storage is waited out, a copy that holds the file and
// stalls is not.
constexpr std::chrono::milliseconds EsperaArchivoOcupado{5000};

// The reason in words, Spanish, UTF-8, to follow the file's name in a message ("el archivo es de solo
// lectura").
std::string DescribeMotivo(const ResultadoTiempos& r);

// The mode a new table gets: read and write as the player's umask allows, as any file the player makes.
mode_t ModoDelJugador();

// Whether the table can take a record, looked at before the player is asked a name: the folder is the
// player's and can be written, and the file, if there is one, is a plain file of the player's that can
// be written. A full disk can only show when written.
ResultadoTiempos CompruebaEscritura(const std::string& carpeta, const std::string& nombreImagen);

// nombreImagen + ".tlh" inside carpeta, whatever nombreImagen holds: a separator in it can't lead elsewhere.
std::string ArchivoTiempos(const std::string& carpeta, const std::string& nombreImagen);

// Fills the table from the first bytes of a file and returns how many whole records they held (0 to 10);
// the slots they could not fill take the default record.
int LeeTabla(std::string_view bytes, TablaMejores& mejores);
// The ten records as the file holds them, 330 bytes.
std::string BytesDeTabla(const TablaMejores& mejores);

// Reads the file in carpeta into mejores; a missing or short file is completed to ten records in
// carpetaEscritura (the same folder, or the player's when the program's can't be written). Bytes past
// record 10 are never read. If the file can't be read, mejores is left as it was and nothing is written.
// Anything but a plain file under the name (a link, a folder, a pipe, a device) is refused unopened, and
// so are a file and a folder of another user's: a table planted there would be shown as the player's and
// rewritten by the player. A carpeta other than carpetaEscritura is only read, whoever owns it: the
// folder beside the program that the player can't write, whose table is carried over to the player's own.
ResultadoTiempos CargaTiempos(const std::string& carpeta, const std::string& carpetaEscritura,
                              const std::string& nombreImagen, TablaMejores& mejores);
// Writes the ten records through a temporary file renamed over the old one; bytes past record 10 are kept,
// holes as holes. Anything but a plain file under the name is refused and left as it is.
ResultadoTiempos GuardaTiempos(const std::string& carpeta, const std::string& nombreImagen,
                               const TablaMejores& mejores, const FuncionEscritura& escribe = {});

// Gets the table and the number of whole records the file held; returns whether the table is to be
// written back.
using CambioTabla = std::function<bool(TablaMejores& tabla, int registrosEnteros)>;

// Reads, changes and writes one picture's table as one step: no other copy of the game writes that file in
// between, so neither loses what the other stored. The table is read from carpetaEscritura's file, or from
// carpeta's while carpetaEscritura has none yet. mejores receives the table as changed. When another copy
// holds the file for `espera` without storing anything in it, nothing is written and the reason is
// Motivo::Ocupado.
ResultadoTiempos ActualizaTiempos(const std::string& carpeta, const std::string& carpetaEscritura,
                                  const std::string& nombreImagen, TablaMejores& mejores,
                                  const CambioTabla& cambia,
                                  std::chrono::milliseconds espera = EsperaArchivoOcupado,
                                  const FuncionEscritura& escribe = {});

} // namespace teselario
