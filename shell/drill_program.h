// A drill as a program the runtime can start, restart and fuzz, on its built-in sentences
// or on a teacher's bank file, read and checked once for the whole program: a replay runs
// on the same sentences even if the file changes meanwhile.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "runtime/core/suite_program.h"
#include "shell/layout.h"
#include "teacher/bank_file.h"

namespace shell {

// Drill is built on the console and the sentences it asks; check_bank reads and checks a
// teacher's bank file as the drill reads it. Each run builds a fresh drill.
template <typename Drill, typename Record>
rt::DrillProgram drill_program_of(rt::ProgramName name, std::span<const Record> built_in,
                                  teacher::CheckedBank<Record> (*check_bank)(const std::string&)) {
  using Bank = teacher::CheckedBank<Record>;
  const std::string program_name(name.name);
  auto take_files = [program_name, built_in,
                     check_bank](const rt::LessonFiles& files) -> rt::FilesTaken {
    std::shared_ptr<const Bank> bank;
    if (files.bank) {
      Bank checked = check_bank(*files.bank);
      if (!checked.faults.empty()) {
        return {{}, teacher::describe_bank_faults(*files.bank, checked.faults)};
      }
      bank = std::make_shared<const Bank>(std::move(checked));
    }
    // Checked now, so that the teacher sees a fault before the lesson, not after it.
    std::string results_fault = results_fault_at_start(program_name, files.results);
    return {
        [bank, built_in, program_name, results = files.results,
         results_fault](rt::Console& console) {
          Drill drill(console, bank ? std::span<const Record>(bank->records) : built_in);
          if (results) {
            drill.keep_results({*results, program_name, bank ? bank->title : "", results_fault});
          }
          drill.run();
        },
        {}};
  };
  return {program_name, std::string(name.title),
          [](rt::Console& console) {
            Drill drill(console);
            drill.run();
          },
          take_files};
}

}  // namespace shell
