// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The board window: the 30 cells, the menus and the animated moves. The rules of a game are the game
// core's; the window shows them.
#pragma once

#include "animacion.h"
#include "avisos.h"
#include "celdas_accesibles.h"
#include "companero.h"
#include "companeros.h"
#include "definiciones.h"
#include "dispositivo_sonido.h"
#include "dlg_abrir.h"
#include "frm_imagen.h"
#include "frm_tiempo.h"
#include "fuente_celdas.h"
#include "lectura_de_fondo.h"
#include "lee_imagen.h"
#include "mezcla.h"
#include "ritmo_cuadros.h"
#include "suelta_imagen.h"
#include "teclado.h"
#include "ventana.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace teselario {

// What the board reaches outside itself. Each is always there: a caller that wants no sound hands in
// SinSonido, and tests hand in fakes.
struct ServiciosTablero {
    Avisos& avisos;
    SelectorArchivo& selector;
    DispositivoSonido& sonido;
    // Unset: seeded from the clock at load. Tests seed it.
    std::optional<uint64_t> semilla = std::nullopt;
    // The windows of the shell, which stands above the board.
    std::function<void()> muestraCerrar = [] {};
    std::function<void(QWidget*)> muestraAcercaDe = [](QWidget*) {};
    // How the load step reads the picture it starts with: the program hands in one read while the splash
    // was being put up.
    std::function<ImagenLeida(const QString& ruta, qreal escala)> leeImagenInicial =
        [](const QString& ruta, qreal escala) { return LeeImagen(ruta, escala); };
    // Where the slides are shown and paced; unset, the board's screen and the real clock.
    PantallaCuadros* pantalla = nullptr;
    // A picture the player named when starting the game, played as if chosen before the first shuffle;
    // it, rather than default.tlr, is then what leeImagenInicial is asked for first.
    QString imagenElegida = {};
};

// The picture every game starts with, in the program's data folder.
QString RutaImagenInicial(const std::string& directorioPrograma);

class tablero : public QMainWindow, public ConCompaneros {
    Q_OBJECT
public:
    tablero(Definiciones& defs, ServiciosTablero servicios);
    ~tablero() override;

    void Form_Load();
    void cuadro_Click(int16_t index);
    // Gives every cell the picture of the piece it holds.
    void CargaImagen();
    void Timer1_Timer();
    // A tile is sliding: a test waits on it as a player would.
    bool Animando() const { return ritmo_.Animando(); }
    std::vector<const QWidget*> CompanerosALaVista() const override;
    // A picture the player chose, however (the open-file dialog, a file dropped on the board): read on a
    // thread of its own while the game in progress goes on, then played as one chosen with "Elegir
    // imagen" (a new game with its own best-times table), or its reason told and the game left as it
    // was. A later choice made while it is read takes its place.
    void JuegaImagenElegida(const QString& ruta);
    // A chosen picture is still being read, or waits for the board to be free to be played.
    bool LeyendoImagen() const { return lecturaElegida_.Leyendo() || llegada_.has_value(); }

    std::array<CeldaTablero*, CantidadCeldas> cuadro{};
    QLabel* extra = nullptr;
    QLabel* imgFondo = nullptr;
    QLabel* imgAyudaGrande = nullptr;
    Anunciador* lblAnuncio = nullptr;
    QTimer Timer1;
    FuenteCeldas imagen;
    Ventana<teselario::frmTiempo> frmTiempo;
    Ventana<teselario::frmImagen> frmImagen;

    QAction* mnuNuevo = nullptr;
    QAction* mnuElegir = nullptr;
    QAction* mnuMejores = nullptr;
    QAction* mnuSalir = nullptr;
    QAction* mnuVerTiempo = nullptr;
    QAction* mnuVerImagen = nullptr;
    QAction* mnuSonido = nullptr;
    std::array<QAction*, 4> mnuAnim{};
    QAction* mnuSobre = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void ConstruyeMenus();
    void ConstruyeCeldas();
    void AbreMenuJuego();
    void DaTiempoAlLector();
    void Form_KeyPress(int16_t& KeyAscii);
    void Form_Resize();
    void MueveFicha(int16_t a, int16_t b);
    // Stops whatever still sounds, then plays wDevice.
    void Sonido(int16_t wDevice);
    // The sound of a tile moving that way.
    int16_t SonidoDe(Direccion direccion) const;
    // Closes every sound device, then opens the four of the program's directory.
    void AbreSonidos();
    void AjustaPulso();
    void EmpiezaJuego();
    void PonCelda(int16_t celda, const QPixmap& picture);
    void CargaImagenInicial();
    void RecibeImagenElegida(const QString& ruta, const ImagenLeida& leida);
    void PonImagenLlegada();
    bool TomaImagenElegida(const QString& ruta, const ImagenLeida& leida, QWidget* padre);
    // Whether a picture dropped now would be played: not during a slide, nor under a dialog.
    bool PuedeSoltar() const;
    // Device pixels to a pixel on the board's screen.
    qreal EscalaPantalla() const;
    AccesoCompanero CompaneroTiempo();
    AccesoCompanero CompaneroImagen();

    void mnuNuevo_Click();
    void mnuElegir_Click();
    void mnuMejores_Click();
    void mnuSalir_Click();
    void mnuVerTiempo_Click();
    void mnuVerImagen_Click();
    void mnuSonido_Click();
    void mnuAnim_Click(int16_t index);
    void mnuSobre_Click();
    void imgAyuda_Click();
    void imgAyudaGrande_Click();

    Definiciones& estado_;
    ServiciosTablero servicios_;
    Azar azar_;
    QWidget* lienzo_ = nullptr;
    RitmoCuadros ritmo_;
    Teclado teclado_;
    // The device opened for each direction's sound; 0 plays nothing.
    int16_t IdIzqDer = 0;
    int16_t IdDerIzq = 0;
    int16_t IdArrAba = 0;
    int16_t IdAbaArr = 0;
    ColocadorCompaneros colocador_;
    RecibeImagenes soltadas_;
    bool descargado_ = false;
    // A click is being answered: its slide, the end of the game, the record and its dialogs.
    int enClic_ = 0;
    // The chosen picture read and waiting until the board is free for it, and the pulse that looks again.
    struct ImagenLlegada {
        QString ruta;
        ImagenLeida leida;
    };
    std::optional<ImagenLlegada> llegada_;
    QTimer esperaTablero_;
    // Last: it waits for a reading under way, which hands its picture back to the members above.
    LecturaDeFondo lecturaElegida_;
    // What the game asked for or the desktop reported, which is not always what the platform reports
    // back: see changeEvent.
    bool minimizado_ = false;
    // The clock's beat: from the game's first move, every whole second after it falls a tick.
    QElapsedTimer compas_;
};

} // namespace teselario
