// What the harnesses share: a document that answers every question as a user in a hurry would,
// the input cut into fields, and a check that stops the run with the condition that failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/label_document.h"
#include "platform/ini_profile.h"
#include "platform/prompt.h"

// An invariant of the surface: a failure is a finding, reported as a crash so that the fuzzer
// keeps the input and the replay fails.
#define FUZZ_CHECK(cond)                                                            \
  do {                                                                              \
    if (!(cond)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                 \
    }                                                                               \
  } while (false)

namespace kelvora::fuzz {

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input cut at zero bytes into at most `count` fields (the last takes the rest); missing
// fields are empty. Keeps inputs readable: "field\0field\0...".
inline std::vector<std::string_view> Fields(std::string_view in, size_t count) {
  std::vector<std::string_view> out;
  while (out.size() + 1 < count) {
    const size_t zero = in.find('\0');
    if (zero == std::string_view::npos) break;
    out.push_back(in.substr(0, zero));
    in.remove_prefix(zero + 1);
  }
  out.push_back(in);
  out.resize(count);
  return out;
}

// Answers Yes (or the default button) to every question and chooses no file.
class YesPrompt : public Prompt {
 public:
  MsgAnswer Message(const MessageRequest& request) override {
    ++messages;
    last = request.text;
    return request.buttons == MsgButtons::Ok || request.buttons == MsgButtons::OkCancel
               ? MsgAnswer::Ok
               : MsgAnswer::Yes;
  }
  std::optional<std::string> ChooseFile(const FileRequest&) override { return std::nullopt; }
  int messages = 0;
  std::string last;
};

// A document with an in-memory profile.
struct FuzzDocument {
  YesPrompt prompt;
  IniProfile profile;
  LabelDocument doc{prompt, profile};
};

}  // namespace kelvora::fuzz
