/*
 * Gives each test its own folder, made fresh under the system temp path and removed with
 * everything in it when the TempDir is destroyed. It also offers whole-file byte reads and writes,
 * and a scoped change of working folder that puts back the folder it found.
 */
#include "support/temp_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace kelvora::testing {

TempDir::TempDir() {
  std::string base = std::filesystem::temp_directory_path().string() + "/kelvora-test-XXXXXX";
  // mkdtemp rewrites the XXXXXX in place, so it needs a writable, NUL-terminated buffer rather
  // than the string's own data.
  std::vector<char> name(base.begin(), base.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = name.data();
}

TempDir::~TempDir() {
  // The error_code overloads keep the destructor from throwing; a folder that cannot be removed is
  // simply left behind.
  std::error_code ec;
  // Give back permissions a test took away, so that everything can be removed.
  for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec)) {
    std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  }
  std::filesystem::remove_all(path_, ec);
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  // A file that cannot be opened inserts no characters, so the result is an empty string.
  s << in.rdbuf();
  return s.str();
}

ScopedWorkingDir::ScopedWorkingDir(const std::string& dir) {
  old_ = std::filesystem::current_path().string();
  std::filesystem::current_path(dir);
}

ScopedWorkingDir::~ScopedWorkingDir() {
  std::error_code ec;
  // If the old folder has gone meanwhile, the error is swallowed rather than thrown from a
  // destructor.
  std::filesystem::current_path(old_, ec);
}

}  // namespace kelvora::testing
