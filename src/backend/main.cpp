#include <iostream>

#include "backend/backend.h"

int main(int argc, char** argv) {
  try {
    return kelvora::RunBackend(argc, argv, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "ERROR: " << e.what() << std::endl;
    return kelvora::BACKEND_FAILED;
  }
}
