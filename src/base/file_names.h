// SPDX-License-Identifier: MIT
#pragma once
// File name rules of the document commands. Names may come from this system ("/") or from the
// game's own world ("\" and drive letters with ":"); all three end a folder part.
#include <QString>

namespace vornak {

// The extension of `name` with its dot: the text from the last "." that comes after the last
// "/", "\" or ":". Empty when the last part has no dot.
QString fileExtension(const QString& name);

// `name` with `extension` (".tie") added when its last part has no extension; otherwise `name`.
QString withDefaultExtension(const QString& name, const QString& extension);

// The name the Open dialog stands for: a name that does not exist and has no extension gets the
// dialog's default extension (".tie"), so that typing "b1m1" opens "b1m1.tie". A name that exists
// is taken as it is.
QString openDialogFileName(const QString& name, const QString& extension);

// Whether `name` has the extension `extension`, without regard to letter case.
bool hasFileExtension(const QString& name, const QString& extension);

} // namespace vornak
