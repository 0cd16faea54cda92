#pragma once
// Window titles that read right in any locale, for the tools that read X's legacy title.

namespace plat::qt {

// On X, writes every top-level window's legacy title (WM_NAME) again as UTF-8, after Qt, when the
// window is created and whenever its title changes. Qt writes it in the encoding of the C
// library's locale: wrong characters under POSIX, question marks where X does not know the
// locale; its UTF-8 title (_NET_WM_NAME), which window managers show, is right. Elsewhere it does
// nothing. Call once, after the application is created.
void keepLegacyTitlesInUtf8();

}  // namespace plat::qt
