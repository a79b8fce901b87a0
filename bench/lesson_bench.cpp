// Whole lessons of each drill, one after another in one process, from the lesson scripts
// in tests/lessons: the cost of the drill and the runtime alone, without process start.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "joiner/drill_program.h"
#include "runtime/headless/headless_console.h"
#include "runtime/start/program.h"
#include "tense/drill_program.h"

namespace {

std::string file_text(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The clock the snapshot and the window tests use: ten in the morning.
constexpr double kLessonClockSeconds = 36000.0;

void whole_lesson(benchmark::State& state, const rt::DrillProgram& program) {
  const std::string script =
      file_text(BENCH_SOURCE_DIR "/tests/lessons/" + program.name + ".script");
  for (auto _ : state) {
    std::istringstream keys(script);
    rt::HeadlessConsole headless(kLessonClockSeconds, BENCH_SOURCE_DIR "/data", &keys);
    try {
      rt::run_drill(headless.console, program);
    } catch (const rt::KeysUsedUp&) {
      // the end of the script: the lesson is over
    }
    benchmark::DoNotOptimize(headless.console.screen().bytes().data());
  }
  state.SetItemsProcessed(state.iterations());
}

void tense_lesson(benchmark::State& state) { whole_lesson(state, tense::drill_program()); }
void joiner_lesson(benchmark::State& state) { whole_lesson(state, joiner::drill_program()); }

}  // namespace

BENCHMARK(tense_lesson)->Unit(benchmark::kMillisecond);
BENCHMARK(joiner_lesson)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
