// The browser module: the suite's programs in one page, the lesson menu unless the page
// names another.
#include "menu/suite.h"
#include "runtime/web/browser_program.h"

int main() { return rt::run_in_page(suite::find_program, rt::kMenuProgram.name); }
