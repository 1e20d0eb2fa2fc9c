// SoundsTitles: the names of the game's sounds. A title is also the clip's resource name under "Sounds/".
#pragma once

#include <array>
#include <string_view>

namespace audio {

// Gives each of the game's sounds one compile-time name, so that a misspelt constant fails to
// compile where a misspelt literal would not. It holds no mutable state. The titles feed two
// tables at the end: All, with fifty entries in declaration order, and Music, a subset of five. A
// new title must be declared ahead of All, added to it and counted in its size: too small a size
// does not compile, while too large a size leaves empty names at the end. Changing a text also
// means renaming the clip.
struct SoundsTitles {
  // Entry 0 of All. The table follows the declaration order, so a title inserted among these, and
  // at the same place in the table, shifts the index of the titles after it.
  static constexpr std::string_view DrawIcon = "DrawIcon";
  static constexpr std::string_view JigsawIcon = "JigsawIcon";
  // Spelled "Match", unlike the "Matchem" titles below, so a search for that longer prefix does
  // not find this one.
  static constexpr std::string_view MatchIcon = "MatchIcon";
  static constexpr std::string_view MixupIcon = "MixupIcon";
  // Ends in "BG" like the music tracks but is not listed in Music. Membership of that table, not
  // the suffix, tells a track from the other sounds.
  static constexpr std::string_view LoadBG = "LoadBG";
  static constexpr std::string_view LoadIcons = "LoadIcons";
  // The first entry of Music. The tracks are listed in All as well, so a loop over All meets them
  // too: of its 50 entries, 5 are music and 45 are not.
  static constexpr std::string_view MenuBG = "MenuBG";
  static constexpr std::string_view MatchemBG = "MatchemBG";
  static constexpr std::string_view MixupBG = "MixupBG";
  static constexpr std::string_view FinalSound = "FinalSound";
  static constexpr std::string_view MenuBtnClick = "MenuBtnClick";
  static constexpr std::string_view PageSwipe = "PageSwipe";
  static constexpr std::string_view MatchemStart = "MatchemStart";
  static constexpr std::string_view MatchemShow = "MatchemShow";
  static constexpr std::string_view MatchemHide = "MatchemHide";
  // Numbered variants are separate titles with a clip each, here "Sounds/MatchemComplete1" to
  // "Sounds/MatchemComplete3". No table groups them, so a fourth variant would need its own
  // constant and its own entry in All.
  static constexpr std::string_view MatchemComplete1 = "MatchemComplete1";
  static constexpr std::string_view MatchemComplete2 = "MatchemComplete2";
  static constexpr std::string_view MatchemComplete3 = "MatchemComplete3";
  static constexpr std::string_view MatchemCorrect1 = "MatchemCorrect1";
  static constexpr std::string_view MatchemCorrect2 = "MatchemCorrect2";
  static constexpr std::string_view MatchemCorrect3 = "MatchemCorrect3";
  // Written with a capital C in the middle, unlike BannerIncorrect below. Comparing string views
  // is case-sensitive, so the spelling has to be kept exactly, in the text as well as in the
  // clip's name.
  static constexpr std::string_view MatchemInCorrect1 = "MatchemInCorrect1";
  static constexpr std::string_view MatchemInCorrect2 = "MatchemInCorrect2";
  static constexpr std::string_view MatchemInCorrect3 = "MatchemInCorrect3";
  static constexpr std::string_view MixupCorrect1 = "MixupCorrect1";
  static constexpr std::string_view MixupCorrect2 = "MixupCorrect2";
  static constexpr std::string_view MixupCorrect3 = "MixupCorrect3";
  static constexpr std::string_view MixupStart = "MixupStart";
  // Not to be confused with MixupComplete1 and MixupComplete2 below: the one letter "d" separates
  // two groups with different clips, and both groups are listed in All.
  static constexpr std::string_view MixupCompleted1 = "MixupCompleted1";
  static constexpr std::string_view MixupCompleted2 = "MixupCompleted2";
  static constexpr std::string_view MixupCompleted3 = "MixupCompleted3";
  // The text differs from the constant's name: the clip is "Sounds/mixup 1", with a space. A name
  // built from the identifier would not match it, so use the constant.
  static constexpr std::string_view MixupComplete1 = "mixup 1";
  // Has no space and a doubled digit, so it cannot be derived from the title before it by changing
  // the number.
  static constexpr std::string_view MixupComplete2 = "mixup22";
  // The fourth entry of Music, but at index 33 of All, far from the first three tracks at 6, 7 and
  // 8. The tracks do not form one range there, which is why they have a table of their own.
  static constexpr std::string_view JigsawBG = "JigsawBG";
  static constexpr std::string_view JigsawComplete1 = "JigsawComplete1";
  static constexpr std::string_view JigsawComplete2 = "JigsawComplete2";
  static constexpr std::string_view JigsawComplete3 = "JigsawComplete3";
  static constexpr std::string_view JigsawStart = "JigsawStart";
  static constexpr std::string_view JigsawCorrect1 = "JigsawCorrect1";
  static constexpr std::string_view JigsawCorrect2 = "JigsawCorrect2";
  static constexpr std::string_view JigsawCorrect3 = "JigsawCorrect3";
  // The prefix "Draw" alone does not single out these three: DrawIcon and DrawBG share it, so a
  // prefix test would match five titles.
  static constexpr std::string_view Draw1 = "Draw1";
  static constexpr std::string_view Draw2 = "Draw2";
  static constexpr std::string_view Draw3 = "Draw3";
  static constexpr std::string_view Erase = "Erase";
  static constexpr std::string_view ChooseColor = "ChooseColor";
  // The last entry of Music and index 46 of All. A new track has to be added to both tables, and
  // both sizes raised.
  static constexpr std::string_view DrawBG = "DrawBG";
  // The 48th entry of All; the two titles after it bring the table to its 50.
  static constexpr std::string_view BannerIncorrect = "BannerIncorrect";
  /// A soft pluck as a finger picks a piece up.
  static constexpr std::string_view PiecePick = "PiecePick";
  /// A sparkling rise as a painting is done.
  static constexpr std::string_view PaintingComplete = "PaintingComplete";

  /// Every title above, in table order.
  static constexpr std::array<std::string_view, 50> All = {DrawIcon,
                                                           JigsawIcon,
                                                           MatchIcon,
                                                           MixupIcon,
                                                           LoadBG,
                                                           LoadIcons,
                                                           MenuBG,
                                                           MatchemBG,
                                                           MixupBG,
                                                           FinalSound,
                                                           MenuBtnClick,
                                                           PageSwipe,
                                                           MatchemStart,
                                                           MatchemShow,
                                                           MatchemHide,
                                                           MatchemComplete1,
                                                           MatchemComplete2,
                                                           MatchemComplete3,
                                                           MatchemCorrect1,
                                                           MatchemCorrect2,
                                                           MatchemCorrect3,
                                                           MatchemInCorrect1,
                                                           MatchemInCorrect2,
                                                           MatchemInCorrect3,
                                                           MixupCorrect1,
                                                           MixupCorrect2,
                                                           MixupCorrect3,
                                                           MixupStart,
                                                           MixupCompleted1,
                                                           MixupCompleted2,
                                                           MixupCompleted3,
                                                           MixupComplete1,
                                                           MixupComplete2,
                                                           JigsawBG,
                                                           JigsawComplete1,
                                                           JigsawComplete2,
                                                           JigsawComplete3,
                                                           JigsawStart,
                                                           JigsawCorrect1,
                                                           JigsawCorrect2,
                                                           JigsawCorrect3,
                                                           Draw1,
                                                           Draw2,
                                                           Draw3,
                                                           Erase,
                                                           ChooseColor,
                                                           DrawBG,
                                                           BannerIncorrect,
                                                           PiecePick,
                                                           PaintingComplete};
  /// The music tracks; the games start them at volume 0.7.
  static constexpr std::array<std::string_view, 5> Music = {MenuBG, MatchemBG, MixupBG, JigsawBG, DrawBG};
};

}  // namespace audio
