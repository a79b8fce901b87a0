// The read-aloud key (F2) and --read-aloud in the headless mode, on the real programs: what
// each kind of screen says, that the key changes nothing else of a lesson, and that
// nothing is said unless asked for.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

const fs::path kLessons = fs::path(TEST_SOURCE_DIR) / "tests" / "lessons";
// A script line like any other, so it can be appended to a script or put between its lines.
constexpr const char* kReadAloudKey = "key f2";

// Blank lines inside the text are kept as empty strings, a last line without a newline still
// counts, and an empty text gives no lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The key lines of a lesson script, comments and blank lines left out.
std::vector<std::string> lesson_lines(const std::string& name) {
  std::vector<std::string> lines;
  // Only a `#` in the first column marks a comment; one further along stays part of the line.
  for (const std::string& line : lines_of(test_support::read_file(kLessons / name))) {
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}

// The events of a headless run of the program on these script lines, at clock 36000.
std::vector<std::string> events_of(const std::string& program,
                                   const std::vector<std::string>& script,
                                   const std::string& options = "") {
  // The folder must outlive the run, since the program reads its script from there; it goes only
  // when the function returns, after the pipe is closed.
  TempFolder folder;
  std::string text;
  for (const std::string& line : script) text += line + "\n";
  const fs::path file = folder.write("script", text);
  // `TEST_SOURCE_DIR` is joined to its neighbours at compile time, so it must be defined as a
  // string literal. The options go in unquoted and the shell splits them into words. Standard
  // error is dropped, which leaves only the event lines on the pipe.
  const std::string command = std::string(TEST_BIN_DIR) + "/" + program +
                              " --headless --clock 36000 --data '" TEST_SOURCE_DIR "/data' " +
                              options + " --script '" + file.string() + "' 2>/dev/null";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  // Reads until the program closes its output; a short read is just appended. If the pipe could
  // not be opened the loop does not start, and the result is an empty list, which fails the rows
  // that expect speech.
  for (std::size_t got; pipe != nullptr && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    out.append(buffer, got);
  if (pipe != nullptr) ::pclose(pipe);
  return lines_of(out);
}

// Keeps what follows the four characters of `say `, quotes included: the event `say "Great!"`
// gives `"Great!"` with its quotes. This is why the expected texts in the tables carry escaped
// quotes.
std::vector<std::string> said(const std::vector<std::string>& events) {
  std::vector<std::string> texts;
  for (const std::string& event : events) {
    if (event.rfind("say ", 0) == 0) texts.push_back(event.substr(4));
  }
  return texts;
}

// What the key says when pressed after the script's lines: the `say` events between the
// `ready` before the key's line and the next one.
std::vector<std::string> said_on_key(const std::string& program, std::vector<std::string> script) {
  // The script is a copy, so the row's own lines stay as they were. From here on its size includes
  // the key's line, which the count of `ready` events below relies on.
  script.push_back(kReadAloudKey);
  const std::vector<std::string> events = events_of(program, script);
  std::vector<std::string> after_key;
  int readies = 0;
  for (const std::string& event : events) {
    if (event == "ready") {
      ++readies;
      continue;
    }
    // The program logs one `ready` before it reads each line, so after as many as there are lines,
    // the last line read is the key. With an empty script the size is 1: events after the first
    // `ready` are kept, and the second `ready`, logged when the script has run out, ends the span.
    // Speech from earlier lines is therefore never counted.
    if (readies == static_cast<int>(script.size())) after_key.push_back(event);
  }
  return said(after_key);
}

// The count is of key lines, after comments and blanks are removed. Rows that use it depend on the
// exact position in the lesson script: a line added to or taken from the script before that point
// moves the row to another screen. The count must not exceed the script's length, or `resize` pads
// with empty lines.
std::vector<std::string> first_lines(const std::string& lesson, std::size_t count) {
  std::vector<std::string> lines = lesson_lines(lesson);
  lines.resize(count);
  return lines;
}

// Takes the first list by value, so shared lists such as `kNames` are extended without being
// changed.
std::vector<std::string> joined(std::vector<std::string> first,
                                const std::vector<std::string>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// Declines the instructions and gives a first and a last name, which brings either lesson to its
// first sentence with the verb question open.
const std::vector<std::string> kNames = {"type n",    "key enter", "type Ann",
                                         "key enter", "type Lee",  "key enter"};
const std::vector<std::string> kSixTenses = {"\"1. present\"",      "\"2. past\"",
                                             "\"3. future\"",       "\"4. present perfect\"",
                                             "\"5. past perfect\"", "\"6. future perfect\""};

// One screen, reached by running the program afresh with these lines, and what the key then says
// there.
struct KeyRow {
  std::string screen;
  std::string program;
  std::vector<std::string> script;  // the lines before the key
  std::vector<std::string> said;    // the quoted texts, in order
};

// Each row starts its own process, so no row depends on another. The texts must match in number
// and order as well as wording, so a line left out, repeated or said too early fails the row.
TEST(ReadAloudKey, SaysWhatEachScreenShows) {
  const std::string music = "\"The music sounds sweet and clear.\"";
  const std::string river = "\"The Colorado is a long river.\"";
  // The sentence is said again before the tense question, and the six choices follow one by one in
  // screen order.
  const std::vector<std::string> tense_question =
      joined({music, "\"What is the tense?\""}, kSixTenses);
  // The number of `key space` lines picks the instructions page: in `tense`, seven after the
  // opening answer stop at the last page, and an eighth goes on to the name question. The row that
  // ends in `type sou` leaves a word half typed, to show that an unfinished answer is not read
  // out.
  const std::vector<KeyRow> rows = {
      {"menu: the first line highlighted", "menu", {}, {"\"1. The six tenses\""}},
      {"menu: the highlight moved down",
       "menu",
       {"key down"},
       {"\"2. Linking verbs and predicate complements\""}},
      {"menu: round to the line to leave", "menu", {"key up"}, {"\"3. Leave\""}},
      {"tense: the first question", "tense", {}, {"\"Do you want instructions (Y/N)?\""}},
      {"tense: the first instructions page, its banner spoken as a word",
       "tense",
       {"type y", "key enter"},
       {"\"Instructions\"",
        "\"The indicative mood is used to state a fact, to deny a fact, or to ask a question.\"",
        "\"All six tenses are found in the indicative mood.\""}},
      {"tense: a worked example",
       "tense",
       {"type y", "key enter", "key space"},
       {"\"present tense\"", "\"I do my work.\"",
        "\"The action is in the present and there is no helping verb.\""}},
      {"tense: the last instructions page, <ENTER> said as the key",
       "tense",
       joined({"type y", "key enter"}, std::vector<std::string>(7, "key space")),
       {"\"Instructions\"",
        "\"First, you must find the verb in each sentence, and type it in and press ENTER.\"",
        "\"Next, you are to decide the tense of the verb.\"",
        "\"You may have as many as 3 practice sentences before I keep your score.\""}},
      {"tense: the name, once the instructions are gone",
       "tense",
       joined({"type y", "key enter"}, std::vector<std::string>(8, "key space")),
       {"\"What is your first name?\""}},
      {"tense: the sentence, then the verb question, while typing",
       "tense",
       joined(kNames, {"type sou"}),
       {music, "\"The verb is:\""}},
      {"tense: a sentence the screen wraps, said whole",
       "tense",
       first_lines("tense.script", 64),
       {"\"She will have written the term paper before Monday.\"", "\"The verb is:\""}},
      {"tense: a wrong verb's correction",
       "tense",
       joined(kNames, {"type x", "key enter"}),
       {music, "\"The verb is sounds.\""}},
      {"tense: a right verb's praise",
       "tense",
       joined(kNames, {"type sounds", "key enter"}),
       {music, "\"The verb is:\"", "\"Fantastic!\""}},
      {"tense: the tense question and its choices", "tense",
       joined(kNames, {"type sounds", "key enter", "key space"}), tense_question},
      {"tense: another example?",
       "tense",
       joined(kNames, {"type sounds", "key enter", "key space", "type 1", "key enter"}),
       {music, "\"Another example? (Y/N)\""}},
      {"tense: a wrong tense's explanation, `were' said with a plain quote",
       "tense",
       first_lines("tense.script", 57),
       {"\"The Romans were great warriors.\"", "\"1. present tense\"",
        "\"'were' has no auxiliary and the action is in the past so the verb is in the past "
        "tense.\""}},
      {"tense: the score report, its banner spoken as words",
       "tense",
       first_lines("tense.script", 94),
       {"\"Your score\"", "\"You got 1 right out of 20 answers, Ann. That's 5%.\"",
        "\"Do you want to play again?\""}},
      {"joiner: an instructions page with its list of verbs",
       "joiner",
       {"type y", "key enter", "key space", "key space"},
       {"\"Instructions\"", "\"These verbs may also be used as linking verbs:\"",
        "\"appear, become, sound, feel, grow, look, remain, seem, smell, continue, taste.\""}},
      {"joiner: the sentence and the verb question", "joiner", kNames, {river, "\"The verb is:\""}},
      {"joiner: a right verb, its praise and where it goes",
       "joiner",
       joined(kNames, {"type is", "key enter"}),
       {river, "\"The verb is:\"", "\"Great!\"", "\"Place the verb on the red line.\""}},
      {"joiner: a wrong subject's correction",
       "joiner",
       joined(kNames, {"type is", "key enter", "key space", "type river", "key enter"}),
       {river, "\"The subject is Colorado.\"", "\"Place the subject on the white line.\""}},
      {"joiner: the complement question",
       "joiner",
       joined(kNames,
              {"type is", "key enter", "key space", "type Colorado", "key enter", "key space"}),
       {river, "\"The predicate noun is:\""}},
      {"joiner: the score report",
       "joiner",
       first_lines("joiner.script", 130),
       {"\"You got 0 right out of 30 problems, Ann. That's 0%.\"",
        "\"Do you want to play again?\""}},
  };
  for (const KeyRow& row : rows) {
    SCOPED_TRACE(row.screen);
    EXPECT_EQ(said_on_key(row.program, row.script), row.said);
  }
}

// Every event but `ready` (one a script line) and `say`.
std::vector<std::string> lesson_events(const std::vector<std::string>& events) {
  // `ready` has to go because the run with the key has more script lines, and so logs more of
  // them, even when the lesson itself is unchanged. What remains, in order, is comparable between
  // the two runs.
  std::vector<std::string> kept;
  for (const std::string& event : events) {
    if (event != "ready" && event.rfind("say ", 0) != 0) kept.push_back(event);
  }
  return kept;
}

// The key between every two lines of each lesson script: nothing typed, no answer
// counted, no screen or sound changed; and without it nothing is ever said.
TEST(ReadAloudKey, ChangesNothingElseOfALesson) {
  for (const char* lesson :
       {"tense.script", "tense-right.script", "tense-escape.script", "joiner.script",
        "joiner-right.script", "joiner-escape.script", "menu.script"}) {
    SCOPED_TRACE(lesson);
    const std::string name = lesson;
    // The program's name is what stands before the first `-` or `.`: `tense-right.script` runs
    // `tense`, and `menu.script` runs `menu`. A new lesson script has to be named to fit.
    const std::string program = name.substr(0, name.find_first_of("-."));
    std::vector<std::string> plain = lesson_lines(name);
    std::vector<std::string> with_key;
    // The key goes before each line, the first included, so lines a, b become key, a, key, b. It
    // is thus pressed on every screen the lesson waits at, and also in the middle of answers,
    // between the typing and the enter key.
    for (const std::string& line : plain) {
      with_key.push_back(kReadAloudKey);
      with_key.push_back(line);
    }
    TempFolder dumps;
    // Each run dumps its screen to a file of its own, so that the second run does not overwrite
    // what the first one left for the comparison.
    const std::string plain_dump = "dump " + (dumps / "plain.txt").string();
    const std::string keyed_dump = "dump " + (dumps / "keyed.txt").string();
    // The dump comes last in both scripts, after the lesson's own lines, so it shows the screen
    // those lines lead to.
    plain.push_back(plain_dump);
    with_key.push_back(keyed_dump);
    const std::vector<std::string> plain_events = events_of(program, plain);
    const std::vector<std::string> keyed_events = events_of(program, with_key);
    EXPECT_EQ(said(plain_events), std::vector<std::string>{});
    // Guards the comparisons below: if the key did nothing at all, the two runs would agree for
    // the wrong reason.
    EXPECT_FALSE(said(keyed_events).empty());
    EXPECT_EQ(lesson_events(keyed_events), lesson_events(plain_events));
    // The events alone might not show a change in what stands on the screen, so the dumped screens
    // are compared too.
    EXPECT_EQ(test_support::read_file(dumps / "keyed.txt"),
              test_support::read_file(dumps / "plain.txt"));
  }
}

// Unlike `KeyRow`, the expected texts cover the run from its start, because no key marks a point
// to listen from.
struct OnItsOwnRow {
  std::string what;
  std::string program;
  std::vector<std::string> script;
  std::vector<std::string> said;  // everything said in the run
};

// The scripts hold no read-aloud key, so all speech comes from the option. In the lessons each
// question is said once as it appears, and the typed answers are not said. In the menu the first
// line is spoken before any key, so two moves down give three texts.
TEST(ReadAloudOnItsOwn, EachNewSentenceAndQuestionAsItAppears) {
  const std::vector<OnItsOwnRow> rows = {
      {"tense: the questions, then the sentence and its question",
       "tense",
       kNames,
       {"\"Do you want instructions (Y/N)?\"", "\"What is your first name?\"",
        "\"And your last name?\"", "\"The music sounds sweet and clear.\"", "\"The verb is:\""}},
      {"joiner: the same",
       "joiner",
       kNames,
       {"\"Do you want instructions (Y/N)?\"", "\"What is your first name?\"",
        "\"And your last name?\"", "\"The Colorado is a long river.\"", "\"The verb is:\""}},
      {"menu: each line the highlight comes to",
       "menu",
       {"key down", "key down"},
       {"\"1. The six tenses\"", "\"2. Linking verbs and predicate complements\"", "\"3. Leave\""}},
  };
  for (const OnItsOwnRow& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(said(events_of(row.program, row.script, "--read-aloud")), row.said);
  }
}

}  // namespace
