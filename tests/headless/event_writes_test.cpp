// How the event lines reach the stream. For a driver that follows it, each event at once
// and a tune's notes in one write; for a file, one write for all the events since the
// last flush, and a flush whenever the run may wait for its driver (a read of the script
// with nothing read ahead) or hands it a dump, and at the end.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "runtime/headless/event_log.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/headless/script_reader.h"
#include "support/temp_folder.h"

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

// A script that comes in pieces, as from a pipe: each piece is there only once the one
// before it is read, so nothing is read ahead across them.
class PipedScript : public std::streambuf {
 public:
  explicit PipedScript(std::deque<std::string> pieces) : pieces_(std::move(pieces)) {}

 protected:
  int_type underflow() override {
    if (pieces_.empty()) return traits_type::eof();
    current_ = std::move(pieces_.front());
    pieces_.pop_front();
    setg(current_.data(), current_.data(), current_.data() + current_.size());
    return traits_type::to_int_type(current_.front());
  }

 private:
  std::deque<std::string> pieces_;
  std::string current_;
};

rt::Note note(int number, double seconds) { return rt::Note{number, 0, seconds}; }

struct WritesRow {
  std::string what;
  std::function<void(rt::HeadlessBackend&)> events;
  std::vector<std::string> writes;
};

// A backend whose events go to a device that keeps its writes.
struct LoggedBackend {
  explicit LoggedBackend(bool flush_each_event) {
    backend.events().set_flush_each_event(flush_each_event);
  }
  FlushedWrites device;
  std::ostream out{&device};
  rt::HeadlessBackend backend{out, 0};
};

// What each row's events make of the writes, on a log that flushes each event or not.
void expect_writes(const std::vector<WritesRow>& rows, bool flush_each_event) {
  for (const WritesRow& row : rows) {
    SCOPED_TRACE(row.what);
    LoggedBackend logged(flush_each_event);
    row.events(logged.backend);
    logged.backend.events().flush();
    EXPECT_EQ(logged.device.writes, row.writes);
  }
}

TEST(EventWrites, ForADriverEachEventAtOnceATunesNotesInOneWrite) {
  expect_writes(
      {
          {"two tunes, two writes",
           [](rt::HeadlessBackend& backend) {
             backend.play_notes({note(37, 0.5), note(0, 0.25)}, false);
             backend.play_notes({note(38, 0.5)}, false);
           },
           {"note 37 0.5\nnote 0 0.25\n", "note 38 0.5\n"}},
          {"each other event on its own",
           [](rt::HeadlessBackend& backend) {
             backend.events().line("ready");
             backend.beep();
             backend.play_notes({note(40, 2)}, true);
             backend.events().restart();
           },
           {"ready\n", "beep\n", "note 40 2\n", "restart\n"}},
      },
      true);
}

TEST(EventWrites, ForAFileTheEventsSinceTheLastFlushGoOutInOneWrite) {
  const std::vector<WritesRow> rows = {
      {"a tune of three notes",
       [](rt::HeadlessBackend& backend) {
         backend.play_notes({note(35, 1.0 / 15), note(40, 1.0 / 15), note(45, 1.0 / 15)}, true);
       },
       {"note 35 0.0667\nnote 40 0.0667\nnote 45 0.0667\n"}},
      {"a tune of no notes writes nothing",
       [](rt::HeadlessBackend& backend) { backend.play_notes({}, true); },
       {}},
      {"events of every kind, then a flush",
       [](rt::HeadlessBackend& backend) {
         backend.events().line("ready");
         backend.beep();
         backend.play_notes({note(37, 0.5), note(0, 0.25)}, false);
         backend.events().restart();
       },
       {"ready\nbeep\nnote 37 0.5\nnote 0 0.25\nrestart\n"}},
      {"two flushes, two writes",
       [](rt::HeadlessBackend& backend) {
         backend.beep();
         backend.events().flush();
         backend.play_notes({note(38, 0.5)}, false);
       },
       {"beep\n", "note 38 0.5\n"}},
  };
  expect_writes(rows, false);
}

struct ScriptWritesRow {
  std::string what;
  std::deque<std::string> pieces;
  std::vector<std::string> writes;  // before the flush at the end of the run
};

// A driver that answers each `ready` must see it before the run waits for the answer.
TEST(EventWrites, ARunFlushesBeforeItMayWaitForItsDriver) {
  test_support::TempFolder folder;
  const std::string dump = (folder.path() / "screen.txt").string();
  const std::vector<ScriptWritesRow> rows = {
      {"each line from a pipe on its own",
       {"type a\n", "type b\n"},
       {"ready\n", "ready\n", "ready\n"}},
      {"lines read ahead wait for the next read",
       {"type a\ntype b\n"},
       {"ready\n", "ready\nready\n"}},
      {"a dump once the events before it are out",
       {"type a\ndump " + dump + "\ntype b\n"},
       {"ready\n", "ready\n", "ready\nready\n"}},
  };
  for (const ScriptWritesRow& row : rows) {
    SCOPED_TRACE(row.what);
    LoggedBackend logged(false);
    PipedScript pipe(row.pieces);
    std::istream script(&pipe);
    rt::ScriptReader reader(script, logged.backend);
    try {
      for (;;) reader.next_key();
    } catch (const rt::KeysUsedUp&) {
    }
    EXPECT_EQ(logged.device.writes, row.writes);
    logged.backend.events().flush();
    EXPECT_EQ(logged.device.writes.back(), "end of script\n");
  }
}

}  // namespace
