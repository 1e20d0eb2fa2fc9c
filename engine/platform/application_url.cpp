// Application's URL opening: the address check, then the opener behind the backend contract.
#include "engine/backend/null_url_opener.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/url_address.h"

namespace engine {
namespace {
// Returns the owning pointer by reference so that UseUrlOpener can swap it. It is not left null,
// as a null argument becomes a NullUrlOpener.
std::unique_ptr<UrlOpener>& InstalledOpener() {
  static std::unique_ptr<UrlOpener> opener = std::make_unique<NullUrlOpener>();
  return opener;
}
}  // namespace

bool Application::OpenURL(std::string_view url) {
  if (std::string why = UrlAddress::Refusal(url); !why.empty()) {
    // Cut to 200 characters so that a huge address cannot flood the log.
    Log::Error("Refusing to open the address \"{}\": {}", url.substr(0, 200), why);
    return false;
  }
  Log::Info("Opening {}", url);
  return InstalledOpener()->Open(std::string(url));
}

// Destroys the previous opener, so a reference from CurrentUrlOpener must not be kept across this
// call.
void Application::UseUrlOpener(std::unique_ptr<UrlOpener> opener) {
  InstalledOpener() = opener ? std::move(opener) : std::make_unique<NullUrlOpener>();
}

UrlOpener& Application::CurrentUrlOpener() { return *InstalledOpener(); }

}  // namespace engine
