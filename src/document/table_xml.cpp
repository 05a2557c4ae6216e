/*
 * Wraps expat in a push parser that hands elements, by namespace URI and local name, and character
 * data to an XmlHandler. The constructor creates a namespace-aware expat parser and registers
 * static callbacks that all receive this object as user data. Each callback splits expat's joined
 * name, calls the handler, then asks it whether to stop. Doctype and entity declarations set
 * refused_ and halt expat at once. Feed pushes pieces in order; once refused, stopped or failed,
 * every later call returns false without parsing.
 */
#include "document/table_xml.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace kelvora {
namespace {

// expat joins the URI and the local name with this byte; a name without it has no namespace, and
// its whole text is the local name.
constexpr char kSeparator = '\x01';  // between namespace URI and local name

void SplitName(const char* full, std::string_view& ns, std::string_view& local) {
  const char* sep = std::strchr(full, kSeparator);
  if (sep == nullptr) {
    ns = {};
    local = full;
  } else {
    ns = std::string_view(full, static_cast<size_t>(sep - full));
    local = sep + 1;
  }
}

}  // namespace

struct XmlStreamParser::Impl {
  XML_Parser parser;
};

const char* XmlAttributes::Get(std::string_view localName) const {
  // atts_ is expat's null-terminated array of name, value pairs, hence the step of two; a null
  // array reads as no attributes.
  for (const char** a = atts_; a != nullptr && *a != nullptr; a += 2) {
    std::string_view ns, local;
    SplitName(a[0], ns, local);
    // The namespace is not compared: the first attribute with this local name wins.
    if (local == localName) return a[1];
  }
  return nullptr;
}

XmlStreamParser::XmlStreamParser(XmlHandler& handler)
    : impl_(new Impl{XML_ParserCreateNS(nullptr, kSeparator)}), handler_(handler) {
  XML_Parser p = impl_->parser;
  XML_SetUserData(p, this);
  XML_SetElementHandler(p, &OnStart, &OnEnd);
  XML_SetCharacterDataHandler(p, &OnText);
  XML_SetStartDoctypeDeclHandler(p, &OnDoctype);
  XML_SetEntityDeclHandler(p, &OnEntity);
  // Parameter entities are never parsed, so no external DTD subset is read.
  XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlStreamParser::~XmlStreamParser() {
  XML_ParserFree(impl_->parser);
  delete impl_;
}

void XmlStreamParser::StopIfAsked() {
  // XML_FALSE makes the stop final, not resumable; XML_Parse then reports an error status, which
  // Feed tells apart from malformed input by asking Stopped() again.
  if (handler_.Stopped()) XML_StopParser(impl_->parser, XML_FALSE);
}

void XmlStreamParser::OnStart(void* self, const char* name, const char** atts) {
  auto* me = static_cast<XmlStreamParser*>(self);
  std::string_view ns, local;
  SplitName(name, ns, local);
  me->handler_.StartElement(ns, local, XmlAttributes(atts));
  me->StopIfAsked();
}

void XmlStreamParser::OnEnd(void* self, const char* name) {
  auto* me = static_cast<XmlStreamParser*>(self);
  std::string_view ns, local;
  SplitName(name, ns, local);
  me->handler_.EndElement(ns, local);
  me->StopIfAsked();
}

void XmlStreamParser::OnText(void* self, const char* s, int len) {
  auto* me = static_cast<XmlStreamParser*>(self);
  me->handler_.Text(std::string_view(s, static_cast<size_t>(len)));
  me->StopIfAsked();
}

void XmlStreamParser::OnDoctype(void* self, const char*, const char*, const char*, int) {
  auto* me = static_cast<XmlStreamParser*>(self);
  me->refused_ = true;
  XML_StopParser(me->impl_->parser, XML_FALSE);
}

void XmlStreamParser::OnEntity(void* self, const char*, int, const char*, int, const char*,
                               const char*, const char*, const char*) {
  auto* me = static_cast<XmlStreamParser*>(self);
  me->refused_ = true;
  XML_StopParser(me->impl_->parser, XML_FALSE);
}

bool XmlStreamParser::Feed(std::string_view piece, bool last) {
  // A parser already halted is not fed again.
  if (refused_ || handler_.Stopped() || !error_.empty()) return false;
  XML_Parser p = impl_->parser;
  // expat takes an int length: very large pieces go in parts.
  constexpr size_t kMaxPiece = 1 << 30;
  do {
    const size_t n = std::min(piece.size(), kMaxPiece);
    // Only the last chunk of the last piece is final: a 3 GiB last piece goes in as three 1 GiB
    // chunks, the third marked final. An empty last piece still runs the loop once, so that expat
    // learns the end.
    const bool final = last && n == piece.size();
    if (XML_Parse(p, piece.data(), static_cast<int>(n), final ? XML_TRUE : XML_FALSE) !=
        XML_STATUS_OK) {
      if (refused_) {
        error_ = "document type declaration";
      } else if (handler_.Stopped()) {
        return false;
      } else {
        error_ = std::string(XML_ErrorString(XML_GetErrorCode(p))) + " at line " +
                 std::to_string(XML_GetCurrentLineNumber(p));
      }
      return false;
    }
    piece.remove_prefix(n);
  } while (!piece.empty());
  return true;
}

}  // namespace kelvora
