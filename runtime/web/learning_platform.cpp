#include "runtime/web/learning_platform.h"

#include <emscripten.h>

// Each call is one line into learningPlatform (learning_platform.js), which holds the
// session and the data model.
// clang-format off
EM_JS(int, platform_open, (), { return learningPlatform.open() ? 1 : 0; });
EM_JS(void, platform_answer, (int sentence, const char* part, int choice, const char* response,
                              const char* correct, int right, double latency_seconds), {
  learningPlatform.answer(sentence, UTF8ToString(part), !!choice, UTF8ToString(response),
                          UTF8ToString(correct), !!right, latency_seconds);
});
EM_JS(void, platform_scored, (int right, int answers, int percent),
      { learningPlatform.scored(right, answers, percent); });
EM_JS(void, platform_finish, (), { learningPlatform.finish(); });
// clang-format on

namespace rt::page {

bool open_platform_session() { return platform_open() != 0; }

void tell_platform(const GivenAnswer& answer) {
  platform_answer(answer.sentence, answer.part.c_str(), answer.kind == AnswerKind::Choice ? 1 : 0,
                  answer.response.c_str(), answer.correct.c_str(), answer.right ? 1 : 0,
                  answer.latency_seconds);
}

void tell_platform(const LessonScore& score) {
  platform_scored(score.right, score.answers, score.percent);
}

void finish_platform_session() { platform_finish(); }

}  // namespace rt::page
