// The JSON form of a document used by the command-line tool (UTF-8; page texts are GBK inside).
#pragma once

#include <string>
#include <string_view>

#include "document/label_document.h"

namespace kelvora {

// {"material":M,"diameter":D,"diameterTenths":T,"printMode":P,"pages":[{"number":..}]}
std::string DocumentToJson(const LabelDocument& doc);

// Fills an empty document from the JSON text: settings missing take the start values, a page key
// missing takes the new-page value, "number" is ignored. The pages are made as the store keeps
// them (formats shared), the text read in place: a document costs its pages and not a tree of
// the JSON. A content longer than a page holds is cut (and the user told). false with `error`
// set on bad input; the document is then untouched.
bool DocumentFromJson(std::string_view json, LabelDocument& doc, std::string& error);

// A JSON string literal for UTF-8 text.
std::string JsonQuote(const std::string& utf8);

}  // namespace kelvora
