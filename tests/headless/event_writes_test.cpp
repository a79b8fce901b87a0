// How the event lines reach the stream: each event is written and flushed as it happens,
// and the notes of one tune, which happen together, go out in one write.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "runtime/headless/event_log.h"
#include "runtime/headless/headless_backend.h"

namespace {

// A stream buffer that keeps what each flush hands on: one entry a write to the device.
class FlushedWrites : public std::streambuf {
 public:
  std::vector<std::string> writes;

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) pending_ += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending_.append(text, static_cast<std::size_t>(count));
    return count;
  }
  int sync() override {
    if (!pending_.empty()) writes.push_back(pending_);
    pending_.clear();
    return 0;
  }

 private:
  std::string pending_;
};

rt::Note note(int number, double seconds) { return rt::Note{number, 0, seconds}; }

struct WritesRow {
  std::string what;
  std::function<void(rt::HeadlessBackend&)> events;
  std::vector<std::string> writes;
};

TEST(EventWrites, EachEventAtOnceATunesNotesInOneWrite) {
  const std::vector<WritesRow> rows = {
      {"a tune of three notes",
       [](rt::HeadlessBackend& backend) {
         backend.play_notes({note(35, 1.0 / 15), note(40, 1.0 / 15), note(45, 1.0 / 15)}, true);
       },
       {"note 35 0.0667\nnote 40 0.0667\nnote 45 0.0667\n"}},
      {"two tunes, two writes",
       [](rt::HeadlessBackend& backend) {
         backend.play_notes({note(37, 0.5), note(0, 0.25)}, false);
         backend.play_notes({note(38, 0.5)}, false);
       },
       {"note 37 0.5\nnote 0 0.25\n", "note 38 0.5\n"}},
      {"a tune of no notes writes nothing",
       [](rt::HeadlessBackend& backend) { backend.play_notes({}, true); },
       {}},
      {"each other event on its own",
       [](rt::HeadlessBackend& backend) {
         backend.events().line("ready");
         backend.beep();
         backend.play_notes({note(40, 2)}, true);
         backend.events().restart();
       },
       {"ready\n", "beep\n", "note 40 2\n", "restart\n"}},
  };
  for (const WritesRow& row : rows) {
    SCOPED_TRACE(row.what);
    FlushedWrites device;
    std::ostream out(&device);
    rt::HeadlessBackend backend(out, 0);
    row.events(backend);
    EXPECT_EQ(device.writes, row.writes);
  }
}

}  // namespace
