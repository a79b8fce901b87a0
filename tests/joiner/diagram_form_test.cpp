// The sentence frame, the diagram form and the places of the words on it.
#include <gtest/gtest.h>

#include <string>

#include "joiner/joiner_drill.h"
#include "lesson_rig.h"
#include "runtime/core/dump.h"

namespace {

using joiner::DiagramWord;

// Draws parts of the lesson screen straight through the drill's own methods, without playing a
// lesson, and reads the result back as pixels and as text rows. The fixture starts the drill and
// then clears the screen, so what a test finds was put there by the test. Tests that draw several
// cases clear the screen again before each one. Text rows and columns count from 1 and are 8
// pixels in size, while pixels count from 0, so text row 12 covers y 88 to 95.
class DiagramForm : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.drill.start_up();
    rig.console.clear_screen();
  }
  int pixel(int x, int y) const { return rig.console.screen().pixel(x, y); }
  joiner_test::ScreenRows rows() const { return rt::screen_text(rig.console.screen()); }

  // The clock is fixed because the shuffle in start_up() depends on it. The tests ask for
  // sentences by record number, not by their place in the shuffled order.
  joiner_test::LessonRig rig{43200};
};

// One probe with the colour expected for each kind of complement. The two differ only on the
// slanted divider and the complement line, which are 3 for a noun and 1 for an adjective.
struct FormPixel {
  int x, y;
  int noun_colour, adjective_colour;
  const char* what;
};

// The probes come in pairs just inside and just outside an edge, so a part that is shifted or one
// pixel too thick fails. The slanted divider is two pixels wide and moves right by one for each
// row down: x 217 and 218 at y 90, x 221 and 222 at y 94.
constexpr FormPixel kFormPixels[] = {
    {25, 97, 3, 3, "subject line, left end"},
    {24, 98, 0, 0, "left of the baseline"},
    {100, 99, 3, 3, "subject line, bottom row"},
    {100, 100, 0, 0, "below the baseline"},
    {100, 96, 0, 0, "above the baseline"},
    {126, 98, 2, 2, "verb line starts after the divider"},
    {224, 98, 2, 2, "verb line, last column"},
    {225, 99, 3, 1, "complement line covers x 225"},
    {310, 99, 3, 1, "complement line, right end"},
    {311, 98, 0, 0, "right of the baseline"},
    {124, 90, 3, 3, "upright divider, top"},
    {125, 104, 3, 3, "upright divider, bottom"},
    {124, 98, 3, 3, "upright divider over the baseline"},
    {123, 95, 0, 0, "left of the upright divider"},
    {124, 105, 0, 0, "below the upright divider"},
    {217, 90, 3, 1, "slanted divider, top"},
    {218, 90, 3, 1, "slanted divider, top"},
    {216, 90, 0, 0, "left of the slanted divider"},
    {219, 90, 0, 0, "right of the slanted divider"},
    {221, 94, 3, 1, "slanted divider, middle"},
    {222, 94, 3, 1, "slanted divider, middle"},
    {223, 94, 0, 0, "right of the slanted divider"},
    {224, 97, 3, 1, "slanted divider meets the baseline"},
    {226, 96, 0, 0, "above the complement line"},
};

TEST_F(DiagramForm, PixelsOfTheFormForANounAndAnAdjective) {
  for (int record : {2, 1}) {  // "This is our house." noun, "The city was silent." adjective
    // Without this the noun's form would still lie under the adjective's, and pixels the second
    // drawing missed could pass.
    rig.console.clear_screen();
    rig.drill.draw_diagram_form(rig.drill.record(record));
    for (const FormPixel& p : kFormPixels) {
      SCOPED_TRACE(std::string(p.what) + " record " + std::to_string(record));
      EXPECT_EQ(pixel(p.x, p.y), record == 2 ? p.noun_colour : p.adjective_colour)
          << "(" << p.x << ", " << p.y << ")";
    }
  }
}

// A record and the 1-based column where its subject must start.
struct SubjectPlace {
  int record;
  int column;
};

// One subject of each length in the bank, from "city" (column 8) to "spotlights" (column 5).
constexpr SubjectPlace kSubjectPlaces[] = {
    {1, 8}, {6, 7}, {10, 7}, {3, 6}, {4, 6}, {7, 5},
};

TEST_F(DiagramForm, SubjectsStandNearTheMiddleOfTheSubjectLine) {
  for (const SubjectPlace& place : kSubjectPlaces) {
    rig.console.clear_screen();
    rig.drill.place_word(DiagramWord::Subject, rig.drill.record(place.record));
    const std::string subject(rig.drill.record(place.record).subject);
    SCOPED_TRACE(subject);
    // Comparing the whole trimmed row also proves that nothing else was printed on it. Both "city"
    // in columns 8 to 11 and "spotlights" in columns 5 to 14 have their middle at 9.5.
    EXPECT_EQ(joiner_test::trimmed_row(rows(), 12), std::string(place.column - 1, ' ') + subject);
  }
}

// Placing all three words of any sentence leaves both dividers whole.
TEST_F(DiagramForm, EveryPlacedSentenceKeepsTheDividersWhole) {
  for (int record = 1; record <= joiner::kSentenceCount; ++record) {
    rig.console.clear_screen();
    // The form goes first and the words on top, so a word that reached a divider would damage it
    // and show below.
    rig.drill.draw_diagram_form(rig.drill.record(record));
    for (DiagramWord w :
         {DiagramWord::Subject, DiagramWord::LinkingVerb, DiagramWord::Complement}) {
      rig.drill.place_word(w, rig.drill.record(record));
    }
    const joiner::SentenceRecord& r = rig.drill.record(record);
    SCOPED_TRACE("record " + std::to_string(record));
    const auto row12 = rows()[11];
    // Offsets here count from 0: the verb starts in column 20 and the complement in column 30,
    // whatever their lengths.
    EXPECT_EQ(row12.substr(19, r.linking_verb.size()), r.linking_verb);
    EXPECT_EQ(row12.substr(29, r.complement.size()), r.complement);
    EXPECT_NE(row12.find(r.subject), std::string::npos);
    const int slant = r.complement_kind == joiner::ComplementKind::PredicateAdjective ? 1 : 3;
    // Only the part of the dividers that shares text row 12 with the words can be hit by them, so
    // the check stops at y 95.
    for (int y = 90; y <= 95; ++y) {
      EXPECT_EQ(pixel(124, y), 3) << "upright divider at y " << y;
      EXPECT_EQ(pixel(125, y), 3) << "upright divider at y " << y;
      // The slant as a formula: y 90 gives x 218 here and 217 in the check below.
      EXPECT_EQ(pixel(y + 128, y), slant) << "slanted divider at y " << y;
      EXPECT_EQ(pixel(y + 127, y), slant) << "slanted divider at y " << y;
    }
  }
}

struct Outline {
  int x1, y1, x2, y2;
};

// The three boxes are nested: each later one is a pixel wider on both sides and a pixel lower at
// top and higher at bottom. For record 1 the text starts in column 10, x 72, and the left sides
// stand 5, 6 and 7 pixels before it at 67, 66 and 65.
struct FrameCase {
  const char* name;
  std::string text;  // empty: the sentence of `record`
  int record;
  int start_column;
  Outline boxes[3];  // cyan, magenta, white
};

// Each outline shows its own colour at the middle of its four sides, with the later,
// inner-topped boxes covering the crossings; outside the white sides and inside the
// cyan top the screen stays black.
void expect_frame(const joiner_test::ScreenRows& rows, const rt::Screen& screen, const FrameCase& c,
                  const std::string& text) {
  SCOPED_TRACE(c.name);
  EXPECT_EQ(joiner_test::text_at(rows, 8, c.start_column, text.size()), text);
  for (int colour = 1; colour <= 3; ++colour) {
    const Outline& b = c.boxes[colour - 1];
    // The middles lie away from the corners, where the boxes cross and a later one covers an
    // earlier one. All three boxes have their middle at y 57 (46 + 69, 47 + 68 and 48 + 67, each
    // halved and rounded down), the height used again below.
    const int mid_x = (b.x1 + b.x2) / 2;
    const int mid_y = (b.y1 + b.y2) / 2;
    SCOPED_TRACE("colour " + std::to_string(colour));
    EXPECT_EQ(screen.pixel(mid_x, b.y1), colour) << "top";
    EXPECT_EQ(screen.pixel(mid_x, b.y2), colour) << "bottom";
    EXPECT_EQ(screen.pixel(b.x1, mid_y), colour) << "left";
    EXPECT_EQ(screen.pixel(b.x2, mid_y), colour) << "right";
  }
  const Outline& white = c.boxes[2];
  EXPECT_EQ(screen.pixel(white.x1, white.y1), 3);
  EXPECT_EQ(screen.pixel(white.x2, white.y2), 3);
  EXPECT_EQ(screen.pixel(white.x1 - 1, 57), 0);
  EXPECT_EQ(screen.pixel(white.x2 + 1, 57), 0);
  // White, magenta and cyan take x1, x1 + 1 and x1 + 2, so x1 + 3 is the first pixel inside all
  // three.
  EXPECT_EQ(screen.pixel(white.x1 + 3, 57), 0) << "clear inside the cyan side";
  EXPECT_EQ(screen.pixel(white.x1, 47), 0) << "above the white box, left of the magenta one";
  EXPECT_EQ(screen.pixel(c.boxes[0].x1, 49), 1) << "cyan side below the white top";
}

TEST_F(DiagramForm, FramesAroundTheLineOnRow8) {
  const FrameCase cases[] = {
      {"shortest sentence", "", 26, 12, {{83, 46, 233, 69}, {82, 47, 234, 68}, {81, 48, 235, 67}}},
      {"longest sentence", "", 18, 2, {{3, 46, 305, 69}, {2, 47, 306, 68}, {1, 48, 307, 67}}},
      {"record 1", "", 1, 10, {{67, 46, 241, 69}, {66, 47, 242, 68}, {65, 48, 243, 67}}},
      {"instructions title",
       "I N S T R U C T I O N S",
       0,
       9,
       {{59, 46, 257, 69}, {58, 47, 258, 68}, {57, 48, 259, 67}}},
  };
  for (const FrameCase& c : cases) {
    rig.console.clear_screen();
    std::string text = c.text;
    shell::CentredLine line;
    // Both branches fill this with the line as it was printed, and the frame is drawn from it; the
    // text must therefore be on the screen first.
    if (text.empty()) {
      // The copy is filled in so that expect_frame() compares the screen with the real sentence
      // and not with an empty string.
      text = rig.drill.record(c.record).sentence;
      line = rig.drill.show_sentence(text).line;
    } else {
      line = rig.drill.print_centred(8, text);
    }
    rig.drill.draw_centred_frame(line);
    expect_frame(rows(), rig.console.screen(), c, text);
  }
}

}  // namespace
