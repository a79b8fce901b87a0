/*
 * Passes on the first failure under each name and drops later ones.
 */
#include "runtime/core/picture_warnings.h"

#include "runtime/core/messages.h"

namespace rt {

void PictureWarnings::tell_once(std::string_view name, PictureEvent event, std::string_view why) {
  // Loaded is tested first, so a success never uses up the name's one telling.
  if (event == PictureEvent::Loaded || !told_.emplace(name).second) return;
  tell(program_name_, picture_warning(name, why));
}

}  // namespace rt
