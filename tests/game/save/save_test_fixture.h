// The fixture of the saved-state tests: an empty preference folder, a captured log, and a known key
// string (through the override variable) so that tags can be checked against texts written out in full.
#pragma once

#include <gtest/gtest.h>
#include <openssl/sha.h>
#include <stdlib.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/save/encrypt_key.h"
#include "tests/support/temp_data_dir.h"

namespace save_tests {

inline constexpr const char* kSecret = "test-secret";

/// SHA-512 of `text` as 128 lowercase hex digits, computed with OpenSSL's one-shot call.
inline std::string Sha512Hex(std::string_view text) {
  unsigned char digest[SHA512_DIGEST_LENGTH];
  SHA512(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  std::string hex;
  char pair[3];
  for (unsigned char byte : digest) {
    std::snprintf(pair, sizeof pair, "%02x", byte);
    hex += pair;
  }
  return hex;
}

class SaveTest : public ::testing::Test {
 protected:
  SaveTest() {
    setenv("PLAYROOM_PREFS_KEY", kSecret, 1);
    save::EncryptKey::ResetInstance();
  }
  ~SaveTest() override {
    unsetenv("PLAYROOM_PREFS_KEY");
    save::EncryptKey::ResetInstance();
    for (const engine::LogLine& line : log.Lines())
      EXPECT_EQ(line.text.find(kSecret), std::string::npos) << "the key string was logged: " << line.text;
  }

  testing_support::TempDataDir dir;
  engine::Log::Capture log;
};

}  // namespace save_tests
