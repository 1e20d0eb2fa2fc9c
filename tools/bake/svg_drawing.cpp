/*
 * Loads a drawing's bytes, parses them with libxml2 and collects its structure in one recursive
 * walk in document order. `Read` drives the work: `Walk` fills the `SvgDrawing`, the XML tree is
 * freed, and the result is then checked for repeated ids and unusual counts. Problems that leave
 * the drawing usable become warnings; a file that cannot be opened, is malformed or has no regions
 * returns nothing.
 */
#include "tools/bake/svg_drawing.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace bake {
namespace {

// libxml2 hands out an allocated copy of the value, which must go back through `xmlFree`. A
// missing attribute and an empty one both give "".
std::string Attr(xmlNode* node, const char* name) {
  xmlChar* v = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!v) return {};
  std::string s(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return s;
}

std::string Text(xmlNode* node) {
  xmlChar* v = xmlNodeGetContent(node);
  if (!v) return {};
  std::string s(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return s;
}

// Compares whole words of the class list: class="region big" has the class "region",
// class="regions" does not.
bool HasClass(xmlNode* node, std::string_view cls) {
  std::istringstream words(Attr(node, "class"));
  std::string w;
  while (words >> w)
    if (w == cls) return true;
  return false;
}

bool IsElement(xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// CSS selectors name regions and parts by id: keep ids to characters that need no escaping.
bool PlainId(const std::string& id) {
  if (id.empty()) return false;
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
  return true;
}

// Visits `node`, its later siblings and everything below them. `part` is the index of the nearest
// enclosing part, or -1 outside any part.
void Walk(xmlNode* node, int part, SvgDrawing& d) {
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    // A fresh copy for each sibling: a part's index reaches its own descendants but not the
    // elements that follow it.
    int here = part;
    if (HasClass(n, "part")) {
      std::string id = Attr(n, "id");
      if (!PlainId(id)) d.warnings.push_back("a part has no plain id (\"" + id + "\")");
      // Added even when the id is not plain, so that `here` indexes a real entry.
      d.parts.push_back(id);
      here = int(d.parts.size()) - 1;
    }
    if (HasClass(n, "region")) {
      SvgRegion r;
      r.id = Attr(n, "id");
      r.part = here;
      auto fill = ParseHexColor(Attr(n, "fill"));
      if (!fill) d.warnings.push_back("region \"" + r.id + "\" has no #rrggbb fill");
      // A region without a readable fill stays in the list, in white.
      r.fill = fill.value_or(engine::Color32{255, 255, 255, 255});
      if (!PlainId(r.id)) d.warnings.push_back("a region has no plain id (\"" + r.id + "\")");
      if (here < 0) d.warnings.push_back("region \"" + r.id + "\" is in no part");
      d.regions.push_back(std::move(r));
    }
    // The first details group with a non-empty id wins.
    if (HasClass(n, "details") && d.details.empty()) {
      d.details = Attr(n, "id");
      if (!PlainId(d.details)) d.warnings.push_back("the details group has no plain id");
    }
    if (IsElement(n, "title") && d.title.empty()) d.title = Text(n);
    if (IsElement(n, "desc")) {
      std::istringstream words(Text(n));
      std::string w;
      // Each whitespace-separated word that is exactly a colour joins the palette, and other words
      // are skipped. "#ff8800," with its comma is not a colour.
      while (words >> w)
        if (auto c = ParseHexColor(w)) d.palette.push_back(*c);
    }
    Walk(n->children, here, d);
  }
}

}  // namespace

std::optional<engine::Color32> ParseHexColor(std::string_view t) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (t.empty() || t[0] != '#') return std::nullopt;
  t.remove_prefix(1);
  int v[6];
  // Checking the length before the loop keeps the writes inside `v`.
  if (t.size() != 6 && t.size() != 3) return std::nullopt;
  for (std::size_t i = 0; i < t.size(); ++i)
    if ((v[i] = hex(t[i])) < 0) return std::nullopt;
  // A short digit stands for itself doubled, and d * 16 + d is d * 17: "#f80" gives 255, 136, 0.
  if (t.size() == 3)
    return engine::Color32{std::uint8_t(v[0] * 17), std::uint8_t(v[1] * 17), std::uint8_t(v[2] * 17), 255};
  return engine::Color32{std::uint8_t(v[0] * 16 + v[1]), std::uint8_t(v[2] * 16 + v[3]),
                         std::uint8_t(v[4] * 16 + v[5]), 255};
}

std::optional<SvgDrawing> SvgDrawing::Read(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + " does not exist";
    return std::nullopt;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  SvgDrawing d;
  d.name = file.stem().string();
  d.source = bytes.str();
  // The parser may not fetch anything over the network, and it prints no messages of its own; a
  // failure is reported through `error`.
  xmlDoc* doc = xmlReadMemory(d.source.data(), int(d.source.size()), file.c_str(), nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) {
    error = file.string() + " is not well-formed XML";
    return std::nullopt;
  }
  // `Walk` copies what it keeps into strings, so the tree can be freed straight after it.
  Walk(xmlDocGetRootElement(doc), -1, d);
  xmlFreeDoc(doc);
  if (d.regions.empty()) {
    error = file.string() + " has no class=\"region\" shapes";
    return std::nullopt;
  }
  std::set<std::string> ids;
  for (const SvgRegion& r : d.regions)
    if (!ids.insert(r.id).second) d.warnings.push_back("region id \"" + r.id + "\" is used twice");
  // Warns when a count falls outside lo..hi, both ends included: 6 palette colours pass, 5 or 11
  // do not.
  auto outside = [&](std::size_t n, std::size_t lo, std::size_t hi, const char* what) {
    if (n < lo || n > hi)
      d.warnings.push_back(std::to_string(n) + " " + what + " (" + std::to_string(lo) + " to " + std::to_string(hi) +
                           " expected)");
  };
  outside(d.palette.size(), 6, 10, "palette colours");
  outside(d.parts.size(), 3, 6, "parts");
  outside(d.regions.size(), 6, 14, "regions");
  return d;
}

}  // namespace bake
