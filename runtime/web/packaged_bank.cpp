#include "runtime/web/packaged_bank.h"

#include <emscripten.h>

#include <array>

#include "runtime/web/browser_page.h"

namespace {

// A bank holds 1,000 sentences at most; its file is far below this.
constexpr int kLargestBankBytes = 1 << 20;
constexpr int kLongestPathBytes = 256;

}  // namespace

// The page holds the file's name (data-bank-file) and its bytes in base64 (data-bank).
// Returns the path's length, 0 when the page carries no bank, -1 when it cannot be taken.
// clang-format off
EM_JS(int, page_packaged_bank, (char* path, int path_bytes, int largest_bytes), {
  var name = document.body.dataset.bankFile;
  var text = document.body.dataset.bank;
  if (!name || text === undefined) return 0;
  var plain = /^[A-Za-z0-9._-]+/.exec(name);
  if (!plain || plain[0] !== name || name.length > 100 || text.length > largest_bytes * 4 / 3 + 4)
    return -1;
  try {
    var binary = atob(text);
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    FS.mkdirTree("/banks");
    FS.writeFile("/banks/" + name, bytes);
  } catch (error) {
    return -1;
  }
  return stringToUTF8("/banks/" + name, path, path_bytes);
});
// clang-format on

namespace rt::page {

std::optional<std::string> packaged_bank_file() {
  std::array<char, kLongestPathBytes> path{};
  const int length = page_packaged_bank(path.data(), kLongestPathBytes, kLargestBankBytes);
  if (length == 0) return std::nullopt;
  if (length < 0) {
    show_hint_line("The teacher's sentences in this page cannot be read: the lesson uses its own.");
    return std::nullopt;
  }
  return std::string(path.data(), static_cast<std::size_t>(length));
}

void show_hint_line(const std::string& line) { tell_on_hint_bar(line); }

}  // namespace rt::page
