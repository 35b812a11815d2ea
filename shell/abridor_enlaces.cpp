#include "abridor_enlaces.h"

#include <QDesktopServices>
#include <QUrl>

namespace teselario {

bool AbridorEnlacesEscritorio::Abre(const QString& destino) {
    // A relative address such as the unset target "0" would be taken for a file in the current folder.
    const QUrl url(destino, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) return false;
    return QDesktopServices::openUrl(url);
}

} // namespace teselario
