// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// libFuzzer target: any bytes as a best-times file, through the reader, the ranking and the list lines,
// in memory and on disk. Every rule the file must keep is checked; a broken one aborts.
#include "archivo_tiempos.h"
#include "clasificacion.h"
#include "exige.h"
#include "windows1252.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

using namespace teselario;

namespace {

// Never destroyed, so the exit handler that removes the folder can still read its name.
const std::string& Carpeta() {
    static const std::string* carpeta = [] {
        const char* tmp = std::getenv("TMPDIR");
        auto* ruta = new std::string(std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz_tiempos-XXXXXX");
        Exige(mkdtemp(ruta->data()) != nullptr, "la carpeta de trabajo se crea");
        // Each input's file is removed after it, so only the empty folder is left to go.
        std::atexit([] { rmdir(Carpeta().c_str()); });
        return ruta;
    }();
    return *carpeta;
}

std::string LeeTodo(const std::string& ruta) {
    std::string bytes;
    const int fd = open(ruta.c_str(), O_RDONLY);
    if (fd < 0) return bytes;
    char trozo[4096];
    for (ssize_t n; (n = read(fd, trozo, sizeof trozo)) > 0;)
        bytes.append(trozo, static_cast<std::size_t>(n));
    close(fd);
    return bytes;
}

void EscribeTodo(const std::string& ruta, const std::string& bytes) {
    const int fd = open(ruta.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Exige(fd >= 0, "el archivo de prueba se escribe");
    Exige(write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "se escribe entero");
    close(fd);
}

void PruebaClasificacion(const TablaMejores& tabla, std::string_view eltiempo) {
    const int16_t p = BuscaLugar(tabla, eltiempo);
    Exige(p >= 0 && p <= FueraDeTabla, "el lugar es 0 a 10");
    TablaMejores t = tabla;
    const RegTiempo nuevo = ArmaRegistro("Nuevo", eltiempo, 214);
    Exige(InsertaRegistro(t, nuevo, eltiempo) == p, "las dos pasadas dan el mismo lugar");
    for (int i = 0; i < 10; ++i) {
        if (i < p)
            Exige(t[i] == tabla[i], "los mejores no se mueven");
        else if (i == p)
            Exige(t[i] == nuevo, "el nuevo ocupa su lugar");
        else
            Exige(t[i] == tabla[i - 1], "los demás bajan un lugar");
    }
    for (int i = 0; i < p; ++i) Exige(!EsPeor(tabla[i], eltiempo), "ninguno de los mejores es peor");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const std::string bytes(reinterpret_cast<const char*>(datos), largo);

    TablaMejores tabla;
    const int enteros = LeeTabla(bytes, tabla);
    Exige(enteros == static_cast<int>(std::min<std::size_t>(largo / LargoRegistro, CantidadRegistros)),
          "cuenta los registros enteros");
    const std::string escritos = BytesDeTabla(tabla);
    Exige(escritos.size() == LargoTabla, "la tabla ocupa 330 bytes");
    Exige(escritos.compare(0, enteros * LargoRegistro, bytes, 0, enteros * LargoRegistro) == 0,
          "los registros enteros se leen tal cual");
    for (int i = enteros; i < 10; ++i)
        Exige(EsRegistroPorDefecto(tabla[i]), "los que faltan son por defecto");

    for (const RegTiempo& r : tabla) {
        const std::string linea = LineaLista(r);
        Exige(linea.size() == LargoLinea, "la línea tiene 35 caracteres");
        const std::string utf8 = DecodificaWindows1252(linea);
        std::size_t caracteres = 0;
        for (char c : utf8) caracteres += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        Exige(caracteres == LargoLinea, "cada byte se lee como un carácter");
        // A stored time as the new game's time: the ranking must hold whatever the text.
        PruebaClasificacion(tabla, std::string_view(r.Tiempo.data(), r.Tiempo.size()));
    }
    for (const char* t : {"0:00:00", "0:07:30", "9:59:59", "10:00:00", "99:59:59"})
        PruebaClasificacion(tabla, t);
    // The input as a name: one byte a character, cut to the field.
    const RegTiempo r = ArmaRegistro(bytes, "0:07:30", static_cast<long>(largo) * 1000);
    Exige(CodificaWindows1252(bytes).size() <= largo, "un carácter nunca da más de un byte");
    Exige(EsPeor(RegistroPorDefecto(), "0:07:30") && !EsRegistroPorDefecto(r),
          "el registro nuevo no es un defecto");

    // The same bytes as a file on disk.
    const std::string& carpeta = Carpeta();
    const std::string ruta = ArchivoTiempos(carpeta, "fuzz");
    EscribeTodo(ruta, bytes);
    TablaMejores leida;
    Exige(CargaTiempos(carpeta, carpeta, "fuzz", leida).Correcto(), "se lee el archivo");
    Exige(leida == tabla, "el disco da la misma tabla");
    const std::string despues = LeeTodo(ruta);
    if (largo >= LargoTabla)
        Exige(despues == bytes, "un archivo de diez registros no se toca");
    else
        Exige(despues == escritos, "un archivo corto se completa a 330 bytes");
    InsertaRegistro(leida, r, "0:07:30");
    Exige(GuardaTiempos(carpeta, "fuzz", leida).Correcto(), "se guarda la tabla");
    const std::string guardado = LeeTodo(ruta);
    Exige(guardado.size() == std::max(largo, LargoTabla), "guardar no acorta el archivo");
    Exige(guardado.compare(0, LargoTabla, BytesDeTabla(leida)) == 0, "se guardan los diez registros");
    if (largo > LargoTabla)
        Exige(guardado.compare(LargoTabla, std::string::npos, bytes, LargoTabla) == 0,
              "lo que sigue al registro 10 se conserva");
    unlink(ruta.c_str());
    return 0;
}
