/*
 * Writes files into a fresh temporary folder and checks that reading gives back the same bytes,
 * while a missing path or a folder gives no result.
 */
#include "engine/core/file_reader.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>

namespace {

using engine::FileReader;

class FileReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "playroom-read-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place and creates the folder, so the path is
    // copied from pattern only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are flushed before
    // the path is handed to a reader.
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  }
  std::filesystem::path dir;
};

TEST_F(FileReaderTest, ReadsEveryByteOrSaysWhyNot) {
  // The length is given because the literal holds nul bytes, where a constructor taking only the
  // pointer would stop.
  std::string binary("\x89PNG\r\n\x1a\n\0\0\xff", 11);
  for (int i = 0; i < 5000; ++i) binary += char(i * 31);
  auto got = FileReader::ReadAll(Write("picture.png", binary));
  ASSERT_TRUE(got);
  EXPECT_EQ(std::string(got->begin(), got->end()), binary) << "nul and high bytes included";

  auto empty = FileReader::ReadAll(Write("empty", ""));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());

  std::string error;
  EXPECT_FALSE(FileReader::ReadAll(dir / "missing.png", &error));
  EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
  EXPECT_FALSE(FileReader::ReadAll(dir, &error)) << "a folder is not a file";
}

}  // namespace
