/*
 * Provides what the zip-based readers share: opening the container within the file size limit,
 * streaming one XML part into a handler, and reading Office Open XML relationships into a map of
 * resolved part names. Each failure becomes the message the user sees: too big, unsafe XML, or the
 * damaged-file text followed by the technical reason. ReadRelationships uses ParsePackagePart and
 * ResolvePartName, and FindRelationTarget then searches its result.
 */
#include "tables/table_package.h"
#include "platform/messages.h"

#include <vector>

namespace kelvora {

std::string DamagedTableMessage(std::string_view reason) {
  std::string m = Text(Msg::TableDamaged);
  // With an empty reason the message stands alone; the reason "no content.xml" is added on its own
  // line as "(no content.xml)".
  if (!reason.empty()) {
    m += "\n(";
    m += reason;
    m += ")";
  }
  return m;
}

bool OpenTablePackage(ZipReader& zip, std::string_view bytes, const TableLimits& limits,
                      std::string& error) {
  // The size is checked before the zip is opened, so an oversized file is reported as too big
  // rather than as damaged.
  if (bytes.size() > limits.maxFileBytes) {
    error = Text(Msg::TableTooBig);
    return false;
  }
  std::string reason;
  if (!zip.Open(bytes, reason)) {
    error = DamagedTableMessage(reason);
    return false;
  }
  return true;
}

bool ParsePackagePart(const ZipReader& zip, const std::string& name, XmlHandler& handler,
                      const TableLimits& limits, std::string& error) {
  // Each token is limited to maxTokenBytes by the parser.
  XmlStreamParser parser(handler, limits.maxTokenBytes);
  bool xmlFailed = false;
  std::string reason;
  const bool read = zip.Stream(
      name, limits.maxPartBytes,
      [&](std::string_view piece) {
        // Pieces are fed with the last-piece flag false; a refused piece ends the stream, and it
        // counts as an XML failure only when the handler had not asked to stop.
        if (!parser.Feed(piece, false)) {
          xmlFailed = !handler.Stopped();
          return false;
        }
        return true;
      },
      reason);
  // When the part cannot be read, the zip's size flag decides between the too-big message and the
  // damaged message with the zip's reason.
  if (!read) {
    error = zip.TooBig() ? std::string(Text(Msg::TableTooBig)) : DamagedTableMessage(reason);
    return false;
  }
  // The final empty feed with the last-piece flag set lets the parser report an unfinished
  // document; it is skipped after a failure or a handler stop.
  if (!xmlFailed && !handler.Stopped() && !parser.Feed({}, true)) xmlFailed = !handler.Stopped();
  if (xmlFailed) {
    // A refused document is reported as unsafe XML, an oversized one as too big, and anything else
    // as damaged, naming the part and the parser's error.
    error = parser.Refused()    ? std::string(Text(Msg::TableUnsafeXml))
            : parser.TooLarge() ? std::string(Text(Msg::TableTooBig))
                                : DamagedTableMessage(name + ": " + parser.Error());
    return false;
  }
  return true;
}

namespace {

class RelationsHandler : public XmlHandler {
 public:
  RelationsHandler(const std::string& source, std::map<std::string, PackageRelation>& out)
      : source_(source), out_(out) {}
  void StartElement(std::string_view, std::string_view name, const XmlAttributes& a) override {
    // The namespace is not checked; any element with the local name Relationship counts.
    if (name != "Relationship") return;
    const char* id = a.Get("Id");
    const char* type = a.Get("Type");
    const char* target = a.Get("Target");
    const char* mode = a.Get("TargetMode");
    // External targets, and entries missing Id or Target, are left out; a repeated id replaces the
    // earlier entry.
    if (id == nullptr || target == nullptr ||
        (mode != nullptr && std::string_view(mode) == "External")) {
      return;
    }
    out_[id] = PackageRelation{type != nullptr ? type : "", ResolvePartName(source_, target)};
  }
  void EndElement(std::string_view, std::string_view) override {}
  void Text(std::string_view) override {}

 private:
  const std::string& source_;
  std::map<std::string, PackageRelation>& out_;
};

}  // namespace

bool ReadRelationships(const ZipReader& zip, const std::string& source, const TableLimits& limits,
                       std::map<std::string, PackageRelation>& out, std::string& error) {
  const size_t slash = source.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : source.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? source : source.substr(slash + 1);
  // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and the package itself ("") gives
  // "_rels/.rels".
  const std::string rels = folder + "_rels/" + file + ".rels";
  if (!zip.Has(rels)) return true;
  RelationsHandler handler(source, out);
  return ParsePackagePart(zip, rels, handler, limits, error);
}

std::string FindRelationTarget(const std::map<std::string, PackageRelation>& relations,
                               std::string_view typeSuffix) {
  // The map is ordered by id as text, so the first match is the lowest id in that order ("rId10"
  // comes before "rId2").
  for (const auto& [id, r] : relations) {
    if (r.type.size() >= typeSuffix.size() &&
        r.type.compare(r.type.size() - typeSuffix.size(), typeSuffix.size(), typeSuffix) == 0) {
      return r.target;
    }
  }
  return {};
}

std::string ResolvePartName(const std::string& source, std::string_view target) {
  std::vector<std::string> parts;
  // An absolute target starts from the container root, so the source's folder is not used.
  if (target.empty() || target[0] != '/') {
    // Relative to the folder of the source part.
    size_t start = 0;
    const size_t slash = source.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : source.substr(0, slash);
    while (start < folder.size()) {
      size_t end = folder.find('/', start);
      if (end == std::string::npos) end = folder.size();
      if (end > start) parts.push_back(folder.substr(start, end - start));
      start = end + 1;
    }
  }
  size_t start = 0;
  // The `<=` also handles the piece after the last slash; ".." above the root is dropped, so
  // "../docProps/app.xml" from "xl/workbook.xml" gives "docProps/app.xml".
  while (start <= target.size()) {
    size_t end = target.find('/', start);
    if (end == std::string_view::npos) end = target.size();
    const std::string_view piece = target.substr(start, end - start);
    if (piece == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!piece.empty() && piece != ".") {
      parts.emplace_back(piece);
    }
    start = end + 1;
  }
  std::string name;
  for (const std::string& p : parts) {
    if (!name.empty()) name += '/';
    name += p;
  }
  return name;
}

}  // namespace kelvora
