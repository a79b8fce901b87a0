#include "runtime/core/messages.h"

#include <iostream>

namespace rt {

void tell(std::string_view program_name, std::string_view text) {
  std::cerr << program_name << ": " << text << '\n';
}

}  // namespace rt
