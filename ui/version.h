// The version text every window shows: major, ".", then minor and revision with no separator.
#pragma once

#include <QString>

namespace teselario {

struct Version {
    int mayor;
    int menor;
    int revision;
};

Version VersionPrograma();
QString TextoVersion(const QString& prefijo, Version v = VersionPrograma());

} // namespace teselario
