/*
 * Turns the command line into a headless or windowed run and passes on its exit code. A command
 * line error is checked before --help and exits with 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/headless.h"
#include "app/options.h"
#include "app/window/window.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::parseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "crashway: " << parsed.error << "\n\n" << app::usage();
    return 2;
  }
  if (parsed.options.help) {
    std::cout << app::usage();
    return 0;
  }
  return parsed.options.headless ? app::runHeadless(parsed.options) : app::runWindow(parsed.options);
}
