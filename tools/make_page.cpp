// Writes a web page from its template with the program's texts put in:
//   make_page PROGRAM TEMPLATE OUTPUT
// @TITLE@, @HINT@ and @DESCRIPTION@ become the program's page texts (runtime/web/page_texts.h),
// escaped for HTML, so the page shows them before its module starts, as the module does after.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "runtime/web/page_texts.h"

namespace {

std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      out += "&quot;";
    } else {
      out += c;
    }
  }
  return out;
}

void replace_all(std::string& text, std::string_view field, std::string_view value) {
  for (std::size_t at = text.find(field); at != std::string::npos;
       at = text.find(field, at + value.size())) {
    text.replace(at, field.size(), value);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_page PROGRAM TEMPLATE OUTPUT\n");
    return 2;
  }
  const auto texts = rt::page_texts(argv[1]);
  if (!texts) {
    std::fprintf(stderr, "make_page: no page texts for the program '%s'\n", argv[1]);
    return 1;
  }
  std::ifstream in(argv[2], std::ios::binary);
  std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in && !in.eof()) {
    std::fprintf(stderr, "make_page: cannot read %s\n", argv[2]);
    return 1;
  }
  replace_all(page, "@TITLE@", escaped(texts->title));
  replace_all(page, "@HINT@", escaped(texts->hint));
  replace_all(page, "@DESCRIPTION@", escaped(texts->description));
  // Written whole or not at all: a build stopped halfway leaves no half page.
  const std::filesystem::path output = argv[3];
  const std::filesystem::path partial = output.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << page;
    out.close();
    if (!out) {
      std::fprintf(stderr, "make_page: cannot write %s\n", partial.c_str());
      return 1;
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, output, error);
  if (error) {
    std::fprintf(stderr, "make_page: cannot write %s: %s\n", argv[3], error.message().c_str());
    return 1;
  }
  return 0;
}
