/*
 * Wraps expat in a streaming parser that hands each element to an XmlHandler by namespace and
 * local name. Feed runs every piece through ScanForBoundary, a byte-by-byte state machine whose
 * state carries over between pieces. It gives expat only the bytes up to the last point between
 * tokens and keeps the unfinished token in pending_ until a later piece completes it. Parse splits
 * inputs for expat's int lengths. Callbacks reach the object through expat's user data, ask the
 * handler after every event whether to stop, and turn a document type or entity declaration into a
 * refusal.
 */
#include "tables/table_xml.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace kelvora {
namespace {

// Given to XML_ParserCreateNS, so expat reports a namespaced name as the URI, this byte, then the
// local name.
constexpr char kSeparator = '\x01';  // between namespace URI and local name

// A name without the separator has no namespace: all of it is the local name.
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

// expat's array alternates names and values and ends with a null name; the first attribute whose
// local name matches wins, whatever its namespace.
const char* XmlAttributes::Get(std::string_view localName) const {
  for (const char** a = atts_; a != nullptr && *a != nullptr; a += 2) {
    std::string_view ns, local;
    SplitName(a[0], ns, local);
    if (local == localName) return a[1];
  }
  return nullptr;
}

XmlStreamParser::XmlStreamParser(XmlHandler& handler, size_t maxToken)
    : impl_(new Impl{XML_ParserCreateNS(nullptr, kSeparator)}),
      handler_(handler),
      maxToken_(maxToken) {
  XML_Parser p = impl_->parser;
  XML_SetUserData(p, this);
  XML_SetElementHandler(p, &OnStart, &OnEnd);
  XML_SetCharacterDataHandler(p, &OnText);
  XML_SetStartDoctypeDeclHandler(p, &OnDoctype);
  XML_SetEntityDeclHandler(p, &OnEntity);
  // External parameter entities and the external DTD subset are never read.
  XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlStreamParser::~XmlStreamParser() {
  XML_ParserFree(impl_->parser);
  delete impl_;
}

void XmlStreamParser::StopIfAsked() {
  // XML_FALSE makes the stop final; the pending XML_Parse then returns an error status, which
  // Parse tells apart from malformed input by asking Stopped again.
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
  // Stopping here fails the current XML_Parse; refused_ makes Parse report a refusal rather than
  // expat's error, and Feed reject every later piece.
  me->refused_ = true;
  XML_StopParser(me->impl_->parser, XML_FALSE);
}

void XmlStreamParser::OnEntity(void* self, const char*, int, const char*, int, const char*,
                               const char*, const char*, const char*) {
  auto* me = static_cast<XmlStreamParser*>(self);
  me->refused_ = true;
  XML_StopParser(me->impl_->parser, XML_FALSE);
}

// Example: for the piece <a x="1">hi<b it returns 11, just after "hi"; "<b" waits as an unfinished
// tag and the scanner stays in Tag for the next piece.
size_t XmlStreamParser::ScanForBoundary(std::string_view piece) {
  static constexpr std::string_view kCData = "[CDATA[";
  size_t boundary = std::string_view::npos;
  for (size_t i = 0; i < piece.size(); ++i) {
    const char c = piece[i];
    switch (scan_) {
      case Scan::Text:
        if (c == '<') {
          scan_ = Scan::Open;
        } else if (c == '&') {
          scan_ = Scan::Reference;
        }
        break;
      case Scan::Reference:
        // Ends at its semicolon; anything else ends a malformed one, for expat to say so.
        if (c == ';' || c == ' ' || c == '\n') {
          scan_ = Scan::Text;
        } else if (c == '<') {
          scan_ = Scan::Open;
        }
        break;
      case Scan::Open:
        if (c == '!') {
          scan_ = Scan::Bang;
          bang_.clear();
        } else if (c == '?') {
          scan_ = Scan::Instruction;
          run_ = 0;
        } else {
          scan_ = Scan::Tag;
          quote_ = 0;
          if (c == '>') scan_ = Scan::Text;
        }
        break;
      case Scan::Bang:
        bang_.push_back(c);
        if (bang_ == "--") {
          scan_ = Scan::Comment;
          run_ = 0;
        } else if (bang_ == kCData) {
          scan_ = Scan::CData;
          run_ = 0;
        } else if (kCData.substr(0, bang_.size()) != bang_ && bang_ != "-") {
          // A declaration: read as a tag (a document type is refused by the parser anyway).
          scan_ = Scan::Tag;
          quote_ = 0;
          // The byte is scanned again in Tag state: after "<!D", bang_ is "D", which begins
          // neither "[CDATA[" nor "--".
          --i;
        }
        break;
      case Scan::Comment:
        // A comment ends at '>' after two or more dashes; any other byte resets the count.
        if (c == '>' && run_ >= 2) {
          scan_ = Scan::Text;
        } else {
          run_ = c == '-' ? run_ + 1 : 0;
        }
        break;
      case Scan::Instruction:
        if (c == '>' && run_ > 0) {
          scan_ = Scan::Text;
        } else {
          run_ = c == '?' ? 1 : 0;
        }
        break;
      case Scan::CData:
        // CDATA ends at "]]>".
        if (c == '>' && run_ >= 2) {
          scan_ = Scan::Text;
        } else {
          run_ = c == ']' ? run_ + 1 : 0;
        }
        break;
      case Scan::Tag:
        if (quote_ != 0) {
          // Inside a quoted value a '>' does not end the tag.
          if (c == quote_) quote_ = 0;
        } else if (c == '"' || c == '\'') {
          quote_ = c;
        } else if (c == '>') {
          scan_ = Scan::Text;
        }
        break;
    }
    // Character data (CDATA's too) is handed over by expat as far as it goes: no token waits.
    if (scan_ == Scan::Text || scan_ == Scan::CData) boundary = i + 1;
  }
  return boundary;
}

bool XmlStreamParser::Parse(std::string_view bytes, bool final) {
  XML_Parser p = impl_->parser;
  // expat takes an int length: very large pieces go in parts.
  constexpr size_t kMaxPiece = 1 << 30;
  do {
    const size_t n = std::min(bytes.size(), kMaxPiece);
    const bool end = final && n == bytes.size();
    if (XML_Parse(p, bytes.data(), static_cast<int>(n), end ? XML_TRUE : XML_FALSE) !=
        XML_STATUS_OK) {
      if (refused_) {
        error_ = "document type declaration";
      } else if (handler_.Stopped()) {
        // A handler's own stop is not an error: false returns with error_ left empty.
        return false;
      } else {
        error_ = std::string(XML_ErrorString(XML_GetErrorCode(p))) + " at line " +
                 std::to_string(XML_GetCurrentLineNumber(p));
      }
      return false;
    }
    bytes.remove_prefix(n);
  } while (!bytes.empty());
  return true;
}

bool XmlStreamParser::Feed(std::string_view piece, bool last) {
  // Any earlier failure is final: every later piece is refused.
  if (refused_ || tooLarge_ || handler_.Stopped() || !error_.empty()) return false;
  if (last) {
    // Whatever waits goes in now; an unfinished token makes the document malformed.
    pending_.append(piece);
    // Moved out and then cleared, since a moved-from string's contents are unspecified.
    const std::string rest = std::move(pending_);
    pending_.clear();
    return Parse(rest, true);
  }
  const size_t boundary = ScanForBoundary(piece);
  if (boundary == std::string_view::npos) {
    // Still inside one token: it waits until it is whole.
    if (pending_.size() + piece.size() > maxToken_) {
      tooLarge_ = true;
      error_ = "a token too large";
      pending_.clear();
      pending_.shrink_to_fit();
      return false;
    }
    pending_.append(piece);
    return true;
  }
  // What waited is the start of the token this piece finishes, so it goes in first, then the piece
  // up to the boundary; only the tail after the boundary waits.
  if (!pending_.empty()) {
    const std::string waiting = std::move(pending_);
    pending_.clear();
    if (!Parse(waiting, false)) return false;
  }
  if (!Parse(piece.substr(0, boundary), false)) return false;
  const std::string_view rest = piece.substr(boundary);
  if (rest.size() > maxToken_) {
    tooLarge_ = true;
    error_ = "a token too large";
    return false;
  }
  pending_.assign(rest);
  return true;
}

}  // namespace kelvora
