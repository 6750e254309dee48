// SPDX-License-Identifier: MIT
#pragma once
// The style the editor's windows wear: the platform's own (or the one the user chose with
// -style), with the menu bar's and tool bars' extension arrows drawn by the program. The style
// would read those arrows from picture files, and reading the first picture loads every image
// plug-in, long before anything needs one.

namespace vornak {

// Wraps the application's style; call once, before the first window is made.
void useEditorStyle();

} // namespace vornak
