// Which addresses may leave the game: the schemes it opens, well formed, nothing a shell or a browser
// could read as more than one address.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/url_opener.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"

#include "engine/platform/url_address.h"

namespace {

// Checks the address filter twice: by itself, with a table of addresses, and through
// Application::OpenURL, with an opener that records what reaches it. Refusal answers with a
// reason, and an empty reason means the address is allowed. The opener is installed for the whole
// application, so the test that replaces it must also take it out again.
struct UrlCase {
  const char* url;
  bool allowed;
};

TEST(UrlAddressTest, OnlyWellFormedAddressesOfTheGamesSchemesPass) {
  const UrlCase cases[] = {
      {"https://playroom.example/", true},
      {"https://playroom.example:8443/privacy?lang=de#top", true},
      {"HTTPS://playroom.example", true},
      {"mailto:support@playroom.example?subject=Game%20report&body=Hi%0D%0A", true},
      {"market://details?id=org.playroom.kids", true},
      {"https://x.example/a;b$(c)&d='e'", true},  // legal address characters, harmless without a shell
      {"http://playroom.example/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://playroom.example/", false},
      {"", false},
      {"playroom.example", false},
      {":nothing", false},
      {"https:playroom.example", false},
      {"https://", false},
      {"https://user:pw@playroom.example/", false},
      {"https://-bad.example/", false},
      {"https://playroom.example:80a/", false},
      {"https://playroom.example/a b", false},
      {"https://playroom.example/\n--flag", false},
      {"https://playroom.example/`id`", false},
      {"https://playroom.example/\"x\"", false},
      {"https://pla\xc3\xbdroom.example/", false},
      {"mailto:", false},
      {"mailto:nobody", false},
      {"mailto:@example", false},
      {"mailto:a@b@c", false},
      {"mailto:a@b.example,c@d.example", false},
      {"market://", false},
      {"market:details", false},
  };
  for (const UrlCase& c : cases) {
    // The reason is kept as text so that a wrongly refused address fails with the rule that
    // refused it.
    const std::string why = engine::UrlAddress::Refusal(c.url);
    EXPECT_EQ(why.empty(), c.allowed) << c.url << (why.empty() ? "" : ": " + why);
  }
  // Each character here is legal and the scheme is allowed, so only the length can refuse it: the
  // 18 characters of the prefix come on top of kMaxLength.
  EXPECT_FALSE(engine::UrlAddress::IsAllowed("https://x.example/" + std::string(engine::UrlAddress::kMaxLength, 'a')));
}

// A stand-in for the system's opener: it records each call's single argument.
class RecordingOpener : public engine::UrlOpener {
 public:
  // Holds a reference to the caller's list, since the application takes ownership of the opener
  // itself; the list must outlive the opener.
  explicit RecordingOpener(std::vector<std::string>& calls) : calls_(calls) {}
  bool Open(const std::string& url) override {
    // Refused addresses must not get this far, so an entry in the list proves that the address
    // passed the filter.
    calls_.push_back(url);
    return true;
  }

 private:
  std::vector<std::string>& calls_;
};

TEST(UrlAddressTest, TheOpenerGetsExactlyTheAllowedAddressesEachAsOneArgument) {
  // The capture has to exist before the first OpenURL call, or the refusals counted at the end
  // would be missed.
  engine::Log::Capture log;
  std::vector<std::string> calls;
  engine::Application::UseUrlOpener(std::make_unique<RecordingOpener>(calls));
  // Holds a semicolon, $( ), & and quotes, but its space is written as %20. The refused address
  // with "rm" has raw spaces.
  const std::string tricky = "https://x.example/a;touch$(echo%20pwned)&b='c'";
  EXPECT_TRUE(engine::Application::OpenURL("https://playroom.example/"));
  EXPECT_FALSE(engine::Application::OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(engine::Application::OpenURL("https://x.example/ ; rm -rf ~"));
  EXPECT_TRUE(engine::Application::OpenURL(tricky));
  EXPECT_TRUE(engine::Application::OpenURL("mailto:support@playroom.example?subject=Game%20report"));
  // Takes the recorder out before the list it refers to goes out of scope.
  engine::Application::UseUrlOpener(nullptr);
  // No shell splits or reads the address: what was allowed arrives whole, one call each, in order.
  EXPECT_EQ(calls, (std::vector<std::string>{"https://playroom.example/", tricky,
                                             "mailto:support@playroom.example?subject=Game%20report"}));
  // Two of the five calls are refused, the file address and the one with spaces, and each logs one
  // error.
  EXPECT_EQ(log.Count("Refusing to open the address", engine::LogLevel::Error), 2);
}

}  // namespace
