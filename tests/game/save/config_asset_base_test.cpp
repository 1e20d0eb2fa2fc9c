/*
 * Loads a JSON configuration asset through its shared instance and checks when it is read, kept,
 * refused and read again, with the encryption key asset as the example. Each test writes
 * Configs/EncryptKey.json under a temporary resource root and then asks for the instance. The root
 * and the instance outlive a single test, so the fixture sets both on the way in and puts them
 * back on the way out.
 */
#include "game/shell/base/config_asset_base.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/save/encrypt_key.h"
#include "tests/support/temp_data_dir.h"

namespace {

using save::EncryptKey;

// Configuration assets read from a resource folder of the test's own.
class ConfigAssetBaseTest : public ::testing::Test {
 protected:
  ConfigAssetBaseTest() {
    engine::Resources::SetRoot(dir.Path());
    // An instance loaded by an earlier test in the same process would otherwise be returned
    // instead of this folder's asset.
    EncryptKey::ResetInstance();
  }
  ~ConfigAssetBaseTest() override {
    EncryptKey::ResetInstance();
    engine::Resources::SetRoot(PLAYROOM_RES_DIR);
  }
  void WriteAsset(const std::string& text) {
    std::filesystem::create_directories(dir.Path() / "Configs");
    std::ofstream(dir.Path() / "Configs" / "EncryptKey.json") << text;
  }

  testing_support::TempDataDir dir;
  engine::Log::Capture log;
};

TEST_F(ConfigAssetBaseTest, LoadsFromTheConfigFolderOnFirstUseAndKeepsTheInstance) {
  EXPECT_EQ(shell::ConfigAssetPath(EncryptKey::TypeName), "Configs/EncryptKey");
  WriteAsset(R"({"key": "first"})");
  std::shared_ptr<EncryptKey> key = EncryptKey::Instance();
  ASSERT_TRUE(key);
  EXPECT_EQ(key->Key(), "first");

  WriteAsset(R"({"key": "second"})");
  EXPECT_EQ(EncryptKey::Instance(), key) << "loaded once and kept";
  EXPECT_EQ(EncryptKey::Instance()->Key(), "first");
}

// The failed load is remembered: two calls give one error line. The file written afterwards is
// therefore asked for after a reset.
TEST_F(ConfigAssetBaseTest, AMissingAssetIsEmptyAndSaidOnceUntilTheInstanceIsReset) {
  EXPECT_FALSE(EncryptKey::Instance());
  EXPECT_FALSE(EncryptKey::Instance());
  EXPECT_EQ(log.Count("Configs/EncryptKey", engine::LogLevel::Error), 1);
  WriteAsset(R"({"key": "late"})");
  EncryptKey::ResetInstance();
  ASSERT_TRUE(EncryptKey::Instance());
  EXPECT_EQ(EncryptKey::Instance()->Key(), "late");
}

// A missing field is not a failed load: the instance exists and its key is empty.
TEST_F(ConfigAssetBaseTest, AnAssetWithoutItsFieldHasTheNewAssetDefault) {
  WriteAsset("{}");
  ASSERT_TRUE(EncryptKey::Instance());
  EXPECT_EQ(EncryptKey::Instance()->Key(), "");
}

TEST_F(ConfigAssetBaseTest, AnUnusableAssetIsEmptyWithALogLine) {
  // Wrong field type, text that does not parse, and JSON that is not an object.
  for (const char* text : {R"({"key": 12345})", "not json", "[1]"}) {
    log.Clear();
    WriteAsset(text);
    EncryptKey::ResetInstance();
    EXPECT_FALSE(EncryptKey::Instance()) << text;
    EXPECT_GE(log.Errors(), 1) << text;
    // The log line must not carry the key's value, even when that value is the reason for the
    // refusal.
    for (const engine::LogLine& line : log.Lines()) EXPECT_EQ(line.text.find("12345"), std::string::npos);
  }
}

}  // namespace
