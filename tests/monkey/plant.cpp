// Faults written into the program on purpose, through the sheet's own writer.
#include "plant.h"

#include "growth/rows/rows.h"
#include "sheet/character_sheet.h"

namespace monkey {

using sheet::Value;

std::optional<Plant> plantNamed(std::string_view name) {
  if (name == "level cap")
    return [](plat::Program& p, const Action& a, bool accepted) {
      if (accepted && a.kind == Kind::Click && a.control == "Command1" && growth::rowFor(a.form) &&
          p.existing(sheet::kSheetWindow))
        sheet::writeText(p, Value::LV, "51");
    };
  if (name == "WT")
    return [](plat::Program& p, const Action&, bool accepted) {
      if (accepted && p.existing(sheet::kSheetWindow)) sheet::writeText(p, Value::WT, "0");
    };
  return std::nullopt;
}

}  // namespace monkey
