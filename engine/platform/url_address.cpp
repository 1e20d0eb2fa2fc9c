/*
 * Screens an address by elimination and returns the first reason to refuse it, or an empty string
 * when it passes. Length and character checks come first, then the lower-cased scheme selects one
 * checker, which gets the text after the colon. Because the character check has already run, the
 * checkers see printable ASCII without spaces.
 */
#include "engine/platform/url_address.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace url_checks {

bool IsHostChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.'; }

// Characters RFC 3986 never allows in an address; with spaces and controls they are refused outright.
bool IsUnsafeChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  // The upper bound covers DEL and each byte of a non-ASCII UTF-8 character, so such text has to
  // arrive percent-encoded.
  return u <= 0x20 || u >= 0x7f || std::string_view("\"<>\\^`{|}").find(c) != std::string_view::npos;
}

std::string CheckHttps(std::string_view rest) {
  if (!rest.starts_with("//")) return "an https address needs \"//\" and a host";
  rest.remove_prefix(2);
  // With no path, query or fragment the search returns npos, and min turns that into the end of
  // the text.
  const std::size_t end = std::min(rest.find_first_of("/?#"), rest.size());
  std::string_view authority = rest.substr(0, end);
  // Only the authority is searched, so an "@" in the path, as in "//host/@name", is accepted.
  if (authority.find('@') != std::string_view::npos) return "an https address may not carry a user name";
  std::string_view host = authority.substr(0, authority.find(':'));
  if (host.empty() || !std::all_of(host.begin(), host.end(), IsHostChar) || host.front() == '.' || host.front() == '-')
    return "the host is not a host name";
  // A shorter host means a colon was found. For "//a.com:8443/x" the authority has 10 characters
  // and the host 5, so the port starts at 6: "8443".
  if (host.size() < authority.size()) {
    std::string_view port = authority.substr(host.size() + 1);
    if (port.empty() || !std::all_of(port.begin(), port.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      return "the port is not a number";
  }
  return {};
}

std::string CheckMailto(std::string_view rest) {
  // The part after "?" holds mail headers such as a subject and is not checked here.
  std::string_view to = rest.substr(0, rest.find('?'));
  const std::size_t at = to.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 == to.size() || to.find('@', at + 1) != std::string_view::npos ||
      to.find_first_of("/:;,") != std::string_view::npos)
    return "a mail address needs one name, one \"@\" and one domain";
  return {};
}

std::string CheckMarket(std::string_view rest) {
  if (!rest.starts_with("//") || rest.size() == 2) return "a store address needs \"//\" and a page";
  return {};
}

}  // namespace url_checks

std::string UrlAddress::Refusal(std::string_view url) {
  using namespace url_checks;
  if (url.empty()) return "the address is empty";
  if (url.size() > kMaxLength) return "the address is too long";
  if (std::any_of(url.begin(), url.end(), IsUnsafeChar)) return "the address holds a space, a control or a character no address may hold";
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return "the address has no scheme";
  std::string scheme;
  // Schemes are case-insensitive, so "HTTPS:" must select the same checker as "https:".
  for (char c : url.substr(0, colon)) scheme += char(std::tolower(static_cast<unsigned char>(c)));
  const std::string_view rest = url.substr(colon + 1);
  if (scheme == "https") return CheckHttps(rest);
  if (scheme == "mailto") return CheckMailto(rest);
  if (scheme == "market") return CheckMarket(rest);
  return "the scheme \"" + scheme + "\" is not one the game opens";
}

}  // namespace engine
