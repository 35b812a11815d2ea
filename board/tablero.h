// The board window: the 30 cells, the menus and the animated moves. The rules of a game are the game
// core's; the window shows them.
#pragma once

#include "animacion.h"
#include "avisos.h"
#include "celdas_accesibles.h"
#include "companeros.h"
#include "definiciones.h"
#include "dlg_abrir.h"
#include "frm_imagen.h"
#include "frm_tiempo.h"
#include "fuente_celdas.h"
#include "lee_imagen.h"
#include "mezcla.h"
#include "ritmo_cuadros.h"
#include "sonido.h"
#include "teclado.h"
#include "ventana.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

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
};

// The picture every game starts with, in the program's data folder.
QString RutaImagenInicial(const std::string& directorioPrograma);

class tablero : public QMainWindow {
    Q_OBJECT
public:
    tablero(Definiciones& d, ServiciosTablero servicios);
    ~tablero() override;

    void Form_Load();
    void cuadro_Click(int16_t index);
    // Gives every cell the picture of the piece it holds.
    void CargaImagen();
    void Timer1_Timer();
    RitmoCuadros& Ritmo() { return ritmo_; }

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
    void EmpiezaJuego();
    void PonCelda(int16_t celda, const QPixmap& picture);
    void CargaImagenInicial();
    // Device pixels to a pixel on the board's screen.
    qreal EscalaPantalla() const;
    CompaneroDelTablero CompaneroTiempo();
    CompaneroDelTablero CompaneroImagen();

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

    Definiciones& d;
    ServiciosTablero s;
    Azar azar_;
    QWidget* lienzo_ = nullptr;
    RitmoCuadros ritmo_;
    Teclado teclado_;
    IdsSonido sonidos_;
    CompanerosDelTablero companeros_;
    bool descargado_ = false;
    // What the game asked for or the desktop reported, which is not always what the platform reports
    // back: see changeEvent.
    bool minimizado_ = false;
};

} // namespace teselario
