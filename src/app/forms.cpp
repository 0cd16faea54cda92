/*
 * Answers which layout a window number has, and gives that lookup to every new program run along
 * with the start window as home. The named windows and the four class menus are matched here; all
 * other numbers fall through to the growth windows.
 */
#include "app/forms.h"

#include "app/start_window.h"
#include "classes/class_menus.h"
#include "classes/gates.h"
#include "combat/combat_figures.h"
#include "growth/rows/rows.h"
#include "sheet/character_sheet.h"
#include "sheet/entry_window.h"

namespace app {

const plat::WindowLayout* formLayout(int n) {
  switch (n) {
    case entry::kEntryWindow:
      return &entry::form1();
    case entry::kKeypad:
      return &entry::form2();
    case sheet::kSheetWindow:
      return &sheet::form3();
    case classes::kClassGroupMenu:
      return &classes::form4();
    case classes::kMaleMenu:
    case classes::kFemaleMenu:
    case classes::kDragonMenu:
    case classes::kOtherMenu:
      return &classes::classMenu(n);
    case combat::kAttackDefenceWindow:
      return &combat::form56();
    case combat::kFiguresPanel:
      return &combat::form57();
    case kStartWindow:
      return &form58();
    default:
      // Any number not listed above, whether or not it names a window, gets whatever
      // growth::growthWindow returns for it.
      return growth::growthWindow(n);
  }
}

std::unique_ptr<plat::Program> newProgram() {
  return std::make_unique<plat::Program>(formLayout, kStartWindow);
}

}  // namespace app
