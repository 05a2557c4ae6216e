// Streaming XML for the spreadsheet readers, on expat. Elements and attributes are handed over by
// namespace URI and local name. A document type declaration (and with it every entity
// declaration) is refused outright: the package formats never use one, and it is the door of
// the entity-expansion bombs.
//
// expat scans an unfinished token (a start tag with its attributes, a comment) again from its
// start every time more bytes come, so a token fed piece by piece costs the square of its length.
// The parser is therefore fed only up to the end of the last whole token: the unfinished one
// waits here, whole, and a token longer than the limit is refused as too large.
#pragma once

#include <string>
#include <string_view>

namespace kelvora {

class XmlAttributes {
 public:
  explicit XmlAttributes(const char** atts) : atts_(atts) {}
  // The value of the attribute with this local name (any namespace), or nullptr.
  const char* Get(std::string_view localName) const;

 private:
  const char** atts_;
};

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void StartElement(std::string_view ns, std::string_view name,
                            const XmlAttributes& attrs) = 0;
  virtual void EndElement(std::string_view ns, std::string_view name) = 0;
  virtual void Text(std::string_view text) = 0;
  // Asked after every call: true stops the parse (a limit reached, or all that was wanted read).
  virtual bool Stopped() const { return false; }
};

class XmlStreamParser {
 public:
  // The longest single token (a tag with its attributes, a comment, a processing instruction)
  // taken by default.
  static constexpr size_t kDefaultMaxToken = 4u << 20;

  explicit XmlStreamParser(XmlHandler& handler, size_t maxToken = kDefaultMaxToken);
  ~XmlStreamParser();
  XmlStreamParser(const XmlStreamParser&) = delete;
  XmlStreamParser& operator=(const XmlStreamParser&) = delete;

  // One more piece of the document; `last` with the final piece (which may be empty). False
  // when the document is malformed or refused (Refused() tells which), or the handler stopped.
  bool Feed(std::string_view piece, bool last);
  bool Refused() const { return refused_; }
  // A token was longer than the limit.
  bool TooLarge() const { return tooLarge_; }
  const std::string& Error() const { return error_; }

 private:
  static void OnStart(void* self, const char* name, const char** atts);
  static void OnEnd(void* self, const char* name);
  static void OnText(void* self, const char* s, int len);
  static void OnDoctype(void* self, const char*, const char*, const char*, int);
  static void OnEntity(void* self, const char*, int, const char*, int, const char*, const char*,
                       const char*, const char*);
  void StopIfAsked();
  // Hands bytes to expat; false when it fails or stops.
  bool Parse(std::string_view bytes, bool final);
  // Where the bytes could end without cutting a token: the offset after the last byte of `piece`
  // at which the scanner stands between tokens (or in character data), npos for none.
  size_t ScanForBoundary(std::string_view piece);

  // The scanner's place in the markup.
  enum class Scan { Text, Reference, Open, Bang, Comment, Instruction, CData, Tag };

  struct Impl;
  Impl* impl_;
  XmlHandler& handler_;
  bool refused_ = false;
  bool tooLarge_ = false;
  std::string error_;
  const size_t maxToken_;
  std::string pending_;  // the unfinished token, not yet given to expat
  Scan scan_ = Scan::Text;
  std::string bang_;  // what followed "<!" until the kind of markup is known
  char quote_ = 0;    // the quote of an attribute value open in a tag
  int run_ = 0;       // '-', ']' or '?' just seen, towards the end of a comment, CDATA or PI
};

}  // namespace kelvora
