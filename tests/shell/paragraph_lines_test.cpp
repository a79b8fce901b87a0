// The one line-wrap rule: where a text breaks at each width and set of break characters,
// and how many rows it takes, for the paragraphs, the bank check and the menu alike.
#include "shell/paragraph_lines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct WrapCase {
  const char* name;
  std::string text;
  int width;
  std::string breaks;
  std::optional<std::vector<std::string>> lines;  // nothing: a word too long
};

// The lines of a text, wrapped one after the other as print_paragraph does.
std::optional<std::vector<std::string>> wrapped_lines(std::string_view text, int width,
                                                      std::string_view breaks) {
  std::vector<std::string> lines;
  for (;;) {
    const auto wrapped = shell::first_wrapped_line(text, width, breaks);
    if (!wrapped) return std::nullopt;
    lines.emplace_back(wrapped->line);
    if (wrapped->last) return lines;
    text = wrapped->rest;
  }
}

TEST(WrapRule, BreaksAfterTheRightmostBreakWithinTheWidth) {
  using Lines = std::vector<std::string>;
  const std::vector<WrapCase> cases = {
      {"shorter than the width: one line", "ab cd", 6, " ", Lines{"ab cd"}},
      {"as long as the width: broken", "ab cd", 5, " ", Lines{"ab ", "cd"}},
      {"the rightmost blank within the width", "aa bb cc dd", 8, " ", Lines{"aa bb ", "cc dd"}},
      {"a blank just past the width is not used", "aaaa bb", 4, " ", std::nullopt},
      {"a blank as the width's last character", "aaa bbb", 4, " ", Lines{"aaa ", "bbb"}},
      {"a rest as long as the width breaks again", "aaa bbbb", 4, " ", std::nullopt},
      {"a blank there at the very end leaves an empty last line", "aaa ", 4, " ",
       Lines{"aaa ", ""}},
      {"blanks kept at the line's end", "ab  cd", 4, " ", Lines{"ab  ", "cd"}},
      {"a hyphen breaks where it is a break", "well-known", 8, " -", Lines{"well-", "known"}},
      {"a hyphen does not break where it is not", "well-known", 8, " ", std::nullopt},
      {"the empty text is one empty line", "", 5, " ", Lines{""}},
      {"no room at all", "a", 0, " ", std::nullopt},
      {"three lines", "one two three four", 9, " ", Lines{"one two ", "three ", "four"}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wrapped_lines(c.text, c.width, c.breaks), c.lines);
    const std::optional<int> count = shell::paragraph_line_count(c.text, c.width, c.breaks);
    if (c.lines) {
      EXPECT_EQ(count, static_cast<int>(c.lines->size()));
    } else {
      EXPECT_EQ(count, std::nullopt);
    }
  }
}

}  // namespace
