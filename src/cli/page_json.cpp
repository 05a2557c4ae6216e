#include "cli/page_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cstdio>

#include "document/material_table.h"
#include "platform/gbk.h"

namespace kelvora {
namespace {

constexpr const char* kPageKeys[PAGECOL_COUNT] = {"number",    "content", "font",
                                                  "rows",      "direction", "frame",
                                                  "spacing",   "length",  "repeat"};

}  // namespace

std::string JsonQuote(const std::string& utf8) {
  std::string out = "\"";
  for (char ch : utf8) {
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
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

std::string DocumentToJson(const LabelDocument& doc) {
  const PrintSettings& s = doc.Settings();
  std::string out = "{\"material\":" + std::to_string(s.m_nMaterial) +
                    ",\"diameter\":" + std::to_string(s.m_nDiameter) +
                    ",\"diameterTenths\":" + std::to_string(s.m_nDiameterTenths) +
                    ",\"printMode\":" + std::to_string(s.m_nPrintMode) + ",\"pages\":[";
  const PageStore& pages = doc.Pages();
  for (int i = 0; i < pages.Count(); ++i) {
    out += i == 0 ? "{" : ",{";
    for (int c = 0; c < PAGECOL_COUNT; ++c) {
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

bool DocumentFromJson(const std::string& json, LabelDocument& doc, std::string& error) {
  QJsonParseError perr;
  QJsonDocument parsed =
      QJsonDocument::fromJson(QByteArray(json.data(), static_cast<qsizetype>(json.size())), &perr);
  if (parsed.isNull() || !parsed.isObject()) {
    error = parsed.isNull() ? "JSON error: " + perr.errorString().toStdString()
                            : std::string("JSON error: the top level must be an object");
    return false;
  }
  const QJsonObject root = parsed.object();

  auto intOf = [&](const char* key, int def, int& out) {
    QJsonValue v = root.value(key);
    if (v.isUndefined() || v.isNull()) {
      out = def;
      return true;
    }
    if (!v.isDouble()) {
      error = std::string("JSON error: \"") + key + "\" must be a number";
      return false;
    }
    out = v.toInt(def);
    return true;
  };

  PrintSettings start;
  int material = 0, diameter = 0, mode = 0;
  if (!intOf("material", start.m_nMaterial, material) ||
      !intOf("diameter", start.m_nDiameter, diameter) ||
      !intOf("printMode", start.m_nPrintMode, mode)) {
    return false;
  }
  doc.TakeOverMaterial(material);
  doc.TakeOverDiameter(diameter);
  doc.TakeOverPrintMode(mode);

  QJsonValue pagesValue = root.value("pages");
  if (!pagesValue.isUndefined() && !pagesValue.isArray()) {
    error = "JSON error: \"pages\" must be an array";
    return false;
  }
  std::vector<LabelPage> pages;
  const QJsonArray array = pagesValue.toArray();
  for (qsizetype i = 0; i < array.size(); ++i) {
    if (!array[i].isObject()) {
      error = "JSON error: page " + std::to_string(i + 1) + " must be an object";
      return false;
    }
    const QJsonObject o = array[i].toObject();
    LabelPage page = LabelPage::NewPage();
    page[PAGECOL_NUMBER] = PageNumberText(static_cast<int>(i));
    for (int c = PAGECOL_CONTENT; c < PAGECOL_COUNT; ++c) {
      QJsonValue v = o.value(kPageKeys[c]);
      if (v.isUndefined()) continue;
      if (v.isDouble()) {
        page[c] = std::to_string(v.toInteger());
      } else if (v.isString()) {
        page[c] = Utf8ToGbk(v.toString().toStdString());
      } else {
        error = "JSON error: page " + std::to_string(i + 1) + " \"" + kPageKeys[c] +
                "\" must be a string";
        return false;
      }
    }
    pages.push_back(std::move(page));
  }
  if (!pages.empty()) {
    doc.Pages().SetUpColumns();
    doc.Pages().InsertPages(0, std::move(pages), false);
  }
  return true;
}

}  // namespace kelvora
