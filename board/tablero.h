// The board window: the 30 cells, the menus, the animated moves and the life of a game.
#pragma once

#include "animacion.h"
#include "avisos.h"
#include "definiciones.h"
#include "dlg_abrir.h"
#include "frm_imagen.h"
#include "frm_tiempo.h"
#include "fuente_celdas.h"
#include "mezcla.h"
#include "sonido.h"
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

namespace teselario {

struct ServiciosTablero {
    Avisos* avisos = nullptr;
    SelectorArchivo* selector = nullptr;
    DispositivoSonido* sonido = nullptr;
    // Unset: seeded from the clock at load. Tests seed it.
    std::optional<uint64_t> semilla;
    // The windows of the shell, which stands above the board.
    std::function<void()> muestraCerrar;
    std::function<void(QWidget*)> muestraAcercaDe;
};

class tablero : public QMainWindow {
    Q_OBJECT
public:
    tablero(Definiciones& d, ServiciosTablero servicios);
    ~tablero() override;

    void Form_Load();
    void Form_KeyPress(int16_t& KeyAscii);
    void Form_KeyDown(int16_t& KeyCode);
    void cuadro_Click(int16_t index);
    void MueveFicha(int16_t a, int16_t b);
    void CargaImagen();
    void Timer1_Timer();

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

    // Frames are paced to the display's refresh; tests and benchmarks may run them without waiting and
    // watch each position the moving tile is shown at.
    void PonEsperaCuadros(bool espera) { esperaCuadros_ = espera; }
    std::function<void(QPoint)> alMostrarCuadro;
    bool Animando() const { return animando_; }

    std::array<QLabel*, 30> cuadro{};
    QLabel* extra = nullptr;
    QLabel* imgFondo = nullptr;
    QLabel* imgAyudaGrande = nullptr;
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
    void Form_Resize();
    void MuestraCompanero(QWidget* ventana);
    void PonCelda(int16_t celda, const QPixmap& picture);
    int MuestraCuadros(const Deslizamiento& des, QPoint inicio);
    void EsperaHasta(qint64 nanosegundos, const QElapsedTimer& reloj);
    int16_t DispositivoDe(Direccion direccion) const;
    void CargaImagenInicial();

    Definiciones& d;
    ServiciosTablero s;
    Azar azar_;
    QWidget* lienzo_ = nullptr;
    bool animando_ = false;
    bool cierrePendiente_ = false;
    bool esperaCuadros_ = true;
    bool descargado_ = false;
};

} // namespace teselario
