#include "escritorio.h"

#include <QByteArray>
#include <QtGlobal>

namespace teselario {

namespace {
constexpr const char* VariablePlataforma = "QT_QPA_PLATFORM";
}

bool EligePlataforma() {
    // Empty counts as unset, as it does to Qt.
    if (!qEnvironmentVariableIsEmpty(VariablePlataforma)) return false;
    // With no X display to reach, Qt would try X11 first only to warn the player that it found none.
    qputenv(VariablePlataforma,
            QByteArray(qEnvironmentVariableIsEmpty("DISPLAY") ? "wayland;xcb" : "xcb;wayland"));
    return true;
}

void DejaLaPlataforma() {
    qunsetenv(VariablePlataforma);
}

} // namespace teselario
