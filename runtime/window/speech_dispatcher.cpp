#include "runtime/window/speech_dispatcher.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <type_traits>

namespace rt {
namespace {

// The client library's soname and the parts of its C interface used here, as its manual
// documents them (the connection is a pointer handed back to it).
constexpr const char* kLibraryFile = "libspeechd.so.2";
constexpr int kThreadedMode = 1;  // SPD_MODE_THREADED: callbacks come on its own thread
constexpr int kTextPriority = 3;  // SPD_TEXT: queued after what is being said
constexpr int kEndNotice = 2;     // SPD_END
constexpr int kCancelNotice = 8;  // SPD_CANCEL
using NoticeCallback = void (*)(std::size_t message, std::size_t client, int notice);

// The start of the library's connection structure: its public callbacks come first.
struct ConnectionCallbacks {
  NoticeCallback begin;
  NoticeCallback end;
  NoticeCallback cancel;
};

// The library calls back with the message's number only, on its own thread, so the
// number of the last text it is done with lives here; a process has one connection.
std::atomic<long>& last_finished() {
  static std::atomic<long> number{0};
  return number;
}

void on_finished(std::size_t message, std::size_t, int) {
  const long number = static_cast<long>(message);
  long seen = last_finished().load();
  while (number > seen && !last_finished().compare_exchange_weak(seen, number)) {
  }
}

}  // namespace

struct SpeechDispatcher::Library {
  void* (*open)(const char* client, const char* connection, const char* user, int mode);
  void (*close)(void* connection);
  int (*say)(void* connection, int priority, const char* text);
  int (*cancel)(void* connection);
  int (*notify)(void* connection, int notices);
};

namespace {

// The library, loaded once and kept: its thread and its state outlive any one window.
const SpeechDispatcher::Library* loaded_library() {
  static const SpeechDispatcher::Library* library = []() -> const SpeechDispatcher::Library* {
    void* handle = dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    static SpeechDispatcher::Library entries{};
    const auto find = [handle](auto& entry, const char* name) {
      entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(handle, name));
      return entry != nullptr;
    };
    if (!find(entries.open, "spd_open") || !find(entries.close, "spd_close") ||
        !find(entries.say, "spd_say") || !find(entries.cancel, "spd_cancel") ||
        !find(entries.notify, "spd_set_notification_on")) {
      return nullptr;
    }
    return &entries;
  }();
  return library;
}

}  // namespace

std::unique_ptr<SpeechDispatcher> SpeechDispatcher::connect(const std::string& client_name) {
  const Library* library = loaded_library();
  if (library == nullptr) return nullptr;
  void* connection = library->open(client_name.c_str(), "main", nullptr, kThreadedMode);
  if (connection == nullptr) return nullptr;
  auto* callbacks = static_cast<ConnectionCallbacks*>(connection);
  callbacks->end = &on_finished;
  callbacks->cancel = &on_finished;
  library->notify(connection, kEndNotice);
  library->notify(connection, kCancelNotice);
  return std::unique_ptr<SpeechDispatcher>(new SpeechDispatcher(*library, connection));
}

SpeechDispatcher::SpeechDispatcher(const Library& library, void* connection)
    : library_(library), connection_(connection) {}

SpeechDispatcher::~SpeechDispatcher() {
  library_.cancel(connection_);
  library_.close(connection_);
}

bool SpeechDispatcher::say(std::string_view utf8_text) {
  const std::string text(utf8_text);
  const int number = library_.say(connection_, kTextPriority, text.c_str());
  if (number < 0) return false;
  last_said_ = std::max(last_said_, static_cast<long>(number));
  return true;
}

void SpeechDispatcher::stop() {
  library_.cancel(connection_);
  last_silenced_ = last_said_;
}

bool SpeechDispatcher::speaking() const {
  return last_said_ > std::max(last_silenced_, last_finished().load());
}

}  // namespace rt
