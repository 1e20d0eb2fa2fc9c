/*
 * Keeps settings and level progress in the preference store, pairing booleans and whatever is
 * saved under a SaveKeys key with a SHA-512 tag. A write computes the tag first, then stores value
 * and tag together. A read recomputes the tag from the value found and falls back to the caller's
 * default when the two differ. Integers saved under a free name take another path: they are kept
 * as floats, with no tag. Level progress is a single text with one digit per level, which passes
 * through the tagged string methods.
 */
#include "game/save/save_manager.h"

#include <openssl/evp.h>

#include <cstdlib>
#include <exception>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/save/encrypt_key.h"
#include "game/save/warn_once.h"

namespace save {
namespace {

using engine::Log;
using engine::PrefKind;
using engine::Prefs;
using SaveKeys = SaveManager::SaveKeys;
using SaveTypes = SaveManager::SaveTypes;

// The secret part of every tag: the override variable when set, else the EncryptKey asset.
std::optional<std::string> KeyString() {
  // A variable that is set but empty counts as unset, so the asset is asked then.
  if (const char* v = std::getenv(SaveManager::KEY_OVERRIDE_VARIABLE); v && *v) return std::string(v);
  std::shared_ptr<EncryptKey> asset = EncryptKey::Instance();
  if (!asset) return std::nullopt;
  return asset->Key();
}

std::optional<std::string> Sha512Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha512(), nullptr) != 1 || size != 64) {
    Log::Error("SaveManager: SHA-512 is not available");
    return std::nullopt;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    // Each byte gives two characters, high half first: 0x3f becomes "3f", so 64 bytes make 128
    // characters.
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0x0f];
  }
  return hex;
}

// These words are what gets tagged for a boolean, so changing their spelling would make values
// already saved fail their check.
std::string_view BoolText(bool value) { return value ? "True" : "False"; }

std::string_view KindText(PrefKind kind) {
  switch (kind) {
    case PrefKind::Int:
      return "an integer";
    case PrefKind::Float:
      return "a float";
    case PrefKind::String:
      return "a text";
    case PrefKind::None:
      break;
  }
  return "nothing";
}

// Writes the value (through `store`) and its tag in one batch, so they reach the disk together.
template <class Store>
void WriteTagged(SaveTypes type, std::string_view key, std::string_view valueText, Store store) {
  // The tag is made before anything is stored: without a key, the earlier value and its tag both
  // stay as they were.
  std::optional<std::string> tag = SaveManager::ComputeTag(type, key, valueText);
  if (!tag) {
    Log::Error("SaveManager: \"{}\" was not saved: there is no integrity key", key);
    return;
  }
  engine::Prefs::Batch batch;
  // The tag is written only when store() reports success; a new tag beside an old value would fail
  // the next check.
  if (store()) Prefs::SetString(SaveManager::TagKey(key), *tag);
}

// Whether the value read under `key` (`valueText`, the default when absent) carries its valid tag.
// Stored data that fails the check is reported once; a value never saved is not.
bool Verified(SaveTypes type, std::string_view key, std::string_view valueText, PrefKind expectedKind) {
  const std::string tagKey = SaveManager::TagKey(key);
  const PrefKind valueKind = Prefs::KindOf(key);
  const PrefKind tagKind = Prefs::KindOf(tagKey);
  // Nothing under either key means never saved, which is no problem to report. If only the tag is
  // left, the check goes on with the default's text, which matches only if that same value was
  // tagged.
  if (valueKind == PrefKind::None && tagKind == PrefKind::None) return false;
  std::string problem;
  // The kind is compared before the tag because valueText was read as expectedKind and says
  // nothing reliable about a value of another kind.
  if (valueKind != PrefKind::None && valueKind != expectedKind) {
    problem = fmt::format("holds {} where {} belongs", KindText(valueKind), KindText(expectedKind));
  } else if (tagKind != PrefKind::String) {
    problem = "has no integrity tag";
  } else {
    std::optional<std::string> expected = SaveManager::ComputeTag(type, key, valueText);
    if (!expected) return false;  // no key string: the resources said why
    if (*expected == Prefs::GetString(tagKey)) return true;
    problem = "does not match its integrity tag";
  }
  WarnOnce(fmt::format("SaveManager: the saved \"{}\" {}; the default is used", key, problem));
  return false;
}

bool ReadBool(std::string_view key, bool defaultValue) {
  try {
    // Only 1 reads as true. A saved 1 changed to 2 reads as false, is checked as "False" and no
    // longer matches the tag made for "True", so the default is returned.
    const bool value = Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
    return Verified(SaveTypes::Bool, key, BoolText(value), PrefKind::Int) ? value : defaultValue;
  } catch (const std::exception& e) {
    Log::Error("SaveManager: reading \"{}\" failed: {}", key, e.what());
    return defaultValue;
  }
}

void WriteBool(std::string_view key, bool value) {
  WriteTagged(SaveTypes::Bool, key, BoolText(value), [&] { return Prefs::SetInt(key, value ? 1 : 0); });
}

// Levels count from 1, and callers index the progress text with level - 1, so this check has to
// come before that access.
bool LevelInRange(std::int32_t game, std::int32_t level, std::string_view action) {
  if (level >= 1 && level <= SaveManager::LEVEL_COUNT) return true;
  Log::Error("SaveManager: cannot {} level {} of game {}: only levels 1 to {} are kept", action, level, game,
             SaveManager::LEVEL_COUNT);
  return false;
}

// The game's progress text, or all zeros when nothing valid is stored.
std::string ProgressText(std::int32_t game) {
  const SaveKeys key = SaveManager::GetLevelProgressKey(game);
  std::string text = SaveManager::GetString(key, SaveManager::levelProgressDefault);
  // A valid tag shows only that the text was saved with this key, not that it has the right shape.
  // This test lets callers index any level and subtract '0' without checks of their own. If
  // LEVEL_COUNT changes, texts of the old length end here and count from zero.
  if (text.size() != std::size_t(SaveManager::LEVEL_COUNT) ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    WarnOnce(fmt::format("SaveManager: the saved \"{}\" is not {} digits; counting from zero",
                         SaveManager::KeyName(key), SaveManager::LEVEL_COUNT));
    return SaveManager::levelProgressDefault;
  }
  return text;
}

}  // namespace

// Level n is the character at index n - 1.
const std::string SaveManager::levelProgressDefault(std::size_t(LEVEL_COUNT), '0');

// The names are the preference keys themselves: after a rename, the value saved under the old name
// is no longer found.
std::string_view SaveManager::KeyName(SaveKeys key) {
  switch (key) {
    case SaveKeys::MuteMusic:
      return "MuteMusic";
    case SaveKeys::MuteSounds:
      return "MuteSounds";
    case SaveKeys::Rate:
      return "Rate";
    case SaveKeys::LevelsFinished:
      return "LevelsFinished";
    case SaveKeys::_Game1Progress:
      return "_Game1Progress";
    case SaveKeys::_Game2Progress:
      return "_Game2Progress";
    case SaveKeys::_Game3Progress:
      return "_Game3Progress";
    case SaveKeys::_Game4Progress:
      return "_Game4Progress";
    case SaveKeys::PopupRate:
      return "PopupRate";
  }
  return "";
}

std::string_view SaveManager::TypeName(SaveTypes type) {
  switch (type) {
    case SaveTypes::Int:
      return "Int";
    case SaveTypes::Bool:
      return "Bool";
    case SaveTypes::Float:
      return "Float";
    case SaveTypes::String:
      return "String";
  }
  return "";
}

std::string SaveManager::TagKey(std::string_view keyName) {
  // fmt::runtime puts off the check of the template until the call, where a malformed one throws
  // fmt::format_error.
  return fmt::format(fmt::runtime(encryptKeyTemplate), keyName);
}

// Writing and reading must pass the same type, name and text form of the value, for instance Int
// and "7"; a different text gives a different tag.
std::optional<std::string> SaveManager::ComputeTag(SaveTypes type, std::string_view keyName,
                                                   std::string_view valueText) {
  std::optional<std::string> secret = KeyString();
  if (!secret) return std::nullopt;
  return Sha512Hex(fmt::format(fmt::runtime(shaTemplate), TypeName(type), *secret, keyName, valueText));
}

void SaveManager::SetBool(SaveKeys key, bool value) { WriteBool(KeyName(key), value); }
bool SaveManager::GetBool(SaveKeys key, bool defaultValue) { return ReadBool(KeyName(key), defaultValue); }
// The name form shares its entries with the SaveKeys form: "Rate" and SaveKeys::Rate reach the
// same value and tag.
void SaveManager::SetBool(std::string_view name, bool value) { WriteBool(name, value); }
bool SaveManager::GetBool(std::string_view name, bool defaultValue) { return ReadBool(name, defaultValue); }

void SaveManager::SetInt(SaveKeys key, std::int32_t value) {
  const std::string_view name = KeyName(key);
  WriteTagged(SaveTypes::Int, name, std::to_string(value), [&] { return Prefs::SetInt(name, value); });
}

std::int32_t SaveManager::GetInt(SaveKeys key, std::int32_t defaultValue) {
  const std::string_view name = KeyName(key);
  // The value is read first because the tag covers its text. With nothing stored, value already
  // equals defaultValue, so both outcomes agree.
  const std::int32_t value = Prefs::GetInt(name, defaultValue);
  return Verified(SaveTypes::Int, name, std::to_string(value), PrefKind::Int) ? value : defaultValue;
}

void SaveManager::SetString(SaveKeys key, std::string_view value) {
  const std::string_view name = KeyName(key);
  WriteTagged(SaveTypes::String, name, value, [&] { return Prefs::SetString(name, value); });
}

std::string SaveManager::GetString(SaveKeys key, std::string_view defaultValue) {
  const std::string_view name = KeyName(key);
  std::string value = Prefs::GetString(name, defaultValue);
  return Verified(SaveTypes::String, name, value, PrefKind::String) ? value : std::string(defaultValue);
}

// The SaveKeys form stores an Int entry, this one a Float entry, and the reader below refuses the
// other kind. A float holds every whole number exactly only up to 16777216.
void SaveManager::SetInt(std::string_view name, std::int32_t value) { Prefs::SetFloat(name, float(value)); }

std::int32_t SaveManager::GetInt(std::string_view name, std::int32_t defValue) {
  const PrefKind kind = Prefs::KindOf(name);
  if (kind == PrefKind::None) return defValue;
  // The negated range test that follows also turns away NaN, since both of its comparisons are
  // false for it.
  const float value = Prefs::GetFloat(name, 0);
  // Outside this range the conversion to an integer is undefined: only a changed file gets there.
  if (kind != PrefKind::Float || !(value >= -2147483648.0f && value < 2147483648.0f)) {
    WarnOnce(
        fmt::format("SaveManager: the saved \"{}\" is not a number of the expected kind and range; the default "
                    "is used",
                    name));
    return defValue;
  }
  return std::int32_t(value);  // drops the fraction
}

void SaveManager::SetLevelProgress(std::int32_t game, std::int32_t level) {
  if (!LevelInRange(game, level, "record")) return;
  // If the stored text was rejected, this starts from zeros, and the write below replaces the old
  // text with the one new completion.
  std::string text = ProgressText(game);
  char& digit = text[std::size_t(level - 1)];
  // The count stops at 9: the character after '9' is ':', which would make ProgressText reject the
  // whole text. For level 3, "0020..." becomes "0030...".
  if (digit < '9') ++digit;
  SetString(GetLevelProgressKey(game), text);
}

std::int32_t SaveManager::NumberOfCompletes(std::int32_t game, std::int32_t level) {
  if (!LevelInRange(game, level, "read")) return 0;
  // '2' - '0' gives 2. The result runs from 0 to 9, where 9 stands for nine or more completions.
  return ProgressText(game)[std::size_t(level - 1)] - '0';
}

// A level out of range is logged and counts as not complete, because its number of completions is
// 0.
bool SaveManager::IsLevelComplete(std::int32_t game, std::int32_t level) { return NumberOfCompletes(game, level) > 0; }

// Reads and checks the text once for all levels, where IsLevelComplete does so at each call. Index
// 0 is level 1, and the result has LEVEL_COUNT entries even when nothing is stored.
std::vector<bool> SaveManager::GetLevelProgress(std::int32_t game) {
  const std::string text = ProgressText(game);
  std::vector<bool> complete;
  complete.reserve(text.size());
  for (char c : text) complete.push_back(c > '0');
  return complete;
}

SaveManager::SaveKeys SaveManager::GetLevelProgressKey(std::int32_t game) {
  switch (game) {
    case 1:
      return SaveKeys::_Game1Progress;
    case 2:
      return SaveKeys::_Game2Progress;
    case 3:
      return SaveKeys::_Game3Progress;
    // Every number other than 1, 2 and 3 lands here, so 4 and 7 share one progress text.
    default:
      return SaveKeys::_Game4Progress;
  }
}

}  // namespace save
