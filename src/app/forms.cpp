#include "app/forms.h"

#include "app/start_window.h"
#include "sheet/character_sheet.h"
#include "sheet/entry_window.h"

namespace app {

namespace {

const plat::WindowSpec& emptyForm4() {
  static const plat::WindowSpec spec{4, "職業", {4155, 2055, 1665, 3465}, {}};
  return spec;
}

}  // namespace

const plat::WindowSpec* formSpec(int n) {
  switch (n) {
    case 1: return &entry::form1();
    case 2: return &entry::form2();
    case 3: return &sheet::form3();
    case 4: return &emptyForm4();
    case kStartWindow: return &form58();
    default: return nullptr;
  }
}

std::unique_ptr<plat::Program> newProgram() {
  return std::make_unique<plat::Program>(formSpec, kStartWindow);
}

}  // namespace app
