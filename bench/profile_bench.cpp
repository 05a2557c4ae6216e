// The profile read and written as the program does: every read first asks whether the file
// changed on disk (one stat), every write reads the file again and replaces it.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ini_profile.h"
#include "platform/profile_keys.h"

namespace kelvora {
namespace {

// A profile of some 40 keys, as a user's grows: the program's own and a few added by hand.
std::string ProfileText() {
  std::string t = "[Preview]\nSound=1\nDispPreview=1\nPreLength=0\nPostLength=0\n\n";
  t += "; the printers of this workshop\n[Ports]\n";
  for (int n = 1; n <= 5; ++n)
    t += "LPT" + std::to_string(n) + "=/dev/usb/lp" + std::to_string(n) + "\n";
  t += "\n[Printer]\nName=LPT2\nSleepTime=100\nHandshake=1\n\n[BkPicture]\n";
  for (const char* k : {"Taoguan", "Resuoguan", "Biaoqian", "Biaozhitiao", "Toumingguan"}) {
    t += std::string(k) + "=/home/u/pictures/" + k + ".bmp\n";
  }
  t += "\n[Recent File List]\nFile1=/home/u/a.lab\nFile2=/home/u/b.lab\nFile3=/home/u/c.lab\n";
  t += "\n[Notes]\n";
  for (int n = 0; n < 20; ++n) t += "note" + std::to_string(n) + "=kept as written\n";
  return t;
}

struct ProfileFile {
  ProfileFile() {
    char pattern[] = "/tmp/kelvora-bench-XXXXXX";
    dir = ::mkdtemp(pattern);
    path = dir + "/Kelvora.ini";
    std::ofstream(path) << ProfileText();
  }
  ~ProfileFile() { std::filesystem::remove_all(dir); }
  std::string dir, path;
};

// 0: a profile in memory; 1: backed by the file (a stat per read).
void BM_ProfileRead(benchmark::State& state) {
  ProfileFile file;
  IniProfile inMemory;
  inMemory.SetText(ProfileText());
  IniProfile onDisk(file.path);
  const IniProfile& p = state.range(0) != 0 ? onDisk : inMemory;
  for (auto _ : state) benchmark::DoNotOptimize(ReadPortDevice(p, ReadPortName(p)));
}
BENCHMARK(BM_ProfileRead)->Arg(0)->Arg(1);

// One key written: the file read again under the folder's lock, changed, replaced and synced.
void BM_ProfileWrite(benchmark::State& state) {
  ProfileFile file;
  IniProfile p(file.path);
  int n = 0;
  for (auto _ : state) p.WriteInt(PROFILE_PREVIEW, KEY_DISP_PREVIEW, ++n % 2);
}
BENCHMARK(BM_ProfileWrite)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvora

BENCHMARK_MAIN();
