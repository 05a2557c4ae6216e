// Streaming XML for the spreadsheet readers, on expat. Elements and attributes are handed over by
// namespace URI and local name. A document type declaration (and with it every entity
// declaration) is refused outright: the package formats never use one, and it is the door of
// the entity-expansion bombs.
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
  explicit XmlStreamParser(XmlHandler& handler);
  ~XmlStreamParser();
  XmlStreamParser(const XmlStreamParser&) = delete;
  XmlStreamParser& operator=(const XmlStreamParser&) = delete;

  // One more piece of the document; `last` with the final piece (which may be empty). False
  // when the document is malformed or refused (Refused() tells which), or the handler stopped.
  bool Feed(std::string_view piece, bool last);
  bool Refused() const { return refused_; }
  const std::string& Error() const { return error_; }

 private:
  static void OnStart(void* self, const char* name, const char** atts);
  static void OnEnd(void* self, const char* name);
  static void OnText(void* self, const char* s, int len);
  static void OnDoctype(void* self, const char*, const char*, const char*, int);
  static void OnEntity(void* self, const char*, int, const char*, int, const char*, const char*,
                       const char*, const char*);
  void StopIfAsked();

  struct Impl;
  Impl* impl_;
  XmlHandler& handler_;
  bool refused_ = false;
  std::string error_;
};

}  // namespace kelvora
