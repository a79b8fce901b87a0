// Why a picture cannot be shown, told on standard error once a run for each picture: a
// drill that shows its title at the start and again at the score report says it once.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "runtime/core/backend.h"

namespace rt {

class PictureWarnings {
 public:
  explicit PictureWarnings(std::string program_name) : program_name_(std::move(program_name)) {}
  // Tells a picture that was not loaded, the first time only.
  void tell_once(std::string_view name, PictureEvent event, std::string_view why);

 private:
  std::string program_name_;
  std::set<std::string, std::less<>> told_;
};

}  // namespace rt
