// What a page says of each program beside its screen: the title (the program's own, as the
// window's title bar shows it), the one line of keys under the screen, and the description
// a search engine shows. The built pages start with these, and the module sets the title
// and the line again at each hand-over. Pure: no browser.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

struct PageTexts {
  std::string_view title;
  std::string hint;
  std::string_view description;
};

// The texts of the menu, tense or joiner; none for another name. menu_in_page: whether a
// drill's Escape leads to the lesson menu (a page of the site) or to the page's goodbye
// (a page on its own, as in a learning platform's package).
std::optional<PageTexts> page_texts(std::string_view program_name, bool menu_in_page = true);

}  // namespace rt
