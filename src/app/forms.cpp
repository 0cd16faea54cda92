#include "app/forms.h"

#include "app/start_window.h"
#include "classes/class_menus.h"
#include "combat/combat_figures.h"
#include "growth/rows/rows.h"
#include "sheet/character_sheet.h"
#include "sheet/entry_window.h"

namespace app {

const plat::WindowLayout* formLayout(int n) {
  switch (n) {
    case 1:
      return &entry::form1();
    case 2:
      return &entry::form2();
    case 3:
      return &sheet::form3();
    case 4:
      return &classes::form4();
    case 5:
    case 6:
    case 7:
    case 8:
      return &classes::classMenu(n);
    case combat::kAttackDefenceWindow:
      return &combat::form56();
    case combat::kFiguresPanel:
      return &combat::form57();
    case kStartWindow:
      return &form58();
    default:
      return growth::growthWindow(n);
  }
}

std::unique_ptr<plat::Program> newProgram() {
  return std::make_unique<plat::Program>(formLayout, kStartWindow);
}

}  // namespace app
