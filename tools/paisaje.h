// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// The pieces of the default picture's scene, each painted where its caller puts it.
#pragma once

#include "recursos.h"

#include <QColor>
#include <QPainter>
#include <QPointF>

namespace generador {

// Paints the single objects of the scene straight onto the caller's painter, at the position
// passed in. A centro is the point the object is built around, while a base lies at ground level,
// or near the waterline for the boat. Apart from PintaMariposa, the functions leave their last pen
// and brush set, so callers must choose their own before drawing more.
void PintaNube(QPainter& p, QPointF centro, double escala);
void PintaGlobo(QPainter& p, QPointF centro, double radio);
void PintaPajaro(QPainter& p, QPointF centro, double ancho);
void PintaAvion(QPainter& p, QPointF centro);
void PintaCometa(QPainter& p, QPointF centro);
void PintaMolino(QPainter& p, QPointF base);
// Here, as for PintaIglesia, PintaCastillo and PintaGranero, base is the lower left corner, not
// the middle.
void PintaCasa(QPainter& p, QPointF base, double ancho, double alto, QColor pared, QColor tejado);
void PintaIglesia(QPainter& p, QPointF base);
void PintaAbeto(QPainter& p, QPointF base, double alto, QColor color);
void PintaArbolRedondo(QPainter& p, QPointF base, double radio, QColor copa, QColor frutos, Azar& azar);
void PintaCastillo(QPainter& p, QPointF base);
void PintaOveja(QPainter& p, QPointF centro, bool aLaDerecha);
void PintaPozo(QPainter& p, QPointF base);
void PintaPajar(QPainter& p, QPointF base);
void PintaGranero(QPainter& p, QPointF base);
void PintaBarca(QPainter& p, QPointF base);
void PintaSeta(QPainter& p, QPointF base, double tamano);
void PintaValla(QPainter& p, double x0, double x1, double base);
void PintaTulipan(QPainter& p, QPointF base, double alto, QColor color);
void PintaGirasol(QPainter& p, QPointF base, double alto);
void PintaMariposa(QPainter& p, QPointF centro, QColor ala, double giro);
void PintaMantel(QPainter& p, QPointF centro);
void PintaFlor(QPainter& p, QPointF centro, double radio, QColor petalo);

} // namespace generador
