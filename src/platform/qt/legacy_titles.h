#pragma once
// Window titles that read right in any locale, for those who see X's legacy title.

namespace plat::qt {

// On X, writes every top-level window's legacy title (WM_NAME) again as UTF-8, after Qt, when the
// window is shown. Window managers, taskbars and pagers that show only the legacy title (twm and
// its kin among them) read it through their own locale. Qt writes it in the program's: where the
// program was started with no locale set, as on a fresh machine, or in one X does not know, Qt's
// legacy title reaches them as wrong characters or question marks, whatever their own locale. Qt's
// UTF-8 title (_NET_WM_NAME), which the usual window managers show, is right in every locale.
// Elsewhere it does nothing. Call once, after the application is created.
void keepLegacyTitlesInUtf8();

}  // namespace plat::qt
