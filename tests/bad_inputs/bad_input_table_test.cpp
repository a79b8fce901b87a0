// Damaged title pictures, a missing data folder, names of any length, a flood of keys
// typed ahead and a clock about to pass midnight: each row says what the pupil sees and
// what stderr says, and the drill must go on without a crash or a hang.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bad_inputs/drill_player.h"

namespace bad_inputs {
namespace {

namespace fs = std::filesystem;

// The top 40 pixel rows after the run: black, or the title picture's own.
enum class Band { Any, Blank, Picture };

struct Row {
  const char* name;
  std::function<Play(const TempFolder&)> setup;
  const char* sees;   // a text on the screen when the run ends
  const char* event;  // a line of the event log
  const char* says;   // all that stderr says, DIR standing for the data folder
  Band band = Band::Any;
  std::size_t first_name_length = 0;  // as the drill keeps it; 0: not checked
  bool passes_midnight = false;
};

std::string header(std::size_t length) {
  return {'\xFD',
          '\x00',
          '\xB8',
          '\x00',
          '\x00',
          static_cast<char>(length & 0xFF),
          static_cast<char>(length >> 8)};
}

std::string random_bytes(std::size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// The opening up to the first-name prompt, over a data folder the row prepared.
std::function<Play(const TempFolder&)> opening_with(Drill drill,
                                                    std::function<void(const TempFolder&)> fill) {
  return [drill, fill](const TempFolder& folder) {
    fill(folder);
    Play run(drill);
    run.data_dir = folder.path();
    run.prompts = {"n\r"};
    return run;
  };
}

// A whole lesson, stopped at the play-again question unless it is answered.
std::function<Play(const TempFolder&)> lesson_with(Drill drill, Lesson lesson,
                                                   bool answer_play_again = false,
                                                   double clock_start = kTenOClock) {
  return [=](const TempFolder&) {
    Play run(drill);
    run.clock_start = clock_start;
    run.prompts = whole_lesson(drill, lesson);
    if (!answer_play_again) run.prompts.pop_back();
    return run;
  };
}

// Every key of a whole lesson typed before the drill starts, then filler up to 500.
std::function<Play(const TempFolder&)> typed_ahead(Drill drill) {
  return [drill](const TempFolder&) {
    Play run(drill);
    const auto prompts = whole_lesson(drill);
    run.typed_ahead = std::accumulate(prompts.begin(), prompts.end(), std::string{});
    run.typed_ahead.resize(500, 'q');
    return run;
  };
}

std::string repeated(std::string_view piece, std::size_t total) {
  std::string text;
  while (text.size() < total) text += piece;
  text.resize(total);
  return text;
}

const std::string kScreenBytes = random_bytes(rt::kScreenBytes, 7);

const Row kRows[] = {
    {"tense.pic missing", opening_with(Drill::Tense, [](const TempFolder&) {}),
     " What is your first name?", "picture tense.pic missing",
     "tense: the picture tense.pic cannot be shown: not found in DIR\n", Band::Blank},
    {"joiner.PIC missing", opening_with(Drill::Joiner, [](const TempFolder&) {}),
     " What is your first name?", "picture joiner.PIC missing",
     "joiner: the picture joiner.PIC cannot be shown: not found in DIR\n", Band::Blank},
    {"picture cut short",
     opening_with(Drill::Tense,
                  [](const TempFolder& f) {
                    f.write("tense.pic", header(16384) + kScreenBytes.substr(0, 1000));
                  }),
     " What is your first name?", "picture tense.pic unreadable",
     "tense: the picture tense.pic cannot be shown: DIR/tense.pic: not a picture file\n",
     Band::Blank},
    {"picture too long",
     opening_with(Drill::Tense,
                  [](const TempFolder& f) {
                    f.write("tense.pic", header(16384) + kScreenBytes + "trailing junk");
                  }),
     " What is your first name?", "picture tense.pic unreadable",
     "tense: the picture tense.pic cannot be shown: DIR/tense.pic: not a picture file\n",
     Band::Blank},
    {"bare screen bytes one too many",
     opening_with(Drill::Joiner,
                  [](const TempFolder& f) { f.write("joiner.pic", kScreenBytes + "x"); }),
     " What is your first name?", "picture joiner.PIC unreadable",
     "joiner: the picture joiner.PIC cannot be shown: DIR/joiner.pic: not a picture file\n",
     Band::Blank},
    {"random bytes",
     opening_with(Drill::Tense,
                  [](const TempFolder& f) { f.write("tense.pic", random_bytes(5000, 3)); }),
     " What is your first name?", "picture tense.pic unreadable",
     "tense: the picture tense.pic cannot be shown: DIR/tense.pic: not a picture file\n",
     Band::Blank},
    {"random bytes of the screen's size, shown as they are",
     opening_with(Drill::Joiner, [](const TempFolder& f) { f.write("JOINER.PIC", kScreenBytes); }),
     " What is your first name?", "picture joiner.PIC loaded", "", Band::Picture},
    {"empty picture file",
     opening_with(Drill::Tense, [](const TempFolder& f) { f.write("tense.pic", ""); }),
     " What is your first name?", "picture tense.pic unreadable",
     "tense: the picture tense.pic cannot be shown: DIR/tense.pic: not a picture file\n",
     Band::Blank},
    {"a folder in the picture's place",
     opening_with(Drill::Tense,
                  [](const TempFolder& f) { fs::create_directory(f.path() / "tense.pic"); }),
     " What is your first name?", "picture tense.pic unreadable",
     "tense: the picture tense.pic cannot be shown: DIR/tense.pic: not a picture file\n",
     Band::Blank},
    {"a dangling tense.pic beside a good Tense.PIC",
     opening_with(Drill::Tense,
                  [](const TempFolder& f) {
                    fs::create_symlink("nowhere", f.path() / "tense.pic");
                    f.write("Tense.PIC", header(16384) + kScreenBytes);
                  }),
     " What is your first name?", "picture tense.pic loaded", "", Band::Picture},
    {"a dangling tense.pic alone",
     opening_with(
         Drill::Tense,
         [](const TempFolder& f) { fs::create_symlink("nowhere", f.path() / "tense.pic"); }),
     " What is your first name?", "picture tense.pic missing",
     "tense: the picture tense.pic cannot be shown: DIR/tense.pic: not found\n", Band::Blank},
    {"the data folder missing",
     [](const TempFolder& f) {
       Play run(Drill::Joiner);
       run.data_dir = f.path() / "no such folder";
       run.prompts = {"n\r"};
       return run;
     },
     " What is your first name?", "picture joiner.PIC missing",
     "joiner: the picture joiner.PIC cannot be shown: no folder DIR\n", Band::Blank},

    // The whole line is kept up to the line limit; the message then has one word too
    // long for a line, and the question still follows.
    {"joiner first name of 10,000 letters",
     lesson_with(Drill::Joiner, {std::string(10000, 'a'), false, 1, true}),
     " Do you want to play again?", "picture joiner.PIC loaded", "", Band::Picture,
     rt::kMaxLineLength},
    {"joiner first name of 10,000 characters with blanks",
     lesson_with(Drill::Joiner, {repeated("Ann ", 10000)}), " Do you want to play again?",
     "picture joiner.PIC loaded", "", Band::Picture, rt::kMaxLineLength},
    // The field keeps 14 letters; the score report shows 8 of them.
    {"tense first name of 10,000 letters", lesson_with(Drill::Tense, {std::string(10000, 'a')}),
     " aaaaaaaa.  That's", "picture tense.pic loaded", "", Band::Picture, 14},

    {"tense with 500 keys queued at once", typed_ahead(Drill::Tense),
     " Do you want to play again? n", "run menu", "", Band::Picture},
    {"joiner with 500 keys queued at once", typed_ahead(Drill::Joiner),
     " Do you want to play again? n", "run menu", "", Band::Picture},

    {"tense started one second before midnight",
     lesson_with(Drill::Tense, {"Ann", true, 3}, true, rt::kSecondsPerDay - 1),
     " Do you want to play again? n", "run menu", "", Band::Picture, 3, true},
    {"joiner started one second before midnight",
     lesson_with(Drill::Joiner, {"Ann", true, 3}, true, rt::kSecondsPerDay - 1),
     " Do you want to play again? n", "run menu", "", Band::Picture, 3, true},
};

// The text with each DIR put as the data folder's path.
std::string with_folder(std::string text, const fs::path& folder) {
  for (auto at = text.find("DIR"); at != std::string::npos; at = text.find("DIR", at + 1)) {
    text.replace(at, 3, folder.string());
  }
  return text;
}

TEST(BadInputs, EveryRowKeepsTheDrillGoing) {
  for (const Row& row : kRows) {
    TempFolder folder;
    const Play run = row.setup(folder);
    const Outcome outcome = play(run);
    SCOPED_TRACE(std::string(row.name) + "; screen:\n" + outcome.screen + "events:\n" +
                 outcome.events.substr(0, 400));
    EXPECT_FALSE(outcome.hung);
    EXPECT_TRUE(outcome.left_to_menu() || outcome.keys_ran_out);
    EXPECT_NE(outcome.screen.find(row.sees), std::string::npos) << "sees: " << row.sees;
    EXPECT_NE(outcome.events.find(std::string(row.event) + "\n"), std::string::npos)
        << "event: " << row.event;
    EXPECT_EQ(outcome.stderr_text, with_folder(row.says, run.data_dir));
    if (row.band == Band::Blank) {
      EXPECT_TRUE(outcome.band_blank);
    }
    if (row.band == Band::Picture) {
      EXPECT_TRUE(outcome.band_as_shown);
    }
    if (row.first_name_length != 0) {
      EXPECT_EQ(outcome.first_name.size(), row.first_name_length);
    }
    if (row.passes_midnight) {
      EXPECT_GT(outcome.virtual_seconds, rt::kSecondsPerDay);
    }
  }
}

}  // namespace
}  // namespace bad_inputs
