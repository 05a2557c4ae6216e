// The JSON document of kelvora-cli build: read into a document, written back and read again to
// the same pages and settings.
#include "cli/page_json.h"
#include "document/material_table.h"
#include "fuzz_support.h"

using namespace kelvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzDocument d;
  std::string error;
  if (!DocumentFromJson(std::string(fuzz::Bytes(data, size)), d.doc, error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  const PrintSettings& s = d.doc.Settings();
  FUZZ_CHECK(s.diameterTenths == DiameterTenths(s.material, s.diameter));

  const std::string json = DocumentToJson(d.doc);
  fuzz::FuzzDocument again;
  FUZZ_CHECK(DocumentFromJson(json, again.doc, error));
  FUZZ_CHECK(DocumentToJson(again.doc) == json);
  return 0;
}
