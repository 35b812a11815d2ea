// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Valdorno
// Licensed under the GNU GPL, version 3 or (at your option) any later version.
// A picture named by a URL, as the desktop hands one over: only a file on this machine can be played.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace teselario {

// The path of a "file:" URL on this machine (no host, "localhost" or this machine's name); nothing for
// any other URL, which names a file the game could only reach through the network.
std::optional<QString> RutaLocal(const QUrl& url);

} // namespace teselario
