// The picture loader on arbitrary file contents: the decoder must accept exactly the two
// picture forms, copy their bytes unchanged, never write outside the screen, and the
// console must load the same file by a name that differs in case, or leave the screen
// untouched and say the file is unreadable.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fuzz/checks.h"
#include "fuzz/guarded_screen.h"
#include "runtime/core/console.h"
#include "runtime/headless/headless_console.h"
#include "runtime/core/picture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kHeaderBytes = 7;
constexpr std::uint8_t kHeaderMark = 0xFD;

// What a picture file holds: a header whose length field matches the file size (one
// trailing end-of-file byte allowed), or 16383/16384 bare screen bytes.
std::optional<Bytes> expected_screen_bytes(std::span<const std::uint8_t> file) {
  if (file.size() >= kHeaderBytes && file[0] == kHeaderMark) {
    const std::size_t length = file[5] | (static_cast<std::size_t>(file[6]) << 8);
    if (file.size() == kHeaderBytes + length || file.size() == kHeaderBytes + length + 1) {
      return Bytes(file.begin() + kHeaderBytes, file.begin() + kHeaderBytes + length);
    }
  }
  if (file.size() == rt::kScreenBytes - 1 || file.size() == rt::kScreenBytes) {
    return Bytes(file.begin(), file.end());
  }
  return std::nullopt;
}

// The decoder may leave bytes past the screen's end out; the rest must match exactly.
bool same_screen_bytes(std::span<const std::uint8_t> decoded, const Bytes& expected) {
  const std::size_t shown = std::min<std::size_t>(expected.size(), rt::kScreenBytes);
  if (decoded.size() != expected.size() && decoded.size() != shown) return false;
  return std::equal(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(shown),
                    decoded.begin());
}

bool screen_starts_with(const rt::Screen& screen, std::span<const std::uint8_t> bytes) {
  const std::size_t shown = std::min<std::size_t>(bytes.size(), rt::kScreenBytes);
  return std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(shown),
                    screen.bytes().begin());
}

void check_decoder(std::span<const std::uint8_t> file, const std::optional<Bytes>& expected) {
  const auto decoded = rt::decode_picture(file);
  fuzz::require(decoded.has_value() == expected.has_value(),
                "decode_picture accepts exactly the two picture forms");
  if (!decoded) return;
  fuzz::require(same_screen_bytes(*decoded, *expected), "decoded bytes are the file's bytes");

  fuzz::GuardedScreen guarded;
  guarded.screen().copy_from(*decoded);
  guarded.check_guards();
  fuzz::require(screen_starts_with(guarded.screen(), *decoded), "copied bytes land from offset 0");
}

// One folder for this process, removed at exit; each input overwrites the one file in it.
class PictureDir {
 public:
  PictureDir()
      : path_(std::filesystem::temp_directory_path() /
              ("fuzz_picture." + std::to_string(static_cast<long>(getpid())))) {
    std::filesystem::create_directories(path_);
  }
  ~PictureDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

const std::filesystem::path& picture_dir() {
  static const PictureDir dir;
  return dir.path();
}

void check_console_load(std::span<const std::uint8_t> file, const std::optional<Bytes>& expected) {
  {
    std::ofstream out(picture_dir() / "Tense.PIC", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
  }
  rt::HeadlessConsole headless(12 * 3600.0, picture_dir());
  rt::Console& console = headless.console;
  std::fill(console.screen().bytes().begin(), console.screen().bytes().end(), std::uint8_t{0x6C});
  const Bytes before(console.screen().bytes().begin(), console.screen().bytes().end());

  const bool loaded = console.load_picture("tense.pic");
  fuzz::require(loaded == expected.has_value(), "load_picture agrees with the file's form");
  const std::string log = headless.event_log();
  if (loaded) {
    fuzz::require(screen_starts_with(console.screen(), *expected), "loaded bytes are on screen");
    fuzz::require(log.find("picture tense.pic loaded") != std::string::npos, "loaded event");
  } else {
    fuzz::require(screen_starts_with(console.screen(), before), "a bad file leaves the screen");
    fuzz::require(log.find("picture tense.pic unreadable") != std::string::npos,
                  "unreadable event");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::silence_warnings();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  const auto expected = expected_screen_bytes(file);
  check_decoder(file, expected);
  check_console_load(file, expected);
  return 0;
}
