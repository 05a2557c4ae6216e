/*
 * Converts between a label document and JSON. DocumentToJson writes a few settings and every
 * page's columns as strings, turning GBK texts into UTF-8. DocumentFromJson walks the text with
 * JsonReader and gathers settings and pages before touching the document, so input that fails
 * anywhere changes nothing. Consecutive pages with equal format columns share one format object.
 * Content over the limit is cut, with a single warning.
 */
#include "cli/page_json.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "cli/json_reader.h"
#include "document/content_limit.h"
#include "document/material_table.h"
#include "platform/gbk.h"

namespace kelvora {
namespace {

// Keys in column order: column c of a page is written and read under kPageKeys[c].
constexpr const char* kPageKeys[PAGE_COLUMN_COUNT] = {
    "number", "content", "font", "rows", "direction", "frame", "spacing", "length", "repeat"};

}  // namespace

std::string JsonQuote(const std::string& utf8) {
  std::string out = "\"";
  for (char ch : utf8) {
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out.push_back(ch);
        }
    }
  }
  out += '"';
  return out;
}

// Writes material, diameter, diameterTenths and printMode, the mode as its integer code.
// DocumentFromJson reads back all but diameterTenths, which it skips.
std::string DocumentToJson(const LabelDocument& doc) {
  const PrintSettings& s = doc.Settings();
  std::string out = "{\"material\":" + std::to_string(s.material) +
                    ",\"diameter\":" + std::to_string(s.diameter) +
                    ",\"diameterTenths\":" + std::to_string(s.diameterTenths) +
                    ",\"printMode\":" + std::to_string(static_cast<int>(s.printMode)) +
                    ",\"pages\":[";
  const PageStore& pages = doc.Pages();
  for (int i = 0; i < pages.Count(); ++i) {
    out += i == 0 ? "{" : ",{";
    for (int c = 0; c < PAGE_COLUMN_COUNT; ++c) {
      if (c > 0) out += ',';
      out += JsonQuote(kPageKeys[c]);
      out += ':';
      out += JsonQuote(GbkToUtf8(pages.GetText(i, c)));
    }
    out += '}';
  }
  out += "]}";
  return out;
}

namespace {

// A number as Qt's JSON took it: an integral value in range, else `otherwise`.
template <typename T>
T IntegralOr(double v, T otherwise) {
  // Fractions and values outside T's range give otherwise. The upper test uses -min, which is
  // 2147483648 for int, so 2147483647 is taken and 2147483648 is refused.
  if (v != std::floor(v) || v < static_cast<double>(std::numeric_limits<T>::min()) ||
      v >= -static_cast<double>(std::numeric_limits<T>::min())) {
    return otherwise;
  }
  return static_cast<T>(v);
}

// One page object: its texts over the new-page values, the format shared with the page before
// when it is the same. False with `error` for a value that is no string or number.
bool ReadPage(JsonReader& in, size_t index, PageRecord& page, PageFormat& format,
              std::string& error) {
  // Columns missing from the object keep the values a new page starts with.
  LabelPage texts = LabelPage::NewPage();
  std::string key, value;
  while (in.NextMember(key)) {
    int column = -1;
    // The search starts after the number column, so a "number" key is skipped like any unknown
    // key.
    for (int c = PageColumn::Content; c < PAGE_COLUMN_COUNT; ++c) {
      if (key == kPageKeys[c]) column = c;
    }
    const JsonReader::Type type = in.Peek();
    if (column < 0) {
      if (!in.Skip()) return false;
      continue;
    }
    if (type == JsonReader::Type::Number) {
      double v = 0;
      if (!in.ReadNumber(v)) return false;
      // A number is stored as its integer text: 12 gives "12", while 1.5 gives "0".
      texts[column] = std::to_string(IntegralOr<int64_t>(v, 0));
    } else if (type == JsonReader::Type::String) {
      if (!in.ReadString(value)) return false;
      texts[column] = Utf8ToGbk(value);
    } else {
      if (!in.Failed()) {
        error = "JSON error: page " + std::to_string(index + 1) + " \"" + kPageKeys[column] +
                "\" must be a string";
      }
      return false;
    }
  }
  if (in.Failed()) return false;
  // Compares the format columns, from font on, with the previous page's format. Only when they
  // differ is a new format made from these texts, so a run of equal pages shares one format.
  bool same = true;
  for (int c = PageColumn::Font; c < PAGE_COLUMN_COUNT && same; ++c) same = format[c] == texts[c];
  if (!same) format = PageFormat::Of(texts);
  page.content = std::move(texts[PageColumn::Content]);
  page.format = format;
  return true;
}

}  // namespace

bool DocumentFromJson(std::string_view json, LabelDocument& doc, std::string& error) {
  JsonReader in(json);
  error.clear();
  auto fail = [&] {
    if (error.empty()) error = "JSON error: " + in.Error();
    return false;
  };
  // A top level that is not an object is still read through, so a syntax error inside it is
  // reported before its wrong shape.
  if (in.Peek() != JsonReader::Type::Object) {
    if (in.Peek() == JsonReader::Type::Invalid) {
      in.Skip();
      return fail();
    }
    if (!in.Skip()) return fail();
    error = "JSON error: the top level must be an object";
    return false;
  }
  PrintSettings start;
  // Settings start at the PrintSettings defaults and keep them when their key is absent.
  int material = start.material, diameter = start.diameter,
      mode = static_cast<int>(start.printMode);
  std::vector<PageRecord> pages;
  // The pages are made as the store keeps them, their formats shared.
  PageFormat format;
  bool cut = false;
  std::string key;
  in.BeginObject();
  while (in.NextMember(key)) {
    // A setting that is null, or a number that is no int, takes its start value.
    int* setting = nullptr;
    int startValue = 0;
    if (key == "material") {
      setting = &material;
      startValue = start.material;
    } else if (key == "diameter") {
      setting = &diameter;
      startValue = start.diameter;
    } else if (key == "printMode") {
      setting = &mode;
      startValue = static_cast<int>(start.printMode);
    }
    const JsonReader::Type type = in.Peek();
    if (setting != nullptr) {
      if (type == JsonReader::Type::Null) {
        in.Skip();
        *setting = startValue;
      } else if (type == JsonReader::Type::Number) {
        double v = 0;
        if (!in.ReadNumber(v)) return fail();
        *setting = IntegralOr<int>(v, startValue);
      } else {
        if (!in.Failed()) error = "JSON error: \"" + key + "\" must be a number";
        return fail();
      }
    } else if (key == "pages") {
      // A second "pages" key replaces the pages collected under the first.
      pages.clear();
      if (type != JsonReader::Type::Array) {
        if (!in.Failed()) error = "JSON error: \"pages\" must be an array";
        return fail();
      }
      in.BeginArray();
      while (in.NextElement()) {
        if (in.Peek() != JsonReader::Type::Object) {
          if (!in.Failed()) {
            error = "JSON error: page " + std::to_string(pages.size() + 1) + " must be an object";
          }
          return fail();
        }
        in.BeginObject();
        PageRecord page;
        if (!ReadPage(in, pages.size(), page, format, error)) return fail();
        // Every page is cut to the content limit. cut records whether any page was, so the warning
        // is given once at the end.
        cut = CutContentToLimit(page.content) || cut;
        pages.push_back(std::move(page));
      }
    } else if (!in.Skip()) {
      return fail();
    }
    if (in.Failed()) return fail();
  }
  if (in.Failed()) return fail();
  // Anything but white space after the top-level object fails the whole document.
  if (!in.AtEnd()) {
    error = "JSON error: garbage at the end of the document";
    return false;
  }
  doc.TakeOverMaterial(material);
  doc.TakeOverDiameter(diameter);
  doc.TakeOverPrintMode(PrintModeOfCode(mode));
  if (cut) doc.GetPrompt().Warn(Text(Msg::ContentCut));
  // The read pages go in at index 0, ahead of any pages the document already holds.
  if (!pages.empty()) doc.Pages().InsertRecords(0, std::move(pages), false);
  return true;
}

}  // namespace kelvora
