#include <iostream>

#include "cli/commands.h"

int main(int argc, char** argv) {
  kelvora::Args args(argv + 1, argv + argc);
  try {
    return kelvora::RunCli(args, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "kelvora-cli: " << e.what() << '\n';
    return 1;
  }
}
