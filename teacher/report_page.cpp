/*
 * Builds the class report as one HTML page held in a string. class_report feeds each lesson line
 * of the results file to a tally as it is read, takes the summary once reading is done, and hands
 * it to report_page. That joins one section each for broken lines, pupils, missed sentences and
 * days, and page wraps them with the style and head. Text from the results file goes through
 * html_escaped on its way into the markup, and page inserts its body as it stands, so a new
 * section must escape its own text.
 */
#include "teacher/report_page.h"

#include <algorithm>
#include <cstddef>

namespace teacher {
namespace {

// The most rows of missed sentences and scores per pupil drawn: a page to read, not a dump.
constexpr std::size_t kMostMissedShown = 25;
constexpr std::size_t kMostScoresDrawn = 30;
// Also the most days for which days_chart writes the percentage above each bar.
constexpr std::size_t kMostDayLabels = 12;

// Printed on A4 the charts shrink to the page's width and no row or chart is cut in two.
constexpr std::string_view kStyle = R"(
  body { margin: 0 auto; max-width: 60em; padding: 1em 1.5em; color: #1a1a1a;
         background: #fff; font: 15px/1.45 sans-serif; }
  h1 { font-size: 1.6em; margin: 0.3em 0; }
  h2 { font-size: 1.25em; margin: 1.4em 0 0.4em; border-bottom: 2px solid #2b5d8c; }
  table { border-collapse: collapse; width: 100%; }
  th, td { text-align: left; vertical-align: top; padding: 0.25em 0.5em;
           border-bottom: 1px solid #bbb; }
  thead th { background: #e8eef4; }
  td.number, th.number { text-align: right; font-variant-numeric: tabular-nums; }
  svg { display: block; max-width: 100%; height: auto; }
  .scores { width: 9em; height: 1.6em; }
  .bar { fill: #2b5d8c; }
  .axis { stroke: #555; stroke-width: 1; }
  .grid { stroke: #ccc; stroke-width: 1; }
  .label { fill: #1a1a1a; font: 11px sans-serif; }
  .note { color: #444; }
  #broken { border: 2px solid #a33; padding: 0.3em 1em; background: #fff4f4; }
  @page { size: A4; margin: 14mm; }
  @media print {
    body { max-width: none; padding: 0; font-size: 11pt; }
    tr, svg, figure, #broken li { break-inside: avoid; }
    h2 { break-after: avoid; }
    thead { display: table-header-group; }
  }
)";

std::string text(std::string_view plain) { return html_escaped(plain); }

// Adds a plain "s" for any count but 1, 0 included: "0 lessons", "1 lesson". The word passed in
// must form its plural that way.
std::string plural(int count, std::string_view one) {
  return std::to_string(count) + " " + std::string(one) + (count == 1 ? "" : "s");
}

std::string percent_text(int percent) { return std::to_string(percent) + "%"; }

// A lesson started without names typed is still someone's: shown as such, not as a blank.
constexpr std::string_view kNoName = "(no name typed)";

std::string full_name(const PupilSummary& pupil) {
  if (pupil.first_name.empty() && pupil.last_name.empty()) return std::string(kNoName);
  if (pupil.first_name.empty() || pupil.last_name.empty()) {
    // One of the two is empty here, so joining them gives the other without a stray space.
    return pupil.first_name + pupil.last_name;
  }
  return pupil.first_name + " " + pupil.last_name;
}

// A small bar for each of the pupil's latest scores, oldest first.
std::string score_bars(const std::vector<int>& percents) {
  // Index of the first score drawn: 45 scores start at 15 and draw the last 30, while 8 scores
  // start at 0. Taking the smaller number first keeps the unsigned subtraction from wrapping below
  // zero.
  const std::size_t first = percents.size() - std::min(percents.size(), kMostScoresDrawn);
  // Room for ten bars at least, so that a pupil's first lessons are not drawn as walls.
  const int width = static_cast<int>(std::max<std::size_t>(percents.size() - first, 10)) * 6;
  std::string label = "Scores, oldest first: ";
  std::string bars;
  for (std::size_t at = first; at < percents.size(); ++at) {
    const int percent = percents[at];
    // Bars are at most 28 high in a box of 30: 50% gives 14 and 100% gives 28. A score of 0 still
    // gets a height of 1, so the lesson can be seen.
    const int height = std::max(1, percent * 28 / 100);
    label += (at == first ? "" : ", ") + percent_text(percent);
    // Each score takes 6 units, 4 of bar and 2 of gap. SVG counts y downwards, so a bar of height
    // 14 starts at 16 to stand on the line at 30.
    bars += "<rect class=\"bar\" x=\"" + std::to_string(static_cast<int>(at - first) * 6) +
            "\" y=\"" + std::to_string(30 - height) + "\" width=\"4\" height=\"" +
            std::to_string(height) + "\"/>";
  }
  // With no aspect ratio kept, the drawing stretches to the size the .scores style gives it, so
  // every pupil's chart is equally wide. The label reads the scores out to those who cannot see
  // the bars.
  return "<svg class=\"scores\" viewBox=\"0 0 " + std::to_string(width) +
         " 30\" preserveAspectRatio=\"none\" role=\"img\" aria-label=\"" + text(label) +
         "\"><line class=\"axis\" x1=\"0\" y1=\"30\" x2=\"" + std::to_string(width) +
         "\" y2=\"30\"/>" + bars + "</svg>";
}

std::string pupils_section(const ClassSummary& summary) {
  std::string html =
      "<section aria-labelledby=\"pupils-heading\"><h2 id=\"pupils-heading\">Pupils</h2>";
  if (summary.pupils.empty())
    return html + "<p>No lesson is written in this file yet.</p></section>";
  html +=
      "<table id=\"pupils\"><thead><tr><th scope=\"col\">Pupil</th>"
      "<th scope=\"col\" class=\"number\">Lessons</th><th scope=\"col\" "
      "class=\"number\">Latest</th>"
      "<th scope=\"col\" class=\"number\">Best</th><th scope=\"col\">Scores over "
      "time</th></tr></thead><tbody>";
  for (const PupilSummary& pupil : summary.pupils) {
    // The name is a row header, so that a screen reader can say whose figures the cells hold.
    html += "<tr><th scope=\"row\">" + text(full_name(pupil)) + "</th><td class=\"number\">" +
            std::to_string(pupil.lessons) + "</td><td class=\"number\">" +
            percent_text(pupil.latest_percent) + "</td><td class=\"number\">" +
            percent_text(pupil.best_percent) + "</td><td>" + score_bars(pupil.percents) +
            "</td></tr>";
  }
  return html + "</tbody></table></section>";
}

// The bank is named only when there is one, so a lesson without a bank shows no trailing comma.
std::string lesson_name(const MissedSentence& missed) {
  return missed.bank.empty() ? missed.drill : missed.drill + ", " + missed.bank;
}

std::string joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& each : texts) all += (all.empty() ? "" : " / ") + each;
  return all;
}

std::string missed_section(const ClassSummary& summary) {
  std::string html =
      "<section aria-labelledby=\"missed-heading\"><h2 id=\"missed-heading\">Sentences most often "
      "answered wrong</h2>";
  if (summary.missed.empty()) return html + "<p>No wrong answer in these lessons.</p></section>";
  html +=
      "<p class=\"note\">A sentence is named by its number among its lesson's sentences, as the "
      "results file names it: sentence 3 of a teacher's bank is the bank's third sentence.</p>"
      "<table id=\"missed\"><thead><tr><th scope=\"col\">Lesson</th>"
      "<th scope=\"col\" class=\"number\">Sentence</th><th scope=\"col\">Right answer</th>"
      "<th scope=\"col\" class=\"number\">Times wrong</th><th scope=\"col\">Wrong answers "
      "given</th>"
      "</tr></thead><tbody>";
  // The rows are taken from the front as they come, so missed must arrive with the most often
  // missed sentences first. The closing note about the others relies on that too.
  const std::size_t shown = std::min(summary.missed.size(), kMostMissedShown);
  for (std::size_t at = 0; at < shown; ++at) {
    const MissedSentence& missed = summary.missed[at];
    std::string given;
    for (const auto& [typed, count] : missed.wrong_given) {
      // The typed answer is escaped before it goes between the q tags, and given is therefore
      // inserted below without escaping it again. An answer typed twice gets "×2" after it, a
      // single one no count.
      given += std::string(given.empty() ? "" : ", ") + "<q>" +
               (typed.empty() ? std::string("(nothing)") : text(typed)) + "</q>" +
               (count > 1 ? " ×" + std::to_string(count) : "");
    }
    html += "<tr><td>" + text(lesson_name(missed)) + "</td><td class=\"number\">" +
            (missed.sentence > 0 ? std::to_string(missed.sentence) : "?") + "</td><td>" +
            text(joined(missed.right_answers)) + "</td><td class=\"number\">" +
            std::to_string(missed.times) + "</td><td>" + given + "</td></tr>";
  }
  html += "</tbody></table>";
  if (summary.missed.size() > shown) {
    html += "<p class=\"note\">" + std::to_string(summary.missed.size() - shown) +
            " more sentences were answered wrong less often.</p>";
  }
  return html + "</section>";
}

// The class's average each day as bars on a 0 to 100% scale, the days under them.
std::string days_chart(const std::vector<DayAverage>& days) {
  constexpr int kLeft = 40, kTop = 16, kPlotWidth = 580, kPlotHeight = 160, kBottom = 30;
  const int count = static_cast<int>(days.size());
  // The plot's width is shared out evenly: 5 days get slots of 116 units, 30 days slots of 19. The
  // least is 1, so that a bar never loses its width altogether.
  const int slot = std::max(1, kPlotWidth / count);
  // A bar fills about seven tenths of its slot, up to 48: a slot of 19 gives 13, and a slot of 116
  // would give 81 but is held to 48.
  const int bar = std::clamp(slot * 7 / 10, 1, 48);
  const bool values_shown = count <= static_cast<int>(kMostDayLabels);
  // Division rounded up, so that at most 12 days are labelled: 12 days label each one, 13 days
  // every second, 30 days every third.
  const int label_every =
      (count + static_cast<int>(kMostDayLabels) - 1) / static_cast<int>(kMostDayLabels);
  std::string label = "The class's average by day: ";
  std::string svg;
  for (int percent : {0, 50, 100}) {
    // SVG counts y from the top, so 0% lies at 176, 50% at 96 and 100% at 16. The bars below use
    // the same scale and meet these lines.
    const int y = kTop + kPlotHeight - percent * kPlotHeight / 100;
    svg += "<line class=\"grid\" x1=\"" + std::to_string(kLeft) + "\" y1=\"" + std::to_string(y) +
           "\" x2=\"" + std::to_string(kLeft + kPlotWidth) + "\" y2=\"" + std::to_string(y) +
           "\"/><text class=\"label\" x=\"" + std::to_string(kLeft - 6) + "\" y=\"" +
           std::to_string(y + 4) + "\" text-anchor=\"end\">" + percent_text(percent) + "</text>";
  }
  for (int at = 0; at < count; ++at) {
    const DayAverage& day = days[static_cast<std::size_t>(at)];
    const int height = std::max(1, day.average_percent * kPlotHeight / 100);
    // Half of the slot's spare width goes before the bar to centre it: with 5 days the first bar
    // starts at 40 + 34 = 74.
    const int x = kLeft + at * slot + (slot - bar) / 2;
    label += (at == 0 ? "" : ", ") + day.day + " " + percent_text(day.average_percent);
    svg += "<rect class=\"bar\" x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(kTop + kPlotHeight - height) + "\" width=\"" + std::to_string(bar) +
           "\" height=\"" + std::to_string(height) + "\"/>";
    if (values_shown) {
      // The figure stands 4 units above its bar. Over a bar of 100% that is y 12, which is why the
      // plot leaves room at the top.
      svg += "<text class=\"label\" x=\"" + std::to_string(x + bar / 2) + "\" y=\"" +
             std::to_string(kTop + kPlotHeight - height - 4) + "\" text-anchor=\"middle\">" +
             percent_text(day.average_percent) + "</text>";
    }
    if (at % label_every == 0) {
      svg += "<text class=\"label\" x=\"" + std::to_string(x + bar / 2) + "\" y=\"" +
             std::to_string(kTop + kPlotHeight + 18) + "\" text-anchor=\"middle\">" +
             text(day.day.substr(5)) + "</text>";
    }
  }
  svg += "<line class=\"axis\" x1=\"" + std::to_string(kLeft) + "\" y1=\"" +
         std::to_string(kTop + kPlotHeight) + "\" x2=\"" + std::to_string(kLeft + kPlotWidth) +
         "\" y2=\"" + std::to_string(kTop + kPlotHeight) + "\"/>";
  return "<svg id=\"days-chart\" viewBox=\"0 0 " + std::to_string(kLeft + kPlotWidth + 10) + " " +
         std::to_string(kTop + kPlotHeight + kBottom) + "\" role=\"img\" aria-label=\"" +
         text(label) + "\">" + svg + "</svg>";
}

std::string days_section(const ClassSummary& summary) {
  std::string html =
      "<section aria-labelledby=\"days-heading\"><h2 id=\"days-heading\">The class's average by "
      "day</h2>";
  if (summary.days.empty()) return html + "<p>No lesson yet.</p></section>";
  html += "<figure>" + days_chart(summary.days) + "</figure>";
  // The table repeats the chart in figures, for days whose label or percentage the chart leaves
  // out.
  html +=
      "<table id=\"days\"><thead><tr><th scope=\"col\">Day</th><th scope=\"col\" "
      "class=\"number\">Lessons</th><th scope=\"col\" "
      "class=\"number\">Average</th></tr></thead><tbody>";
  for (const DayAverage& day : summary.days) {
    html += "<tr><th scope=\"row\">" + text(day.day) + "</th><td class=\"number\">" +
            std::to_string(day.lessons) + "</td><td class=\"number\">" +
            percent_text(day.average_percent) + "</td></tr>";
  }
  return html + "</tbody></table></section>";
}

// count is the number of all broken lines and broken only those kept, so the difference is told as
// a number. The decision to show the section rests on count, not on the list.
std::string broken_section(const std::vector<BrokenLine>& broken, int count) {
  if (count == 0) return {};
  std::string html =
      "<section id=\"broken\" aria-labelledby=\"broken-heading\"><h2 id=\"broken-heading\">Lines "
      "that could not be read</h2><p>These lines of the file are left out; the rest is shown "
      "below.</p><ul>";
  for (const BrokenLine& each : broken) {
    html += "<li>Line " + std::to_string(each.line) + ": " + text(each.why) + "</li>";
  }
  html += "</ul>";
  if (const int more = count - static_cast<int>(broken.size()); more > 0) {
    html += "<p>and " + plural(more, "more line") + ".</p>";
  }
  return html + "</section>";
}

// Escapes source_name for the title but puts body in unchanged, so callers pass finished markup.
// The style is inline because the page's policy lets nothing be loaded.
std::string page(std::string_view source_name, const std::string& body) {
  return "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         // Nothing loaded and no script run, whatever text the results file holds.
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
         "style-src 'unsafe-inline'\">\n"
         "<title>Class report: " +
         text(source_name) + "</title>\n<style>" + std::string(kStyle) +
         "</style>\n</head>\n<body>\n<main>\n<h1>Class report</h1>\n" + body +
         "\n</main>\n</body>\n</html>\n";
}

}  // namespace

// Works in one pass, so the ampersand of an inserted entity is not escaped again: "<b>" becomes
// "&lt;b&gt;". Both kinds of quote are replaced as well, because the charts put escaped text into
// attributes. Bytes of UTF-8 letters pass through as they are.
std::string html_escaped(std::string_view plain) {
  std::string escaped;
  escaped.reserve(plain.size());
  for (char c : plain) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string report_page(const ClassSummary& summary, std::string_view source_name) {
  std::string about = "<p id=\"about\">From <strong>" + text(source_name) +
                      "</strong>: " + plural(summary.lessons, "lesson") + " by " +
                      plural(static_cast<int>(summary.pupils.size()), "pupil");
  // front and back are undefined on an empty list, so a report without days leaves the period out.
  // The range is simply the first and last entry, which relies on days being in date order.
  if (!summary.days.empty()) {
    about += summary.days.size() == 1
                 ? ", on " + summary.days.front().day
                 : ", from " + summary.days.front().day + " to " + summary.days.back().day;
  }
  about += ".</p>";
  // Broken lines come first, so a reader learns that something is left out before seeing the
  // figures. That section is empty when no line was broken.
  return page(source_name, about + broken_section(summary.broken, summary.broken_count) +
                               pupils_section(summary) + missed_section(summary) +
                               days_section(summary));
}

// The fault is set into a sentence that ends with a full stop here, so its text should come
// without one.
std::string report_fault_page(std::string_view source_name, std::string_view fault) {
  return page(source_name, "<p id=\"fault\" role=\"alert\"><strong>" + text(source_name) +
                               "</strong> gives no report: " + text(fault) + ".</p>");
}

ClassReport class_report(std::string_view bytes, std::string_view source_name) {
  ClassTally tally;
  // The tally is filled by the callback while this call runs, so summary may be asked for only
  // after it returns. Lessons are added one at a time and not gathered in a list here.
  const ResultsReading reading =
      read_class_results(bytes, [&tally](LessonLine&& lesson) { tally.add(lesson); });
  // A fault means there is no report at all: html stays empty and whatever was tallied is dropped.
  // Callers must look at fault before using html.
  if (!reading.fault.empty()) {
    return {.html = {}, .fault = reading.fault, .broken = {}, .broken_count = 0};
  }
  return {.html = report_page(tally.summary(reading), source_name),
          .fault = {},
          .broken = reading.broken,
          .broken_count = reading.broken_count};
}

}  // namespace teacher
