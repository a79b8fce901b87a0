#include "runtime/web/page_files.h"

#include <emscripten.h>

#include <string>
#include <vector>

// Each call is a line or two of JavaScript into pageFiles (page_files.js).
// clang-format off
EM_JS(void, files_install, (double most_bytes), { pageFiles.install(most_bytes); });
EM_ASYNC_JS(int, files_load, (const char* path), {
  return await pageFiles.load(UTF8ToString(path));
});
EM_JS(int, files_loaded_length, (), { return pageFiles.loaded ? pageFiles.loaded.length : 0; });
EM_JS(void, files_copy_loaded, (char* out), {
  if (pageFiles.loaded) HEAPU8.set(pageFiles.loaded, out);
  pageFiles.loaded = null;
});
EM_JS(int, files_fault_bytes, (), { return lengthBytesUTF8(pageFiles.fault) + 1; });
EM_JS(void, files_copy_fault, (char* out, int out_bytes),
      { stringToUTF8(pageFiles.fault, out, out_bytes); });
EM_JS(int, files_chosen_waiting, (), { return pageFiles.chosen ? 1 : 0; });
EM_JS(int, files_chosen_name_bytes, (), { return lengthBytesUTF8(pageFiles.chosen.name) + 1; });
EM_JS(void, files_copy_chosen_name, (char* out, int out_bytes),
      { stringToUTF8(pageFiles.chosen.name, out, out_bytes); });
EM_JS(int, files_chosen_length, (), {
  var chosen = pageFiles.chosen;
  if (chosen.bytes) return chosen.bytes.length;
  pageFiles.fault = chosen.fault;
  return -1;
});
EM_JS(void, files_copy_chosen, (char* out), {
  if (pageFiles.chosen.bytes) HEAPU8.set(pageFiles.chosen.bytes, out);
  pageFiles.chosen = null;
});
EM_JS(int, files_take_key, (const char* key), { return pageFiles.takeKey(UTF8ToString(key)) ? 1 : 0; });
EM_JS(void, files_allow_key, (int allowed), { pageFiles.keyOpens = !!allowed; });
EM_JS(void, files_show_faults, (const char* text), { pageFiles.showFaults(UTF8ToString(text)); });
EM_JS(int, files_has_menu_link, (), { return document.getElementById("menu-link") ? 1 : 0; });
// clang-format on

namespace rt::page {
namespace {

// A text the page holds, of the length it gives (with its closing zero).
template <typename Copy>
std::string page_text(int bytes, Copy copy) {
  std::vector<char> buffer(static_cast<std::size_t>(bytes > 0 ? bytes : 1), '\0');
  copy(buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data());
}

std::string fault_text() { return page_text(files_fault_bytes(), files_copy_fault); }

}  // namespace

void install_files(std::size_t most_bytes) { files_install(static_cast<double>(most_bytes)); }

SiteFile load_site_file(std::string_view path) {
  const std::string name(path);
  switch (files_load(name.c_str())) {
    case 0:
      return {SiteFile::Kind::Missing, {}, {}};
    case 1: {
      std::string bytes(static_cast<std::size_t>(files_loaded_length()), '\0');
      files_copy_loaded(bytes.data());
      return {SiteFile::Kind::Loaded, std::move(bytes), {}};
    }
    default:
      return {SiteFile::Kind::Failed, {}, fault_text()};
  }
}

std::optional<ChosenFile> take_chosen_file() {
  if (files_chosen_waiting() == 0) return std::nullopt;
  ChosenFile chosen{page_text(files_chosen_name_bytes(), files_copy_chosen_name), {}, {}};
  const int length = files_chosen_length();
  if (length < 0) {
    chosen.fault = fault_text();
  } else {
    chosen.bytes.assign(static_cast<std::size_t>(length), '\0');
  }
  files_copy_chosen(chosen.bytes.data());
  return chosen;
}

bool take_choose_key(const char* key) { return files_take_key(key) != 0; }

void allow_choose_key(bool allowed) { files_allow_key(allowed ? 1 : 0); }

void show_faults_text(std::string_view faults) { files_show_faults(std::string(faults).c_str()); }

bool has_menu_link() { return files_has_menu_link() != 0; }

}  // namespace rt::page
